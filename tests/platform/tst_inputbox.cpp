// The input box: its script, and the real box driven by keys once it shows.
#include "platform/inputbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace platform;

namespace {
// Acts on the modal box once it shows.
void whenShown(std::function<void(QWidget*)> act)
{
    // InputBox blocks until it is answered, so this must be called before it. The timer then fires
    // inside the box's own event loop, and lives on the heap because it outlasts this function.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        // Stopping comes first, so that act runs once even if it processes events. The deletion is
        // deferred because the timer is still emitting and its connection holds act.
        timer->stop();
        timer->deleteLater();
        act(box);
    });
    timer->start();
}
} // namespace

class tst_InputBox : public QObject {
    Q_OBJECT
private slots:
    void scriptRecordsAndAnswers();
    void okGivesTextAsTyped();
    void cancelGivesEmptyText();
};

void tst_InputBox::scriptRecordsAndAnswers()
{
    InputBoxScript::start({"12", ""});
    QVERIFY(InputBoxScript::active());
    QCOMPARE(InputBox("Weeks?", "Week Converter", "8"), QString("12"));
    QCOMPARE(InputBox("Weeks?", "Week Converter", "8"), QString());
    // With the queue empty the box answers OK with its default.
    QCOMPARE(InputBox("Name?", "", "x"), QString("x"));
    // The record is copied before the script stops, and the checks below use the copy.
    const auto asked = InputBoxScript::asked();
    InputBoxScript::stop();
    QVERIFY(!InputBoxScript::active());
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.at(0).prompt, QString("Weeks?"));
    QCOMPARE(asked.at(0).title, QString("Week Converter"));
    QCOMPARE(asked.at(0).defaultText, QString("8"));
    // The third call passed an empty title, and the box fills in the program's name.
    QCOMPARE(asked.at(2).title, QString("Pennivox"));
}

void tst_InputBox::okGivesTextAsTyped()
{
    QString shownTitle;
    QString shownDefault;
    QString accessibleName;
    // Capturing by reference works because InputBox returns only after the box has closed, while
    // these variables are still alive.
    whenShown([&](QWidget* box) {
        shownTitle = box->windowTitle();
        auto* edit = box->findChild<QLineEdit*>();
        QVERIFY(edit);
        shownDefault = edit->text();
        accessibleName = edit->accessibleName();
        // The default is selected so that the typed text replaces it. The spaces around 6.5 must
        // come back untrimmed.
        edit->selectAll();
        QTest::keyClicks(edit, " 6.5 ");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const QString prompt = "Enter the number of weeks from the Date Sent until the rebate is due:";
    QCOMPARE(InputBox(prompt, "Week Converter", "8"), QString(" 6.5 "));
    QCOMPARE(shownTitle, QString("Week Converter"));
    QCOMPARE(shownDefault, QString("8"));
    QCOMPARE(accessibleName, prompt);
}

void tst_InputBox::cancelGivesEmptyText()
{
    whenShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    // Cancel gives an empty text and not the default of 8.
    QCOMPARE(InputBox("<b>Weeks?</b>", "Week Converter", "8"), QString());
}

QTEST_MAIN(tst_InputBox)
#include "tst_inputbox.moc"
