// The dialer: how the record form fills it, its Dial button, and each answer of the desktop's
// dialer in the status line and the message box.
#include "core/formnames.h"
#include "editor/frmAutoDial.h"
#include "editorfixtures.h"
#include "platform/msgbox.h"
#include "platform/statusline.h"
#include "platform/telephony.h"
#include "platform/textbox.h"
#include "tests/support/fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using platform::Forms::Find;
namespace Telephony = platform::Telephony;

// Works the dialer through its own widgets and reads each outcome from three places: the message
// boxes kept by boxes, the lines gathered in status, and the calls kept by Telephony's recording.
// init sets up the first two before each test and cleanup takes them down. Tests about what is
// dialed call StartRecording first; the theDesktops... and theDesktopTakes... tests leave it out,
// so their number goes on to a scratch desktop and comes out as a tel: address or an error.
class tst_frmAutoDial : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScriptedBoxes> boxes;
    // Texts sent to the status line, oldest first. The sink set in init appends to it through
    // this, so cleanup has to remove the sink before the object goes.
    QStringList status;

    // The dialer as the record form's Dial button leaves it before the modal showing.
    frmAutoDial* open(const QString& number, const QString& name)
    {
        // GetAs comes first because Find gives null while no dialer is loaded, as cleanup's own
        // check relies on. In the other order entry would be null when it is used.
        auto* dialer = platform::Forms::GetAs<frmAutoDial>(formnames::frmAutoDial);
        auto* entry = dynamic_cast<DialerEntry*>(platform::Forms::Find(formnames::frmAutoDial));
        // Filled before Show, so the name line is already settled when the window appears.
        entry->SetNumberAndName(number, name);
        dialer->Show();
        return dialer;
    }

