// The aids over the real frame: the record form's buttons stay on the toolbar while an aid or
// its message box is open, the calculator opened from the frame types into the record form's
// money box, F1 goes through the frame's common dialog, and the dialer reports in its status line.
#include "core/formnames.h"
#include "core/modMain.h"
#include "editor/frmAutoDial.h"
#include "editor/frmCalculator.h"
#include "editor/frmCalendar.h"
#include "editorfixtures.h"
#include "mainwindow/frmMDI.h"
#include "platform/app.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/statusbar.h"
#include "platform/telephony.h"
#include "platform/toolbar.h"
#include "tests/support/fixtures.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QTest>

using namespace platform;

namespace {

// The record form shows the frame's record buttons while it is the active child.
class ActiveRebate : public StandInRebate {
public:
    // The MdiChild kind makes this form a child of the frame, so init() can expect it as the
    // frame's ActiveForm, and its activation events drive the record buttons.
    ActiveRebate() : StandInRebate(Kind::MdiChild) {}

protected:
    void Form_Activate() override { frmMDI::Instance()->ShowRebateButtons(); }
    void Form_Deactivate() override { frmMDI::Instance()->HideRebateButtons(); }
};

// Closes the next real message box once it is up, noting whether the record buttons showed.
void closeNextMessageBox(frmMDI* frame, QStringList& seen)
{
    // The timer polls because a message box blocks its caller in its own event loop, where only
    // events such as this timeout still run. It stops only after it has found a box, so the list
    // passed as seen must live until then.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, frame, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The active modal widget may still be the aid itself; the cast then gives null and the
        // next tick, 5 ms later, looks again.
        if (!box)
            return;
        timer->stop();
        // Deleted later, not here, because this code runs inside the timer's own signal.
        timer->deleteLater();
        // Noted before accept(), while the box is still up.
        seen << (frame->ui.tbToolBar->Buttons(QStringLiteral("Save")).Visible()
                     ? QStringLiteral("buttons under the box")
                     : QStringLiteral("no buttons under the box"));
        box->accept();
    });
    timer->start();
}

// The texts the status line's panel showed as it painted them.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel* label) : mLabel(label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Repaints of an unchanged text add nothing, but a text that comes back after another is
        // listed again, as "Ready..." is after each dialing.
        if (event->type() == QEvent::Paint && (texts.isEmpty() || texts.last() != mLabel->text()))
            texts << mLabel->text();
        // False passes the event on, so the label still paints.
        return false;
    }

private:
    QLabel* mLabel;
};

} // namespace

// Each test gets a fresh frame with an active record form on it, built by init() and taken down by
// cleanup(); the two raw pointers are valid only between them.
class tst_AidsOverFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppDir> appDir;
    std::unique_ptr<testsupport::ScratchSettings> settings;
    frmMDI* frame = nullptr;
    ActiveRebate* rebate = nullptr;

    bool recordButtonsShow() const
    {
        return frame->ui.tbToolBar->Buttons(QStringLiteral("Save")).Visible() &&
               frame->ui.tbToolBar->Buttons(QStringLiteral("Delete")).Visible();
    }

