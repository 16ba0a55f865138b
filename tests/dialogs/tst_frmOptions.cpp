// The Options dialog over scratch settings, a real database and frame, driven by keys, clicks
// and scripted answers.
#include "core/modUtilities.h"
#include "editor/frmRebate.h"
#include "platform/app.h"
#include "platform/dao/recordset.h"
#include "platform/settings.h"
#include "platform/tabstrip.h"
#include "platform/textbox.h"
#include "upkeepfixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>

using platform::MsgBoxScript::Shown;

namespace {

// Returned for a key that is not in the store. It keeps such a key apart from one stored as an
// empty string, which is what an emptied postage box leaves behind.
const QString Unset = QStringLiteral("(not stored)");

// Reads the store itself and not the dialog, so it shows what was really saved, also after the
// dialog has closed.
QString stored(const QString& key)
{
    return platform::GetSetting(platform::App::Title(), QStringLiteral("Options"), key, Unset);
}

// To be called before the dialog is opened when the dialog is meant to load the value.
void store(const QString& key, const QString& value)
{
    platform::SaveSetting(platform::App::Title(), QStringLiteral("Options"), key, value);
}

// The setting keys are the names of the check boxes, so a renamed box would need its key looked at
// as well.
const QStringList Switches = {"chkTips", "chkErrorLogging", "chkAlarm", "chkSound"};

} // namespace

// Each test opens the dialog through Fixture, acts on it by keys, clicks or handler calls, and
// then looks at three records: the message boxes, the stored settings and the status line or log.
// The boxes are drained as they are read, so a second look shows what came since the first.
class tst_frmOptions : public QObject {
    Q_OBJECT

    struct Fixture : UpkeepFixture {
        frmOptions* options = nullptr;
        // Hides the open() of the base fixture, which a test has to name in full when it wants the
        // switchboard. It may be called again after the dialog has closed, and then points options
        // at the new one.
        frmOptions* open()
        {
            options = show<frmOptions>(formnames::frmOptions);
            return options;
        }
        // Looks the form up by name. The options pointer is not reset on closing, so it cannot
        // tell.
        bool closed() const { return !platform::Forms::Find(formnames::frmOptions); }
        QString page() const { return options->ui.tbsTabs->SelectedItem()->Caption(); }
        // The General page with the Postage box focused and holding the text as typed.
        void typePostage(const QString& text)
        {
            // The page has to be in front before its box can take the focus.
            options->ui.tbsTabs->Item("General")->SetSelected(true);
            options->ui.Postage->SetFocus();
            QLineEdit* edit = postageEdit();
            // Clears the box by keyboard first, so an empty text leaves it empty. Typing goes
            // through the key filter of the box, which SetText passes by: a six-character amount
            // can be set but not typed.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, text);
        }
        QLineEdit* postageEdit() const
        {
            // The cast is unchecked and relies on the Postage box having a single-line editor.
            return static_cast<QLineEdit*>(options->ui.Postage->editor());
        }
        // The editor inside the box holds the keyboard focus, so that is the widget to ask.
        bool postageFocused() const { return postageEdit()->hasFocus(); }
        QString logText() const
        {
            return QString::fromUtf8(testsupport::FileContent(modMain::gobjLogErr->LogFile));
        }
    };

private slots:
    // Drops message boxes left by the test before, as the record outlives the fixture.
    void init() { platform::MsgBoxScript::take(); }

    void firstRunStoresTheDefaults();
    void looksAsDesigned();
    void switchesReadOnlyTheirStates_data();
    void switchesReadOnlyTheirStates();
    void tabThroughTheDefaultFormatsIt();
    void emptiedPostageIsStoredEmpty();
    void postageTakesDigitsPointAndDollarOnly();
    void invalidPostageRefusedOnTab();
    void invalidPostageCancelClosesWithoutSaving();
    void invalidPostageRefusedByOkAfterViewLog();
    void invalidPostageRefusedByEnter();
    void ctrlTabSwitchesOnce();
    void tabSwitchAwayFromARefusedBoxStays();
    void applyThenCancelKeepsWhatWasApplied();
    void refusedWriteIsLogged();
    void compactRepair_data();
    void compactRepair();
    void compactionLeavesAnOpenRecordSaving();
    void deletedRecordsOpensTheManager();
    void viewErrorLogWithoutLog_data();
    void viewErrorLogWithoutLog();
    void viewErrorLogSetsUpTheViewer();
    void f1OpensItsTopic();
};