private slots:
    void initTestCase()
    {
        // One registration serves the whole run. The factory builds a new form, so a test that
        // follows cleanup's unloading gets a dialer without the last test's text.
        platform::Forms::Register(formnames::frmAutoDial, [] { return new frmAutoDial; });
    }
    void init()
    {
        // Made anew for each test, so shown() starts empty and its size can be compared with an
        // exact count.
        boxes = std::make_unique<testsupport::ScriptedBoxes>();
        status.clear();
        platform::StatusLine::SetSink([this](const QString& text) { status << text; });
    }
    void cleanup()
    {
        // Called for each test, also those that never started a recording, so no scripted answer
        // or recorded call reaches the next one.
        Telephony::StopRecording();
        platform::StatusLine::SetSink({});
        testsupport::UnloadAllForms();
        QCoreApplication::processEvents();
        // A dialer still loaded here would carry its number and the state of its Dial button into
        // the next test.
        QVERIFY(!Find(formnames::frmAutoDial));
        boxes.reset();
    }

    void asDesigned()
    {
        // Built directly and never shown. That is why the checks below use isHidden(), which tells
        // whether a widget was itself hidden; isVisible() would be false for every child of an
        // unshown window.
        frmAutoDial dialer;
        QCOMPARE(dialer.windowTitle(), QStringLiteral("AutoDial"));
        QCOMPARE(dialer.size(), QSize(266, 145));
        QVERIFY(!(dialer.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialer.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!dialer.ui.imgPhone->pixmap().isNull());
        QCOMPARE(dialer.ui.Label1->text(), QStringLiteral("Phone Number:"));
        // txtNumber wraps an inner editor, and it is the editor that takes the focus and the keys.
        // The buddy and the accessible name therefore belong to editor(), not to the wrapper.
        QCOMPARE(dialer.ui.Label1->buddy(), dialer.ui.txtNumber->editor());
        QCOMPARE(dialer.ui.txtNumber->editor()->accessibleName(), QStringLiteral("Phone Number"));
        QCOMPARE(dialer.ui.lblName->text(), QStringLiteral("Name:"));
        QVERIFY(dialer.ui.lblName->isHidden());
        QVERIFY(dialer.ui.txtName->isHidden());
        QCOMPARE(dialer.ui.cmdDial->text(), QStringLiteral("&Dial..."));
        QCOMPARE(dialer.DefaultButton(), dialer.ui.cmdDial);
        QCOMPARE(dialer.ui.cmdCancel->text(), QStringLiteral("&Cancel"));
        QCOMPARE(dialer.CancelButton(), dialer.ui.cmdCancel);
        QCOMPARE(dialer.ui.txtNumber->geometry(), QRect(77, 32, 133, 19));
        QCOMPARE(dialer.ui.cmdDial->geometry(), QRect(39, 106, 81, 25));
    }

    void theNameLineShowsOnlyWithAName()
    {
        frmAutoDial* dialer =
            open(QStringLiteral("(800) 555-0199 ext. 12"), QStringLiteral("Spring Rebate"));
        QCOMPARE(dialer->ui.txtNumber->Text(), QStringLiteral("(800) 555-0199 ext. 12"));
        QCOMPARE(dialer->ui.txtName->text(), QStringLiteral("Spring Rebate"));
        QVERIFY(dialer->ui.txtName->isVisible());
        QVERIFY(dialer->ui.lblName->isVisible());
        // The second call comes while the window is showing: an empty name has to hide a line that
        // is already visible, both the label and the name.
        dialer->SetNumberAndName(QStringLiteral("555-0199"), QString());
        QVERIFY(dialer->ui.txtName->isHidden());
        QVERIFY(dialer->ui.lblName->isHidden());
    }

    void dialFollowsTheNumberFromItsFirstChange()
    {
        // As the frame's Dialer button opens it: empty, and Dial enabled all the same.
        auto* dialer = platform::Forms::GetAs<frmAutoDial>(formnames::frmAutoDial);
        dialer->Show();
        QVERIFY(dialer->ui.cmdDial->isEnabled());
        QVERIFY(dialer->ui.txtName->isHidden());
        QWidget* number = dialer->ui.txtNumber->editor();
        // The steps follow the text: "5" keeps Dial enabled, the empty box disables it, three
        // spaces leave it disabled, and "   1" enables it again. So blanks alone don't count as a
        // number.
        QTest::keyClick(number, Qt::Key_5);
        QVERIFY(dialer->ui.cmdDial->isEnabled());
        QTest::keyClick(number, Qt::Key_Backspace);
        QVERIFY(!dialer->ui.cmdDial->isEnabled());
        QTest::keyClicks(number, QStringLiteral("   "));
        QVERIFY(!dialer->ui.cmdDial->isEnabled());
        QTest::keyClicks(number, QStringLiteral("1"));
        QVERIFY(dialer->ui.cmdDial->isEnabled());
    }

    void answers_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message"); // empty: none
        // result is the code that the recorder answers with, and message is the part after "Error
        // dialing number : ". The last row uses -1 to stand for a code without a text of its own.
        QTest::newRow("handed over") << 0 << "";
        QTest::newRow("no dialing application")
            << -2 << "No telephone dialing application is running and none could be started.";
        QTest::newRow("queue full")
            << -3 << "The queue of pending telephone dialing requests is full.";
        QTest::newRow("invalid number") << -4 << "The phone number is invalid.";
        QTest::newRow("anything else") << -1 << "Unknown error.";
    }
    void answers()
    {
        QFETCH(int, result);
        QFETCH(QString, message);
        // One answer is scripted, for the first click. What the second click gets is not checked,
        // only that it was made.
        Telephony::StartRecording({result});
        frmAutoDial* dialer = open(QStringLiteral("555-0199"), QStringLiteral("Spring Rebate"));
        QTest::mouseClick(dialer->ui.cmdDial, Qt::LeftButton);
        // Taken before the second click below, which could add a box of its own and upset the
        // count.
        const auto shown = boxes->shown();
        if (message.isEmpty()) {
            QVERIFY(shown.isEmpty());
            // Success gives two status lines. A failure puts "Dialing error..." between them, and
            // both ways end on "Ready...", so the status line is never left on an error.
            QCOMPARE(status, QStringList({"Dialing number...", "Ready..."}));
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].text, QStringLiteral("Error dialing number : ") + message);
            QCOMPARE(shown[0].style, 48);
            QCOMPARE(shown[0].title, QStringLiteral("Dialing Error"));
            QCOMPARE(status, QStringList({"Dialing number...", "Dialing error...", "Ready..."}));
        }
        // It stays open to dial again.
        QCOMPARE(Find(formnames::frmAutoDial), dialer);
        QVERIFY(dialer->isVisible());
        QTest::mouseClick(dialer->ui.cmdDial, Qt::LeftButton);
        // One call from each click: an answer, even an error, leaves Dial working.
        QCOMPARE(Telephony::Recorded().size(), 2);
    }

    void whatTheDialerIsHanded_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("calledParty");
        // The destination loses its outer blanks and keeps the inner one: "  (800) 555-0199  "
        // becomes "(800) 555-0199".
        QTest::newRow("named") << "  (800) 555-0199  "
                               << "Spring Rebate"
                               << "(800) 555-0199"
                               << "Spring Rebate";
        // Without a name the number stands in as the called party, but untrimmed, so the two
        // values differ by the outer blanks.
        QTest::newRow("no name: the number as typed") << "  (800) 555-0199  "
                                                      << ""
                                                      << "(800) 555-0199"
                                                      << "  (800) 555-0199  ";
        // The recorder receives the number before the desktop's check of it: theDesktopsAnswers
        // has the same text refused as invalid.
        QTest::newRow("an extension note stays") << "555-0199 ext. 12"
                                                 << ""
                                                 << "555-0199 ext. 12"
                                                 << "555-0199 ext. 12";
    }
    void whatTheDialerIsHanded()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, destination);
        QFETCH(QString, calledParty);
        Telephony::StartRecording();
        frmAutoDial* dialer = open(number, name);
        QTest::mouseClick(dialer->ui.cmdDial, Qt::LeftButton);
        const auto calls = Telephony::Recorded();
        // The size is checked before calls[0] is read; a failed QCOMPARE leaves the test at once.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].destination, destination);
        QCOMPARE(calls[0].appName, QStringLiteral("AutoDial"));
        QCOMPARE(calls[0].calledParty, calledParty);
        QCOMPARE(calls[0].comment, QString());
    }

    void enterDialsAndEscCancels()
    {
        Telephony::StartRecording();
        frmAutoDial* dialer = open(QStringLiteral("555-0199"), QString());
        dialer->activateWindow();
        // Focus and the default button depend on an active window, so the test waits for it before
        // setting the focus.
        QVERIFY(QTest::qWaitForWindowActive(dialer));
        QWidget* number = dialer->ui.txtNumber->editor();
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(Telephony::Recorded().size(), 1);
        // Nothing to dial: Enter does nothing.
        dialer->ui.txtNumber->SetText(QString());
        // Key_Enter is the keypad's key and Key_Return the main one, so both are tried. Emptying
        // the text has disabled Dial, and the count stays at 1.
        QTest::keyClick(number, Qt::Key_Enter);
        QCOMPARE(Telephony::Recorded().size(), 1);
        // A focused Cancel takes Enter for itself.
        dialer->ui.txtNumber->SetText(QStringLiteral("555-0199"));
        // The number was put back first so that Dial is enabled again. Otherwise an unchanged
        // count would not show that Cancel took the key.
        dialer->ui.cmdCancel->setFocus();
        QTest::keyClick(dialer->ui.cmdCancel, Qt::Key_Return);
        QCOMPARE(Telephony::Recorded().size(), 1);
        QVERIFY(!Find(formnames::frmAutoDial));

        // Cancel unloaded the form, so the old pointer is dead and a new dialer has to be opened.
        dialer = open(QStringLiteral("555-0199"), QString());
        QTest::keyClick(dialer->ui.txtNumber->editor(), Qt::Key_Escape);
        QVERIFY(!Find(formnames::frmAutoDial));
        QCOMPARE(Telephony::Recorded().size(), 1);
    }

    void theDesktopsAnswers_data()
    {
        QTest::addColumn<QString>("number");
        // Whether the scratch desktop has an application for tel: addresses.
        QTest::addColumn<bool>("handler");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "1-800-REBATES" << true << "The phone number is invalid.";
        QTest::newRow("an extension note")
            << "555-0199 ext. 12" << true << "The phone number is invalid.";
        QTest::newRow("no handler of tel:")
            << "555-0199" << false
            << "No telephone dialing application is running and none could be started.";
    }
    void theDesktopsAnswers()
    {
        QFETCH(QString, number);
        QFETCH(bool, handler);
        QFETCH(QString, message);
        // Both helpers are locals that must last for the whole test. No recording is started, so
        // the number takes the desktop's path.
        testsupport::ScratchDesktop desktop(handler);
        testsupport::CaughtUrls caught(QStringLiteral("tel"));
        frmAutoDial* dialer = open(number, QString());
        QTest::mouseClick(dialer->ui.cmdDial, Qt::LeftButton);
        // A refused number or a missing handler must stop the dialing before any address is
        // opened.
        QVERIFY(caught.urls.isEmpty());
        QCOMPARE(boxes->shown().size(), 1);
        QCOMPARE(boxes->shown()[0].text, QStringLiteral("Error dialing number : ") + message);
    }

    void theDesktopTakesTheNumber()
    {
        testsupport::ScratchDesktop desktop(true);
        testsupport::CaughtUrls caught(QStringLiteral("tel"));
        frmAutoDial* dialer = open(QStringLiteral(" +1 (800) 555-0199 "), QString());
        QTest::mouseClick(dialer->ui.cmdDial, Qt::LeftButton);
        QCOMPARE(caught.urls.size(), 1);
        // Blanks go, inside as well as outside, while the plus sign, the brackets and the hyphen
        // stay: " +1 (800) 555-0199 " becomes tel:+1(800)555-0199.
        QCOMPARE(caught.urls[0].toEncoded(), QByteArray("tel:+1(800)555-0199"));
        QVERIFY(boxes->shown().isEmpty());
        QCOMPARE(status.last(), QStringLiteral("Ready..."));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output is included below, after the full
// class.
QTEST_MAIN(tst_frmAutoDial)
#include "tst_frmAutoDial.moc"