private slots:
    void initTestCase()
    {
        SetEndHook([](int code) { throw ProgramEnd{code}; });
        Forms::Register(formnames::frmCalendar, [] { return new frmCalendar; });
        Forms::Register(formnames::frmCalculator, [] { return new frmCalculator; });
        Forms::Register(formnames::frmAutoDial, [] { return new frmAutoDial; });
    }
    // The order matters: the scratch directory and settings exist before the frame loads, and the
    // frame is active before the record form is shown, whose activation then puts the record
    // buttons on the toolbar. The checks here stop a test that would otherwise start without them.
    void init()
    {
        appDir = std::make_unique<testsupport::AppDir>();
        settings = std::make_unique<testsupport::ScratchSettings>();
        frame = new frmMDI;
        modMain::gfrmMDI = frame;
        frame->Load();
        frame->Show();
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        rebate = new ActiveRebate;
        rebate->Show();
        QCoreApplication::processEvents();
        QCOMPARE(frame->ActiveForm(), rebate);
        rebate->txtMoney->SetText(QStringLiteral("$12.50"));
        rebate->txtMoney->SetFocus();
        // Cleared last, so that typed holds only what an aid sends during the test.
        rebate->typed.clear();
        QVERIFY(recordButtonsShow());
    }
    void cleanup()
    {
        // The forms go first, while the settings and directory they were loaded with still exist.
        testsupport::UnloadAllForms();
        frame = nullptr;
        QCoreApplication::processEvents();
        Telephony::StopRecording();
        settings.reset();
        appDir.reset();
    }

    void recordButtonsStay_data()
    {
        QTest::addColumn<QString>("aid");
        QTest::addColumn<bool>("withMessageBox");
        QTest::newRow("calendar") << formnames::frmCalendar << false;
        QTest::newRow("calculator") << formnames::frmCalculator << false;
        QTest::newRow("calculator's message box") << formnames::frmCalculator << true;
        QTest::newRow("dialer") << formnames::frmAutoDial << false;
        QTest::newRow("dialer's message box") << formnames::frmAutoDial << true;
    }
    void recordButtonsStay()
    {
        QFETCH(QString, aid);
        QFETCH(bool, withMessageBox);
        // One scripted result, used up by the single Dial click in the dialer's message box row,
        // which expects a box from it.
        Telephony::StartRecording({-3});
        QStringList seen;
        // Arranged before the modal Show, which does not return until this step has closed the
        // aid.
        whenShown<Form>(aid, [&](Form* form) {
            seen << (recordButtonsShow() ? QStringLiteral("buttons under the aid")
                                         : QStringLiteral("no buttons under the aid"));
            if (withMessageBox) {
                // Must be armed before the keys or the click that raise the box, since those calls
                // return only once the box is closed.
                closeNextMessageBox(frame, seen);
                if (auto* calc = qobject_cast<frmCalculator*>(form))
                    QTest::keyClicks(calc->ui.cmdOK, QStringLiteral("9/0="));
                else
                    qobject_cast<frmAutoDial*>(form)->ui.cmdDial->click();
            }
            // Ends the modal Show below; the form itself takes the key when none of its widgets
            // has the focus.
            QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Escape);
        });
        Forms::Get(aid)->Show(vbModal);
        QCoreApplication::processEvents();
        // A box that never came up leaves its entry out of seen, so the comparison fails for that
        // as well as for hidden buttons.
        QStringList expected = {QStringLiteral("buttons under the aid")};
        if (withMessageBox)
            expected << QStringLiteral("buttons under the box");
        QCOMPARE(seen, expected);
        QVERIFY(!Forms::Find(aid));
        QVERIFY(recordButtonsShow());
        QCOMPARE(frame->ActiveForm(), rebate);
    }

    void theFramesCalcTypesIntoTheFocusedMoneyBox()
    {
        whenShown<frmCalculator>(formnames::frmCalculator, [](frmCalculator* calc) {
            // 1/3 comes out as 0.3333, and the click on OK sends it to the money box. The text
            // ends as "0.3333", so it replaces the "$12.50" from init() rather than joining it,
            // and typed shows that it arrived as key presses.
            QTest::keyClicks(calc->ui.cmdOK, QStringLiteral("1/3="));
            QTest::mouseClick(calc->ui.cmdOK, Qt::LeftButton);
        });
        frame->tbToolBar_ButtonClick(&frame->ui.tbToolBar->Buttons(QStringLiteral("Calc")));
        QVERIFY(!Forms::Find(formnames::frmCalculator));
        QCOMPARE(rebate->typed, QStringLiteral("0.3333"));
        QCOMPARE(rebate->txtMoney->Text(), QStringLiteral("0.3333"));
        QCOMPARE(QApplication::focusWidget(), rebate->txtMoney->editor());
        QVERIFY(recordButtonsShow());
    }

    void f1GoesThroughTheFramesCommonDialog()
    {
        Help::StartRecording();
        App::SetHelpFile(appDir->file(QStringLiteral("pennivox.hlp")));
        whenShown<frmCalculator>(formnames::frmCalculator, [](frmCalculator* calc) {
            QTest::keyClick(calc->ui.Number[5], Qt::Key_F1);
            calc->ui.cmdCancel->click();
        });
        Forms::Get(formnames::frmCalculator)->Show(vbModal);
        // The calls are fetched and the global recording and help file reset before the first
        // QCOMPARE, because a failing QCOMPARE leaves the function at once.
        const auto calls = Help::Recorded();
        Help::StopRecording();
        App::SetHelpFile(QString());
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].command, int(Help::HELP_CONTEXT));
        QCOMPARE(calls[0].context, 5100);
        QCOMPARE(calls[0].file, appDir->file(QStringLiteral("pennivox.hlp")));
        // The parent is the frame, although F1 was pressed in the calculator.
        QCOMPARE(calls[0].parent.data(), frame);
    }

    void theDialerPaintsItsStatusAtOnce()
    {
        // Stands in for real message boxes, so the failing dial below needs nobody to close one.
        testsupport::ScriptedBoxes boxes;
        // One result for each Dial click: -4 makes the first paint "Dialing number...", "Dialing
        // error..." and "Ready...", with one box; 0 makes the second paint only "Dialing
        // number..." and "Ready...".
        Telephony::StartRecording({-4, 0});
        PaintedTexts painted(frame->ui.sbStatusBar->Panels(3).label());
        whenShown<frmAutoDial>(formnames::frmAutoDial, [](frmAutoDial* dialer) {
            dialer->ui.cmdDial->click();
            dialer->ui.cmdDial->click();
            dialer->ui.cmdCancel->click();
        });
        frame->tbToolBar_ButtonClick(&frame->ui.tbToolBar->Buttons(QStringLiteral("Dialer")));
        // Painted one by one within the clicks, with no event loop between them.
        QCOMPARE(painted.texts, QStringList({"Dialing number...", "Dialing error...", "Ready...",
                                             "Dialing number...", "Ready..."}));
        QCOMPARE(boxes.shown().size(), 1);
    }
};

QTEST_MAIN(tst_AidsOverFrame)
#include "tst_aidsoverframe.moc"
