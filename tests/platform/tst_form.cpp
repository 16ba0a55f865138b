// What every form does for its dialogs: the default and cancel buttons, F1, the borders, the
// place on the screen and the smallest size, and a key previewed once.
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "platform/mdiframe.h"
#include "platform/twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using namespace platform;

namespace {

// A dialog with a box and three buttons: OK the default, Cancel the cancel button.
class Dialog : public Form {
public:
    explicit Dialog(const QString& name = QStringLiteral("frmDialog"), Kind kind = Kind::TopLevel)
        : Form(name, kind)
    {
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        layout->addWidget(box = new QLineEdit);
        layout->addWidget(ok = new QPushButton("OK"));
        layout->addWidget(cancel = new QPushButton("Cancel"));
        layout->addWidget(other = new QPushButton("Other"));
        setCentralWidget(central);
        SetDefaultButton(ok);
        SetCancelButton(cancel);
    }
    QLineEdit* box;
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* other;
    QList<int> keysSeen;
    bool dropF1 = false;

protected:
    void Form_KeyDown(int& keyCode, int) override
    {
        keysSeen << keyCode;
        if (dropF1 && keyCode == vbKeyF1)
            keyCode = 0;
    }
};

void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The help topics F1 asks for, while the fixture lives.
struct HelpTopics {
    QList<QPair<QString, int>> asked;
    HelpTopics()
    {
        App::SetHelpFile(QStringLiteral("pennivox.hlp"));
        Form::SetHelpHook([this](Form& form, int context) {
            asked.append({form.name(), context});
        });
    }
    ~HelpTopics()
    {
        Form::SetHelpHook({});
        App::SetHelpFile({});
    }
};

} // namespace