void tst_frmOptions::firstRunStoresTheDefaults()
{
    Fixture f;
    frmOptions* options = f.open();
    QCOMPARE(options->ui.Postage->Text(), QString(".32"));
    for (QCheckBox* box : options->ui.checkBoxes())
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    // Filling the controls at load must not count as a change, or Apply would be enabled on a
    // dialog nobody has touched.
    QVERIFY(!options->ui.cmdApply->isEnabled());
    QCOMPARE(f.page(), QString("Startup"));
    QVERIFY(options->ui.picOptions[0]->isVisible() && !options->ui.picOptions[1]->isVisible());
    QVERIFY(!options->ui.Postage->CanUndo());
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    // OK writes the settings although nothing was changed and Apply is disabled. The default
    // amount is stored as loaded, ".32", because the box was not left and so not formatted.
    QTest::mouseClick(options->ui.cmdOK, Qt::LeftButton);
    QVERIFY(f.closed());
    QCOMPARE(stored("Postage"), QString(".32"));
    for (const QString& key : Switches)
        QCOMPARE(stored(key), QString("1"));
    QVERIFY(platform::MsgBoxScript::take().isEmpty());
}

void tst_frmOptions::looksAsDesigned()
{
    Fixture f;
    frmOptions* options = f.open();
    QCOMPARE(options->Caption(), QString("Options"));
    QCOMPARE(options->HelpContextID(), 7500);
    QCOMPARE(options->DefaultButton(), options->ui.cmdOK);
    QCOMPARE(options->CancelButton(), options->ui.cmdCancel);
    QVERIFY(!(options->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(options->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(options->ui.tbsTabs->Count(), 2);
    // The tabs count from 1 and the page frames from 0, so the General page is Item(2) here and
    // picOptions[1] in the tests that check visibility.
    QCOMPARE(options->ui.tbsTabs->Item(2)->Caption(), QString("General"));
    // The alignment also carries a vertical part, which the mask takes off before the comparison.
    QCOMPARE(f.postageEdit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(options->ui.cmdRecordMgr->toolTip(), QString("Open the deleted record manager"));
    // The bar's buttons from left to right at its right end.
    QVERIFY(options->ui.cmdOK->x() < options->ui.cmdCancel->x());
    QVERIFY(options->ui.cmdCancel->x() < options->ui.cmdApply->x());
    QVERIFY(options->ui.cmdApply->geometry().right() < options->width());
    // Asks for the name a screen reader would speak.
    const auto name = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    QCOMPARE(name(f.postageEdit()), QString("Default postage amount"));
    // Goes through the controls of both pages, the hidden one too. Line edits are skipped because
    // the postage editor was checked just above, and disabled controls such as Apply are passed
    // over.
    for (QWidget* w : options->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w->isEnabled() && !qobject_cast<QLineEdit*>(w))
            QVERIFY2(!name(w).isEmpty(), qPrintable(w->objectName()));
}

// Just "1" means on. Other values load as off and are written back as "0", so "2" or "abc" does
// not survive a save.
void tst_frmOptions::switchesReadOnlyTheirStates_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("saved");
    QTest::newRow("1") << "1" << true << "1";
    QTest::newRow("0") << "0" << false << "0";
    QTest::newRow("2") << "2" << false << "0";
    QTest::newRow("7") << "7" << false << "0";
    QTest::newRow("abc") << "abc" << false << "0";
}

void tst_frmOptions::switchesReadOnlyTheirStates()
{
    QFETCH(QString, value);
    QFETCH(bool, checked);
    QFETCH(QString, saved);
    Fixture f;
    // Stored before opening, since the dialog takes the value in at load. The other switches stay
    // unset and so show that a missing value means on.
    store("chkAlarm", value);
    frmOptions* options = f.open();
    QCOMPARE(options->ui.chkAlarm->isChecked(), checked);
    QVERIFY(options->ui.chkTips->isChecked());
    // Reading "7" as off is no change by the user, so Apply stays disabled although OK will write
    // a different value.
    QVERIFY(!options->ui.cmdApply->isEnabled());
    options->cmdOK_Click();
    QCOMPARE(stored("chkAlarm"), saved);
    QCOMPARE(stored("chkTips"), QString("1"));
}

void tst_frmOptions::tabThroughTheDefaultFormatsIt()
{
    Fixture f;
    frmOptions* options = f.open();
    options->ui.tbsTabs->Item("General")->SetSelected(true);
    options->ui.Postage->SetFocus();
    QVERIFY(!options->ui.cmdApply->isEnabled());
    // Leaving the box rewrites ".32" as "$0.32". The text differs from what was loaded, so Apply
    // becomes enabled though nothing was typed.
    QTest::keyClick(f.postageEdit(), Qt::Key_Tab);
    QCOMPARE(options->ui.Postage->Text(), QString("$0.32"));
    QVERIFY(options->ui.cmdApply->isEnabled());
    QVERIFY(options->ui.chkErrorLogging->hasFocus());
    // Back by keyboard: the whole text is selected.
    QTest::keyClick(options->ui.chkErrorLogging, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(f.postageFocused());
    QCOMPARE(f.postageEdit()->selectedText(), QString("$0.32"));
    QVERIFY(platform::MsgBoxScript::take().isEmpty());
    // The formatted text is what gets saved, unlike on a first run closed without entering the
    // box.
    options->cmdOK_Click();
    QCOMPARE(stored("Postage"), QString("$0.32"));
}

void tst_frmOptions::emptiedPostageIsStoredEmpty()
{
    Fixture f;
    frmOptions* options = f.open();
    // An empty box passes the check on leaving: it is neither refused nor turned into "$0.00".
    f.typePostage({});
    QTest::keyClick(f.postageEdit(), Qt::Key_Tab);
    QCOMPARE(options->ui.Postage->Text(), QString());
    QTest::mouseClick(options->ui.cmdOK, Qt::LeftButton);
    QVERIFY(f.closed());
    QCOMPARE(stored("Postage"), QString());
    // The rest of the program reads the stored empty text as an amount of zero.
    QCOMPARE(modUtilities::DefaultPostage(), platform::Currency());
}

void tst_frmOptions::postageTakesDigitsPointAndDollarOnly()
{
    Fixture f;
    frmOptions* options = f.open();
    // The letters, the minus and the space are dropped key by key: of "a$1-.x5 9" the characters $
    // 1 . 5 9 remain, which is also exactly the five that may be typed.
    f.typePostage("a$1-.x5 9");
    QCOMPARE(options->ui.Postage->Text(), QString("$1.59"));
    // At most five characters are typed.
    f.typePostage("123456");
    QCOMPARE(options->ui.Postage->Text(), QString("12345"));
    // Control keys are dropped too: no paste by Ctrl+V, no undo by Ctrl+Z.
    QGuiApplication::clipboard()->setText("9");
    f.typePostage("1");
    QTest::keyClick(f.postageEdit(), Qt::Key_V, Qt::ControlModifier);
    // This event carries character 22, the control code of Ctrl+V, as its text, so the key filter
    // meets it as a typed character and not merely as a shortcut. Had either attempt pasted, the
    // box would hold a 9.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(f.postageEdit(), &paste);
    QTest::keyClick(f.postageEdit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(options->ui.Postage->Text(), QString("1"));
    // Leaving formats an amount, and a stored longer amount is kept whole.
    QTest::keyClick(f.postageEdit(), Qt::Key_Tab);
    QCOMPARE(options->ui.Postage->Text(), QString("$1.00"));
    // Six characters, one more than can be typed. Setting the text from code must not cut it, or a
    // stored amount of ten dollars and up would be damaged at load.
    options->ui.Postage->SetText("$10.50");
    QCOMPARE(options->ui.Postage->Text(), QString("$10.50"));
}

void tst_frmOptions::invalidPostageRefusedOnTab()
{
    Fixture f;
    frmOptions* options = f.open();
    // Made of permitted characters, so the key filter lets it in. That it is no amount comes out
    // when the box is left.
    f.typePostage("1..2");
    QTest::keyClick(f.postageEdit(), Qt::Key_Tab);
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Please enter a valid postage amount."));
    QCOMPARE(shown[0].style, 0);
    QCOMPARE(shown[0].title, QString("Invalid Amount"));
    // The refusal puts the focus back and keeps the text, so the user can correct it.
    QVERIFY(f.postageFocused());
    QCOMPARE(options->ui.Postage->Text(), QString("1..2"));
    // A click on OK or Apply does nothing but the same refusal.
    QTest::mouseClick(options->ui.cmdApply, Qt::LeftButton);
    QTest::mouseClick(options->ui.cmdOK, Qt::LeftButton);
    QCOMPARE(shownTitles(), QStringList({"Invalid Amount", "Invalid Amount"}));
    QVERIFY(!f.closed());
    QVERIFY(f.postageFocused());
    // The settings were empty at the start, so finding the key unset proves that neither click
    // wrote anything.
    QCOMPARE(stored("Postage"), Unset);
}

void tst_frmOptions::invalidPostageCancelClosesWithoutSaving()
{
    Fixture f;
    frmOptions* options = f.open();
    f.typePostage("1..2");
    // Cancel must get through without the check, otherwise a user with a bad amount could not
    // leave the dialog.
    QTest::mouseClick(options->ui.cmdCancel, Qt::LeftButton);
    QVERIFY(f.closed());
    QVERIFY(platform::MsgBoxScript::take().isEmpty());
    QCOMPARE(stored("Postage"), Unset);
}

void tst_frmOptions::invalidPostageRefusedByOkAfterViewLog()
{
    Fixture f;
    frmOptions* options = f.open();
    f.typePostage("1..2");
    QTest::mouseClick(options->ui.cmdViewLog, Qt::LeftButton);
    // View Error Log runs without a check, and the box keeps its text.
    QCOMPARE(shownTitles(), QStringList({"No Results"}));
    QCOMPARE(options->ui.Postage->Text(), QString("1..2"));
    // Then the focus is on the Startup page: OK refuses once, shows the box and saves nothing.
    options->ui.tbsTabs->Item("Startup")->SetSelected(true);
    // The bad text is now in a box without the focus, on a hidden page, so no check on leaving can
    // catch it and OK has to check for itself.
    options->ui.chkTips->setFocus();
    QTest::mouseClick(options->ui.cmdOK, Qt::LeftButton);
    QCOMPARE(shownTitles(), QStringList({"Invalid Amount"}));
    QVERIFY(!f.closed());
    QCOMPARE(f.page(), QString("General"));
    QVERIFY(f.postageFocused());
    QCOMPARE(stored("Postage"), Unset);
    // The switches are unset as well, so the check came before the first write and nothing was
    // saved halfway.
    QCOMPARE(stored("chkTips"), Unset);
}

void tst_frmOptions::invalidPostageRefusedByEnter()
{
    Fixture f;
    f.open();
    f.typePostage("1..2");
    // Enter presses the default button while the focus stays in the box. No focus change sets off
    // the check, so it has to come from OK.
    QTest::keyClick(f.postageEdit(), Qt::Key_Return);
    QCOMPARE(shownTitles(), QStringList({"Invalid Amount"}));
    // An access key presses the button later, without moving the focus.
    QTest::keyClick(f.postageEdit(), Qt::Key_O, Qt::AltModifier);
    // shown() looks at the boxes without draining them, so it can be polled until the first
    // arrives. The wait after it gives a wrong second refusal time to turn up before the titles
    // are compared.
    QTRY_COMPARE(platform::MsgBoxScript::shown().size(), 1);
    QTest::qWait(200);
    QCOMPARE(shownTitles(), QStringList({"Invalid Amount"}));
    QVERIFY(!f.closed());
    QVERIFY(f.postageFocused());
    QCOMPARE(stored("Postage"), Unset);
    // A valid text goes to the store as it stands by Enter.
    f.typePostage("1");
    QTest::keyClick(f.postageEdit(), Qt::Key_Return);
    QVERIFY(f.closed());
    // Stored as "1" and not "$1.00", because Enter saves without the focus leaving the box.
    QCOMPARE(stored("Postage"), QString("1"));
}

void tst_frmOptions::ctrlTabSwitchesOnce()
{
    Fixture f;
    frmOptions* options = f.open();
    options->ui.chkTips->setFocus();
    // With two tabs a key handled twice would end on the page it started from, so the page name
    // alone shows a double switch.
    QTest::keyClick(options->ui.chkTips, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.page(), QString("General"));
    QVERIFY(options->ui.picOptions[1]->isVisible() && !options->ui.picOptions[0]->isVisible());
    // The focus left the hidden page for the first control of the shown one.
    QVERIFY(f.postageFocused());
    QTest::keyClick(f.postageEdit(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.page(), QString("Startup"));
    QVERIFY(options->ui.chkTips->hasFocus());
    // Going back from the first page wraps round to the last.
    QTest::keyClick(options->ui.chkTips, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.page(), QString("General"));
    // From the tab bar too.
    QTest::keyClick(options->ui.tbsTabs->tabBar(), Qt::Key_Tab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.page(), QString("Startup"));
    QVERIFY(platform::MsgBoxScript::take().isEmpty());
}

void tst_frmOptions::tabSwitchAwayFromARefusedBoxStays()
{
    Fixture f;
    frmOptions* options = f.open();
    f.typePostage("1..2");
    // The switch would hide the page that holds the bad text, so it is refused and the page, its
    // frame and the focus stay together.
    QTest::keyClick(f.postageEdit(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(shownTitles(), QStringList({"Invalid Amount"}));
    QCOMPARE(f.page(), QString("General"));
    QVERIFY(options->ui.picOptions[1]->isVisible() && !options->ui.picOptions[0]->isVisible());
    QVERIFY(f.postageFocused());
    // A click on the other tab alike.
    QTabBar* bar = options->ui.tbsTabs->tabBar();
    // QTabBar counts from 0, so this is the Startup tab.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(shownTitles(), QStringList({"Invalid Amount"}));
    QCOMPARE(f.page(), QString("General"));
    QVERIFY(f.postageFocused());
    // A valid text lets the switch happen, formatted on the way.
    f.typePostage(".5");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(f.page(), QString("Startup"));
    QCOMPARE(options->ui.Postage->Text(), QString("$0.50"));
    QVERIFY(options->ui.chkTips->hasFocus());
}

void tst_frmOptions::applyThenCancelKeepsWhatWasApplied()
{
    Fixture f;
    frmOptions* options = f.open();
    QTest::mouseClick(options->ui.chkTips, Qt::LeftButton);
    QVERIFY(options->ui.cmdApply->isEnabled());
    QTest::mouseClick(options->ui.cmdApply, Qt::LeftButton);
    QVERIFY(!options->ui.cmdApply->isEnabled());
    QVERIFY(!f.closed());
    QCOMPARE(stored("chkTips"), QString("0"));
    // Apply saves the whole dialog, not just the switch that was changed, so the default amount is
    // now in the store too.
    QCOMPARE(stored("Postage"), QString(".32"));
    QTest::mouseClick(options->ui.chkSound, Qt::LeftButton);
    // Escape presses Cancel. The switch just cleared is given up, and the store keeps the "1" that
    // Apply wrote for it.
    QTest::keyClick(options->ui.chkSound, Qt::Key_Escape);
    QVERIFY(f.closed());
    QCOMPARE(stored("chkTips"), QString("0"));
    QCOMPARE(stored("chkSound"), QString("1"));

    // The close box alike.
    options = f.open();
    QTest::mouseClick(options->ui.chkSound, Qt::LeftButton);
    options->close();
    QVERIFY(f.closed());
    QCOMPARE(stored("chkSound"), QString("1"));
    QVERIFY(platform::MsgBoxScript::take().isEmpty());
}

void tst_frmOptions::refusedWriteIsLogged()
{
    Fixture f;
    frmOptions* options = f.open();
    // A directory where the store's file belongs.
    const QString file = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                   platform::App::Title(), platform::App::Title())
                             .fileName();
    // A file of that name would stop the directory from being made, so it goes first. With a
    // directory in its place the write fails whatever the user's rights are.
    QFile::remove(file);
    QVERIFY(QDir().mkpath(file));
    QTest::mouseClick(options->ui.chkTips, Qt::LeftButton);
    QTest::mouseClick(options->ui.cmdApply, Qt::LeftButton);
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QString("Unable to Save Option Settings"));
    QCOMPARE(shown[0].style, 48);
    QVERIFY(f.logText().contains("Error Location:\t\tSaveData()"));
    QVERIFY(f.logText().contains("Error Source:\t\tfrmOptions"));
    // Apply is disabled after a failed save as well, and the status line and mouse pointer are
    // back to normal.
    QVERIFY(!options->ui.cmdApply->isEnabled());
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    // OK closes all the same.
    QTest::mouseClick(options->ui.cmdOK, Qt::LeftButton);
    QCOMPARE(shownTitles(), QStringList({"Unable to Save Option Settings"}));
    QVERIFY(f.closed());
}

void tst_frmOptions::compactRepair_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("beeps");
    const QString question = "Ready to Compact/Repair Database";
    // The 0 stands for no scripted answer, so the box is left to its default button, which has to
    // be the one that does nothing.
    QTest::newRow("cancel, the default") << 0 << false << QStringList{question} << 0;
    QTest::newRow("success") << int(platform::vbOK) << false << QStringList{question, "Finished!"}
                             << 1;
    // The locked database brings two boxes after the question: the logged error first, then the
    // dialog's own message.
    QTest::newRow("failure") << int(platform::vbOK) << true
                             << QStringList{question, "Pennivox Error", "Repair Failed"} << 1;
}

void tst_frmOptions::compactRepair()
{
    QFETCH(int, answer);
    QFETCH(bool, locked);
    QFETCH(QStringList, titles);
    QFETCH(int, beeps);
    Fixture f;
    frmOptions* options = f.open();
    // A bad amount is left in the box on purpose: compacting does not save settings, so it must
    // neither check nor change the text.
    f.typePostage("1..2");
    const auto before = modMain::gdbMain;
    if (answer)
        platform::MsgBoxScript::answer(answer);
    // The counter runs on across tests, so the difference is compared and not the count.
    const int beepsBefore = platform::MsgBoxScript::beeps();
    {
        // Holds the lock just for the click. It is released at the end of the block, before the
        // results are examined.
        std::unique_ptr<testsupport::ExclusiveLock> lock;
        if (locked)
            lock = std::make_unique<testsupport::ExclusiveLock>(f.app.database());
        // The box's check does not stand in the way.
        QTest::mouseClick(options->ui.cmdRepair, Qt::LeftButton);
    }
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QStringList got;
    for (const Shown& box : shown)
        got << box.title;
    QCOMPARE(got, titles);
    // Indexing the first box relies on the comparison of titles above, which ends the test when
    // the lists differ.
    QCOMPARE(shown[0].text, QString("Are you sure you want to compact/repair your database? "
                                    "\r\n\r\nIt's a good idea to do this occasionally if you "
                                    "delete a lot of records."));
    QCOMPARE(shown[0].style, 289);
    QCOMPARE(platform::MsgBoxScript::beeps() - beepsBefore, beeps);
    if (titles.last() == "Finished!") {
        QCOMPARE(shown.last().text, QString("Your database has been compacted and repaired."));
        QCOMPARE(shown.last().style, 64);
        // A successful run replaces the global database object, so code that kept the old one
        // would be working on a closed database.
        QVERIFY(modMain::gdbMain != before && modMain::gdbMain->isOpen());
    } else if (titles.last() == "Repair Failed") {
        QCOMPARE(shown.last().text, QString("The repair and compaction of the database failed. "
                                            "The database may be in an unusable state."));
        QCOMPARE(shown.last().style, 16);
    } else {
        QCOMPARE(modMain::gdbMain, before);
    }
    QCOMPARE(options->ui.Postage->Text(), QString("1..2"));
}

// The record form's set is closed by the compaction; its next save still writes its row.
void tst_frmOptions::compactionLeavesAnOpenRecordSaving()
{
    Fixture f;
    f.insert("20261201120000", {{"RebateName", "Acme"},
                                {"ProductName", "Widget"},
                                {"PurchasePrice", 10.0},
                                {"RebateAmount", 5.0}});
    // Named in full because the open() of this file's Fixture opens the Options dialog instead.
    f.SwitchboardFixture::open();
    f.board->ui.tbsSwitch->Item(QStringLiteral("All"))->SetSelected(true);
    frmRebate* record = f.openRecord("20261201120000");
    QVERIFY(record);
    // Opened while the record form is still up, so the database is replaced underneath that form.
    frmOptions* options = f.open();
    platform::MsgBoxScript::answer(platform::vbOK);
    QTest::mouseClick(options->ui.cmdRepair, Qt::LeftButton);
    QCOMPARE(shownTitles(), QStringList({"Ready to Compact/Repair Database", "Finished!"}));
    options->Unload();
    // Field 14 is the product name, as the query below shows.
    record->ui.txtFields[14]->SetText(QStringLiteral("Widget, after the compaction"));
    record->mnuSaveRecord_Click();
    QVERIFY(platform::MsgBoxScript::take().isEmpty());
    // Asks the database object that is current after the compaction for the row itself, so the
    // text must really have been written and not just be standing in the form.
    const auto rs = platform::dao::OpenRecordset(
        *modMain::gdbMain,
        QStringLiteral("SELECT ProductName FROM Rebates WHERE RebateID = '20261201120000'"), {},
        platform::dao::dbOpenSnapshot);
    QCOMPARE(rs->Fields(0).toString(), QString("Widget, after the compaction"));
}

void tst_frmOptions::deletedRecordsOpensTheManager()
{
    Fixture f;
    frmOptions* options = f.open();
    QString seen;
    // The manager runs modally, so the click below does not return until the hook unloads it.
    // Whether it is modal and who owns it can be seen only inside.
    whenShown<platform::Form>(formnames::frmPurge, [&](platform::Form* manager) {
        seen = QStringLiteral("%1 %2").arg(manager->isModal() ? "modal" : "modeless",
                                           manager->parentWidget() == options ? "owned" : "alone");
        manager->Unload();
    });
    options->ui.tbsTabs->Item("General")->SetSelected(true);
    QTest::mouseClick(options->ui.cmdRecordMgr, Qt::LeftButton);
    QCOMPARE(seen, QString("modal owned"));
    QVERIFY(!f.closed());
}

void tst_frmOptions::viewErrorLogWithoutLog_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("absent") << "absent" << QStringList{"No Results"};
    QTest::newRow("empty") << "empty" << QStringList{"No Results"};
    // Nothing can be written there either, so the logger says so too.
    QTest::newRow("unreadable") << "unreadable"
                                << QStringList{"Pennivox Error", "Error Writing Log File",
                                               "No Results"};
}

void tst_frmOptions::viewErrorLogWithoutLog()
{
    QFETCH(QString, log);
    QFETCH(QStringList, titles);
    Fixture f;
    frmOptions* options = f.open();
    const QString file = modMain::gobjLogErr->LogFile;
    if (log == "empty")
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    else if (log == "unreadable")
        QVERIFY(QDir().mkpath(file));
    options->cmdViewLog_Click();
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QStringList got;
    for (const Shown& box : shown)
        got << box.title;
    QCOMPARE(got, titles);
    QCOMPARE(shown.last().text, QString("No logged errors found."));
    QCOMPARE(shown.last().style, 64);
    // Here the status line keeps its message and does not return to "Ready...", while the mouse
    // pointer is restored.
    QCOMPARE(platform::StatusLine::Text(), QString("No error log found..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    QVERIFY(!platform::Forms::Find(formnames::frmLicense));
}

void tst_frmOptions::viewErrorLogSetsUpTheViewer()
{
    Fixture f;
    frmOptions* options = f.open();
    modMain::gobjLogErr->LogNote("Something to read", "frmTest", "Test()");
    // Taken before the viewer opens, to have the log's own text for the comparison.
    const QString log = modMain::gobjLogErr->Display();
    QStringList seen;
    whenShown<frmLicense>(formnames::frmLicense, [&](frmLicense* viewer) {
        seen << viewer->Caption() << QString::number(viewer->HelpContextID())
             << viewer->ui.txtLicense->Text() << viewer->ui.txtLicense->editor()->font().family()
             << (viewer->isModal() ? "modal" : "modeless") << platform::StatusLine::Text();
        const QImage frameLog =
            frmMDI::Instance()->ui.imlToolbarLarge.image("Log").toImage().convertToFormat(
                QImage::Format_ARGB32);
        // The icon is drawn at the size of the frame's image, so no scaling comes in. Both are
        // brought to one pixel format because images of different formats may compare as unequal.
        QVERIFY(viewer->windowIcon()
                    .pixmap(frameLog.size())
                    .toImage()
                    .convertToFormat(QImage::Format_ARGB32) == frameLog);
        QVERIFY(!viewer->ui.cmdPurge->isHidden() && !viewer->ui.cmdEmailLog->isHidden());
        QVERIFY(viewer->ui.txtLicense->Locked());
        QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
        // Escape closes the viewer and so lets the click that opened it return.
        QTest::keyClick(viewer->ui.txtLicense->editor(), Qt::Key_Escape);
    });
    options->ui.tbsTabs->Item("General")->SetSelected(true);
    QTest::mouseClick(options->ui.cmdViewLog, Qt::LeftButton);
    QString expected = "Error Log for Pennivox\r\n\r\n" + log;
    // The viewer gives its text back with bare line feeds, so the expected text is brought to the
    // same form.
    expected.replace("\r\n", "\n");
    // The caption and help topic differ from those of the licence, which the same form shows with
    // topic 2000. "Ready..." was read inside the hook, so the status line is reset before the
    // viewer is up.
    QCOMPARE(seen, QStringList({"Error Log", "8700", expected, "Courier", "modal", "Ready..."}));
    QVERIFY(!platform::Forms::Find(formnames::frmLicense));
    QVERIFY(!f.closed());
    QCOMPARE(f.page(), QString("General"));
    QVERIFY(platform::MsgBoxScript::take().isEmpty());
}

void tst_frmOptions::f1OpensItsTopic()
{
    Fixture f;
    frmOptions* options = f.open();
    platform::App::SetHelpFile(f.app.file("pennivox.hlp"));
    QTest::keyClick(options->ui.chkTips, Qt::Key_F1);
    // The help file is an application-wide setting, so it is cleared right after the key press and
    // does not reach the tests that follow.
    platform::App::SetHelpFile({});
    const QList<platform::Help::Call> calls = platform::Help::Recorded();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].command, int(platform::Help::HELP_CONTEXT));
    QCOMPARE(calls[0].context, 7500);
}

QTEST_MAIN(tst_frmOptions)
#include "tst_frmOptions.moc"