class TestForm : public QObject {
    Q_OBJECT
private slots:
    void enterAndEscapePressTheirButtons()
    {
        Dialog d;
        d.Load();
        showActive(&d);
        QSignalSpy ok(d.ok, &QPushButton::clicked);
        QSignalSpy cancel(d.cancel, &QPushButton::clicked);
        QSignalSpy other(d.other, &QPushButton::clicked);

        d.box->setFocus();
        QTest::keyClick(d.box, Qt::Key_Return);
        QTest::keyClick(d.box, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(ok.count(), 2);
        QTest::keyClick(d.box, Qt::Key_Escape);
        QCOMPARE(cancel.count(), 1);

        // A button with the focus takes Enter itself.
        d.other->setFocus();
        QTest::keyClick(d.other, Qt::Key_Return);
        QCOMPARE(other.count(), 1);
        QCOMPARE(ok.count(), 2);

        // A disabled default button leaves Enter to the control.
        d.ok->setEnabled(false);
        d.box->setFocus();
        QSignalSpy returned(d.box, &QLineEdit::returnPressed);
        QTest::keyClick(d.box, Qt::Key_Return);
        QCOMPARE(returned.count(), 1);
        QCOMPARE(ok.count(), 2);
        QVERIFY(d.ok->isDefault());
    }

    // A form that gives Enter a meaning of its own sees it in its preview, and no button takes
    // it; Esc still presses the cancel button.
    void enterAsTheFormsOwnKey()
    {
        Dialog d;
        d.SetKeyPreview(true);
        d.SetEnterIsFormKey(true);
        d.Load();
        showActive(&d);
        QSignalSpy ok(d.ok, &QPushButton::clicked);
        QSignalSpy other(d.other, &QPushButton::clicked);
        QSignalSpy cancel(d.cancel, &QPushButton::clicked);
        d.other->setFocus();
        QTest::keyClick(d.other, Qt::Key_Return);
        d.box->setFocus();
        QTest::keyClick(d.box, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(d.keysSeen.count(vbKeyReturn), 2);
        QCOMPARE(ok.count(), 0);
        QCOMPARE(other.count(), 0);
        QTest::keyClick(d.box, Qt::Key_Escape);
        QCOMPARE(cancel.count(), 1);
    }

    // F1 opens the topic of the form whose control has the focus, only while there is a help
    // file, and not when the form's own key handling took the key.
    void f1OpensTheFormsTopic()
    {
        MdiFrame frame(QStringLiteral("frmFrame"));
        frame.SetHelpContextID(1000);
        frame.Load();
        Form::SetMdiArea(frame.mdiArea());
        auto* child = new Dialog(QStringLiteral("frmChild"), Form::Kind::MdiChild);
        child->SetHelpContextID(5000);
        child->SetKeyPreview(true);
        child->Show();
        showActive(&frame);
        child->box->setFocus();

        {
            HelpTopics help;
            QTest::keyClick(child->box, Qt::Key_F1);
            QCOMPARE(help.asked, (QList<QPair<QString, int>>{{"frmChild", 5000}}));
            child->dropF1 = true;
            QTest::keyClick(child->box, Qt::Key_F1);
            QCOMPARE(help.asked.size(), 1);
            child->dropF1 = false;
            child->SetHelpContextID(0);
            QTest::keyClick(child->box, Qt::Key_F1);
            QCOMPARE(help.asked.size(), 1);
            child->SetHelpContextID(5000);
        }
        HelpTopics noFile;
        App::SetHelpFile({});
        QTest::keyClick(child->box, Qt::Key_F1);
        QVERIFY(noFile.asked.isEmpty());
        child->UnloadNow();
        Form::SetMdiArea(nullptr);
    }

    // A key that the focused control leaves travels up through its parents; the form's
    // preview still sees it once.
    void previewSeesAKeyOnce()
    {
        Dialog d;
        d.SetKeyPreview(true);
        d.Load();
        showActive(&d);
        d.box->setFocus();
        QTest::keyClick(d.box, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(d.box, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(d.keysSeen.count(vbKeyTab), 2);
    }

    void fixedBorderKeepsItsSize()
    {
        Dialog d;
        d.SetBorderStyle(vbFixedDialog);
        d.resize(TwipsToPixels(5970), TwipsToPixels(6420));
        d.Load();
        d.show();
        QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
        d.resize(100, 100);
        QCOMPARE(d.size(), QSize(TwipsToPixels(5970), TwipsToPixels(6420)));

        Dialog bare;
        bare.SetBorderStyle(vbFixedSingle, false);
        QVERIFY(!(bare.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void sizableKeepsItsSmallestSizeAndOpensCentred()
    {
        Dialog d;
        d.SetMinButton(false);
        d.SetBorderStyle(vbSizable);
        d.SetStartUpPosition(vbStartUpScreen);
        d.SetMinimumOuterSize(8000, 5000);
        d.resize(TwipsToPixels(7125), TwipsToPixels(5370));
        d.Load();
        d.show();
        QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(d.windowFlags() & Qt::WindowMaximizeButtonHint);
        // Within a pixel: twips become whole pixels.
        const auto near = [](int twips, int expected) { return qAbs(twips - expected) < 15; };
        QVERIFY2(near(d.Width(), 8000), qPrintable(QString::number(d.Width())));
        QVERIFY(d.Height() > 5370);
        d.resize(50, 50);
        QVERIFY2(near(d.Width(), 8000), qPrintable(QString::number(d.Width())));
        QVERIFY2(near(d.Height(), 5000), qPrintable(QString::number(d.Height())));
        d.resize(TwipsToPixels(9000), TwipsToPixels(6000));
        QVERIFY(d.Width() > 9000);

        Dialog centred;
        centred.SetStartUpPosition(vbStartUpScreen);
        centred.resize(300, 200);
        centred.Load();
        centred.show();
        QCOMPARE(centred.frameGeometry().center(), centred.screen()->availableGeometry().center());

        // On its owner: the window it is shown over, else the active one.
        QWidget owner;
        owner.setGeometry(40, 60, 500, 300);
        showActive(&owner);
        for (bool shownOver : {true, false}) {
            Dialog onOwner(QStringLiteral("frmOnOwner"));
            onOwner.SetBorderStyle(vbFixedDialog);
            onOwner.SetStartUpPosition(vbStartUpOwner);
            onOwner.resize(200, 100);
            onOwner.Load();
            onOwner.Show(vbModeless, shownOver ? &owner : nullptr);
            QCOMPARE(onOwner.frameGeometry().center(), owner.frameGeometry().center());
        }
    }

    // The key that closes a form is released where no form looks: the next form still takes
    // its keys.
    void aKeyAfterTheOnlyFormClosed()
    {
        for (int i = 0; i < 2; ++i) {
            auto* d = new Dialog;
            d->Load();
            showActive(d);
            QSignalSpy cancel(d->cancel, &QPushButton::clicked);
            connect(d->cancel, &QPushButton::clicked, d, [d] { d->Unload(); });
            QTest::keyClick(d->box, Qt::Key_Escape);
            QCOMPARE(cancel.count(), 1);
            QVERIFY(!d->isLoaded());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Refresh draws a shown form at once, and a hidden one not at all.
    void refreshDrawsAtOnce()
    {
        struct Counting : Form {
            Counting() : Form(QStringLiteral("frmCounting")) {}
            int paints = 0;
            void paintEvent(QPaintEvent* event) override
            {
                ++paints;
                Form::paintEvent(event);
            }
        };
        Counting form;
        form.Load();
        form.Refresh();
        QCOMPARE(form.paints, 0);
        form.Show();
        form.Refresh();
        QVERIFY(form.windowHandle()->isExposed());
        const int painted = form.paints;
        QVERIFY(painted > 0);
        form.Refresh();
        QCOMPARE(form.paints, painted + 1);
    }

    // A form that closes itself while it loads is gone: showing it loads nothing again, shows
    // nothing and says it was unloaded.
    void aFormUnloadedWhileLoadingStaysUnloaded()
    {
        struct Closing : Form {
            Closing() : Form(QStringLiteral("frmClosing")) {}
            int loads = 0;
            void Form_Load() override
            {
                ++loads;
                Unload();
            }
        };
        auto* form = new Closing;
        QPointer<Closing> alive(form);
        form->Load();
        QVERIFY(!form->isLoaded());
        QVERIFY_THROWS_EXCEPTION(Error, form->Show(vbModal));
        QCOMPARE(form->loads, 1);
        QVERIFY(!form->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
