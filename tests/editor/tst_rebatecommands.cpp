// The record form's commands on the rebate it shows and on its boxes: deleting and printing,
// cut, copy and paste, the status texts as the focus moves, the Rejected box, the buttons
// beside the boxes, and the aids typing into its boxes.
#include "core/modMain.h"
#include "editor/frmAutoDial.h"
#include "editor/frmCalculator.h"
#include "editor/frmCalendar.h"
#include "editor/rebatefieldtable.h"
#include "editorfixtures.h"
#include "platform/commondialog.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/shell.h"
#include "platform/tabstrip.h"
#include "platform/telephony.h"
#include "platform/toolbar.h"
#include "recordformfixture.h"
#include "support/pdfwords.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QMdiArea>
#include <QPushButton>

using platform::MsgBoxScript::Shown;
using Fields = QMap<QString, QVariant>;

namespace {

// Stored rebates go in under this key. It differs from ClockKey, so a row saved from a new record
// cannot be taken for one that a test inserted itself.
const QString Key = QStringLiteral("20260101120000");
// The fixture's clock as a key.
const QString ClockKey = QStringLiteral("20261218120000");

void clickFrameButton(const char* key)
{
    // Calls the toolbar's handler directly with the button object. No mouse event is sent, so the
    // click itself moves no focus, and this helper does not look at whether the button is visible
    // or enabled.
    frmMDI::Instance()->tbToolBar_ButtonClick(&frameBar().Buttons(QString::fromLatin1(key)));
}

// The record form over the switchboard, with the aids it opens.
class Commands : public RecordFormFixture {
public:
    Commands()
    {
        // The aids are created by name through Forms, so their factories have to be registered
        // before a test opens one. They stay registered for as long as the fixture lives.
        platform::Forms::Register(formnames::frmCalendar, [] { return new frmCalendar; });
        platform::Forms::Register(formnames::frmCalculator, [] { return new frmCalculator; });
        platform::Forms::Register(formnames::frmAutoDial, [] { return new frmAutoDial; });
    }
    ~Commands()
    {
        // Takes back exactly the three names the constructor registered, so that the next test's
        // fixture starts by registering them anew.
        for (const QString& aid :
             {formnames::frmCalendar, formnames::frmCalculator, formnames::frmAutoDial})
            platform::Forms::Unregister(aid);
    }

    // A stored rebate that keeps every rule, without a date sent: Unsent.
    void insertRebate(const QString& key, const Fields& more = {})
    {
        // These defaults are enough for a save to pass the rules. No DateSent is among them, which
        // is what puts the rebate into the Unsent list.
        Fields fields{{"RebateName", "Acme"},
                      {"ProductName", "Widget"},
                      {"PurchasePrice", 12.5},
                      {"RebateAmount", 5.0},
                      {"Email", "rebates@acme.example"},
                      {"WebSite", "www.acme.example"}};
        // Entries in more replace defaults of the same name as well as adding columns.
        // {"ProductName", QVariant()} turns "Widget" into Null, which is how a test gets a stored
        // rebate that breaks a rule.
        for (auto it = more.begin(); it != more.end(); ++it)
            fields[it.key()] = it.value();
        insert(key, fields);
    }
    // Tab items count from one and the field table's panels from zero, so a caller that starts
    // from a field passes panel + 1. A box has to be on the shown tab before it can take the
    // focus.
    void showFormTab(int tab) const { form->ui.tbsTabs->Item(tab)->SetSelected(true); }

    // The lists that hold the key.
    QStringList listsOf(const QString& key) const
    {
        // Names come out in the order of statusLists(), and the expected values such as lvUnsent,
        // lvAll rely on that order. A key that no list holds gives an empty result.
        QStringList lists;
        for (platform::ListView* list : board->ui.statusLists())
            if (keysOf(list).contains(key))
                lists << list->objectName();
        return lists;
    }
    // Every column of the row of the key.
    static Fields row(const QString& key)
    {
        // Reads the database and not the form, so a test sees what was really written. A key
        // without a row gives an empty map, and value("Deleted").toInt() on that is 0 as well.
        auto rs = platform::dao::OpenRecordset(
            *modMain::gdbMain, "SELECT * FROM Rebates WHERE RebateID = ?", {QVariant(key)});
        Fields fields;
        if (!rs->Eof())
            for (const QString& name : rs->FieldNames())
                fields[name] = rs->Fields(name);
        return fields;
    }
};

// Print jobs as PDF files in a directory of their own, the printer dialog answering Print.
struct PrintJobs {
    // The directory member is built before this body runs, so its path is ready for the printer.
    // Tests declare PrintJobs ahead of Commands, which keeps the test printer in place until the
    // form is gone.
    PrintJobs()
    {
        platform::Printer::Instance().SetTestBackend(tmp.path());
        platform::PrinterDialogScript::start();
    }
    // Runs before tmp is destroyed, so the printer stops pointing at the directory before the
    // directory object goes.
    ~PrintJobs()
    {
        platform::Printer::Instance().ClearTestBackend();
        platform::PrinterDialogScript::stop();
    }
    // Jobs are numbered from 1 in the order they were printed: the first is job-1.pdf, the second
    // job-2.pdf.
    QString text(int job) const
    {
        return testsupport::ReadPdf(tmp.filePath(QStringLiteral("job-%1.pdf").arg(job))).text();
    }
    testsupport::ScratchTempDir tmp;
};

void answerNextBox(int answer)
{
    // Taking the recorded boxes first drops those from the set-up, so a later take() returns just
    // the boxes of the command under test. The answer is queued before the command runs because
    // the box is answered while the command is still inside it.
    platform::MsgBoxScript::take();
    platform::MsgBoxScript::answer(answer);
}

// The delete through each way the user has to it.
void deleteBy(Commands& f, const QString& route)
{
    // Any route other than the first two falls through to the toolbar. Triggering the menu item
    // and calling the toolbar handler move no focus by themselves, unlike a click on a button, yet
    // deleteStopsAtARefusingBox expects the box to be checked once on each of the three.
    if (route == QLatin1String("button"))
        QTest::mouseClick(f.form->ui.cmdDelete, Qt::LeftButton);
    else if (route == QLatin1String("File menu"))
        f.form->ui.mnuDeleteRecord->trigger();
    else
        clickFrameButton("Delete");
}

} // namespace

// Every test builds its own Commands fixture, so none depends on rows, forms or focus left by
// another. Qt Test pairs a test with the function of the same name ending in _data and runs it
// once for each row, which is why the names have to match.
class tst_RebateCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests, so the runtime directory is already a private one when the first
    // fixture is built.
    void initTestCase() { testsupport::UsePrivateRuntimeDir(); }
    // The status line is shared by the whole process. Emptying it before each test keeps a text
    // left by an earlier one from satisfying a check.
    void init() { platform::StatusLine::Set(QString()); }

    void deleteAnsweredNo();
    void deleteAnsweredYes_data();
    void deleteAnsweredYes();
    void deleteOfARebateThatBreaksARule();
    void deleteOfANewRecord();
    void deleteStopsAtARefusingBox();
    void switchboardDeleteClosesTheForm();

    void printHandsTheStoredRebateOn();
    void printOfANewRecordReachesNothing();

    void clipboard_data();
    void clipboard();
    void cutPressesDelete();
    void pasteChecksTheBoxOnce_data();
    void pasteChecksTheBoxOnce();
    void pasteRewritesOrRefuses_data();
    void pasteRewritesOrRefuses();

    void statusTextsByTab();
    void rejectedBySpace();
    void editButtonsOpenNothing_data();
    void editButtonsOpenNothing();
    void dial_data();
    void dial();
    void calculatorTypesIntoTheFocusedMoneyBox_data();
    void calculatorTypesIntoTheFocusedMoneyBox();
    void calendarWritesIntoTheDateBox_data();
    void calendarWritesIntoTheDateBox();
};

// Answering No has to leave everything as it was: the form open and clean, its Deleted box
// unticked, the stored row equal in every column and the rebate in the same two lists.
void tst_RebateCommands::deleteAnsweredNo()
{
    Commands f;
    f.insertRebate(Key);
    frmRebate* form = f.record(Key);
    // The whole row is kept, not just Deleted, so that a save of any column on the way to the
    // question would show up in the comparison.
    const Fields before = Commands::row(Key);
    answerNextBox(platform::vbNo);
    QTest::mouseClick(form->ui.cmdDelete, Qt::LeftButton);
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Are you sure you want to delete the current record?"));
    QCOMPARE(shown[0].style, 292);
    QCOMPARE(shown[0].title, QStringLiteral("Delete Record?"));
    QVERIFY(platform::Forms::Find(formnames::frmRebate));
    QVERIFY(!form->ui.chkFields[0]->isChecked());
    QVERIFY(!form->mbDirty);
    QCOMPARE(Commands::row(Key), before);
    QCOMPARE(f.listsOf(Key), QStringList({"lvUnsent", "lvAll"}));
}

// Besides the three routes, the rows vary the switchboard tab the rebate is opened from, since the
// delete has to clear the rebate from every list and not just from the one on show.
void tst_RebateCommands::deleteAnsweredYes_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("boardTab");
    QTest::newRow("button, from All") << "button"
                                      << "All";
    QTest::newRow("File menu, from Overdue") << "File menu"
                                             << "Overdue";
    QTest::newRow("frame's Delete, from All") << "frame's Delete"
                                              << "All";
}

// The row keeps every value but Deleted, the form goes and no list holds the rebate.
void tst_RebateCommands::deleteAnsweredYes()
{
    QFETCH(QString, route);
    QFETCH(QString, boardTab);
    Commands f;
    // Every column filled, so that the save's writing of Null columns changes nothing.
    f.insertRebate(Key, {{"Address", "1 Main St\r\nSpringfield"},
                         {"PhoneNumber", "555-1234"},
                         {"DatePurchased", "2026-09-20"},
                         {"ExpDate", "2026-12-31"},
                         {"LocationPurchased", "Store"},
                         {"PostagePrice", 0.73},
                         {"CouponAmount", 1.0},
                         {"DateSent", "2026-10-01"},
                         {"DateDue", "2026-11-26"},
                         {"AmountReceived", 0.0},
                         {"FollowupDate", QVariant()},
                         {"FollowupPostage", 0.0},
                         {"DateReceived", QVariant()},
                         {"Rejected", 0},
                         {"ReasonRejected", "None"},
                         {"Remarks", "Seen"}});
    // A second rebate shows that the delete touches one row alone: it must stay in its lists, and
    // the count of deleted rows must end at 1. It has no date sent, so it belongs to Unsent.
    f.insert(QStringLiteral("19990101000000"), {{"RebateName", "Other"}});
    f.board->AddAllListItems();
    f.board->ui.tbsSwitch->Item(boardTab)->SetSelected(true);
    // QPointer turns null when the form is destroyed, which lets the test ask later whether it is
    // gone without touching freed memory. deleteBy works through f.form, so that is set as well.
    QPointer<frmRebate> form = f.openRecord(Key);
    f.form = form;
    // Due on 26 November 2026 with nothing received, the rebate is late by the fixture's clock of
    // 18 December 2026, so it is listed as overdue and not as unsent.
    QCOMPARE(f.listsOf(Key), QStringList({"lvOverdue", "lvAll"}));
    // Taken before the delete and changed in one column, so the later comparison fails if the save
    // alters any other value or removes the row.
    Fields expected = Commands::row(Key);
    expected[QStringLiteral("Deleted")] = 1;
    answerNextBox(platform::vbYes);
    deleteBy(f, route);
    // Deferred deletes are normally carried out by the event loop, which does not run between
    // these statements. Without this flush the closed form would still exist and the QPointer
    // check would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One box means the question alone: a second would be a rule refusing the save.
    QCOMPARE(platform::MsgBoxScript::take().size(), 1);
    QVERIFY(!form);
    QVERIFY(!platform::Forms::Find(formnames::frmRebate));
    QCOMPARE(Commands::row(Key), expected);
    QVERIFY(f.listsOf(Key).isEmpty());
    QCOMPARE(f.listsOf(QStringLiteral("19990101000000")), QStringList({"lvUnsent", "lvAll"}));
    auto deleted = platform::dao::OpenRecordset(*modMain::gdbMain,
                                                "SELECT RebateID FROM Rebates WHERE Deleted = 1");
    QCOMPARE(deleted->RecordCount(), 1);
    // The pointer must be back to normal and the frame's record button hidden again, since both
    // belong to the process or the frame and outlive the form.
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    QVERIFY(!frameBar().Buttons(QStringLiteral("Delete")).Visible());
}

// The rules refuse the save: the rebate stays listed and unmarked, and a later save keeps it.
void tst_RebateCommands::deleteOfARebateThatBreaksARule()
{
    Commands f;
    f.insertRebate(Key, {{"ProductName", QVariant()}});
    frmRebate* form = f.record(Key);
    answerNextBox(platform::vbYes);
    QTest::mouseClick(form->ui.cmdDelete, Qt::LeftButton);
    const QList<Shown> shown = platform::MsgBoxScript::take();
    // The first box is the question, the second the rule's refusal. So the rules are checked after
    // the user has said Yes, and the mark set for the delete has to be taken back.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].title, QStringLiteral("Missing Product Name"));
    QVERIFY(platform::Forms::Find(formnames::frmRebate) && form->isVisible());
    QVERIFY(!form->ui.chkFields[0]->isChecked());
    QCOMPARE(Commands::row(Key).value("Deleted").toInt(), 0);
    QCOMPARE(f.listsOf(Key), QStringList({"lvUnsent", "lvAll"}));

    // With the missing name filled in, the same form can be saved. Had the refused delete left its
    // mark on the form, this ordinary save would write Deleted as 1 and the rebate would vanish
    // from the lists.
    f.box(14)->SetText(QStringLiteral("Widget"));
    form->mnuSaveRecord_Click();
    QCOMPARE(Commands::row(Key).value("Deleted").toInt(), 0);
    QCOMPARE(Commands::row(Key).value("ProductName").toString(), QStringLiteral("Widget"));
    // Closing through OK is a second way to save, so the mark is checked once more after it, along
    // with the lists.
    form->cmdOK_Click();
    QVERIFY(!platform::Forms::Find(formnames::frmRebate));
    QCOMPARE(Commands::row(Key).value("Deleted").toInt(), 0);
    QCOMPARE(f.listsOf(Key), QStringList({"lvUnsent", "lvAll"}));
}

// A new record that keeps the rules becomes a deleted row under its new key, in no list; one
// that breaks them writes nothing.
void tst_RebateCommands::deleteOfANewRecord()
{
    Commands f;
    frmRebate* form = f.record();
    // The record is still empty here, so Yes is followed by a refusal: two boxes, no row, and the
    // Deleted box unticked again.
    answerNextBox(platform::vbYes);
    form->ui.mnuDeleteRecord->trigger();
    QCOMPARE(platform::MsgBoxScript::take().size(), 2);
    QCOMPARE(RecordFormFixture::rows(), 0);
    QVERIFY(!form->ui.chkFields[0]->isChecked());

    // The same form is used for the second try, which shows that a refused delete leaves a new
    // record able to be filled in and deleted properly. This time the question is the only box.
    f.fillNeeded();
    answerNextBox(platform::vbYes);
    form->ui.mnuDeleteRecord->trigger();
    QCOMPARE(platform::MsgBoxScript::take().size(), 1);
    QVERIFY(!platform::Forms::Find(formnames::frmRebate));
    QCOMPARE(RecordFormFixture::rows(), 1);
    QCOMPARE(Commands::row(ClockKey).value("Deleted").toInt(), 1);
    QCOMPARE(Commands::row(ClockKey).value("ProductName").toString(), QStringLiteral("Widget"));
    QVERIFY(f.listsOf(ClockKey).isEmpty());
}

// The box being left refuses: no route asks, nothing is deleted and the focus stays.
void tst_RebateCommands::deleteStopsAtARefusingBox()
{
    // Declared before the fixture because the Validate handler holds a reference to it and may
    // still run while the form is being closed.
    int checks = 0;
    Commands f;
    f.insertRebate(Key);
    frmRebate* form = f.record(Key);
    QObject::connect(f.box(14), &platform::TextBox::Validate, f.box(14), [&checks](bool& cancel) {
        ++checks;
        cancel = true;
    });
    f.box(14)->SetFocus();
    platform::MsgBoxScript::take();
    // Counts up with the routes, so the total has to be 1, 2 and 3 in turn. A route that checks
    // the box twice or not at all fails at once, and its name is given as the message.
    int expected = 0;
    for (const char* route : {"button", "File menu", "frame's Delete"}) {
        // Yes is queued though no box should come. If a route did ask, the delete would go ahead,
        // and the checks on the form and the row would show it.
        platform::MsgBoxScript::answer(platform::vbYes);
        deleteBy(f, QString::fromLatin1(route));
        QVERIFY2(checks == ++expected, route);
        QVERIFY2(platform::MsgBoxScript::shown().isEmpty(), route);
        QCOMPARE(focused(), f.box(14)->editor());
    }
    QVERIFY(platform::Forms::Find(formnames::frmRebate));
    QVERIFY(!form->ui.chkFields[0]->isChecked());
    QCOMPARE(Commands::row(Key).value("Deleted").toInt(), 0);
}

// The switchboard's own Delete of the rebate a clean record form shows closes that form.
void tst_RebateCommands::switchboardDeleteClosesTheForm()
{
    Commands f;
    f.insertRebate(Key);
    QPointer<frmRebate> form = f.record(Key);
    // The switchboard is made the active child first, as it would be for a user who goes back to
    // it while the record form stays open behind.
    platform::Form::MdiArea()->setActiveSubWindow(f.board->subWindow());
    answerNextBox(platform::vbYes);
    f.board->mnuDeleteRebate_Click();
    // As the form is closed by another window's command, it is again destroyed by a deferred
    // delete that has to be flushed before the pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(platform::MsgBoxScript::take().size(), 1);
    QVERIFY(!form);
    QCOMPARE(Commands::row(Key).value("Deleted").toInt(), 1);
    QVERIFY(f.listsOf(Key).isEmpty());
}

// Ctrl+P and the frame's Print print the rebate as stored, not as the boxes show it.
void tst_RebateCommands::printHandsTheStoredRebateOn()
{
    PrintJobs jobs;
    Commands f;
    f.insertRebate(Key, {{"RebateName", "Stored name"}});
    f.record(Key);
    // Changes the box without saving, so the stored name and the shown one differ and the printed
    // text tells which of them was used.
    f.box(20)->SetText(QStringLiteral("Typed name"));
    // Ctrl+P is pressed with the caret in a text box, so the test also covers the key reaching the
    // form's command from there.
    f.box(14)->SetFocus();
    press(Qt::Key_P, Qt::ControlModifier);
    clickFrameButton("Print");
    QCOMPARE(platform::PrinterDialogScript::calls().size(), 2);
    // Both routes are checked alike: job 1 comes from the key, job 2 from the toolbar. The stored
    // name must be there and the typed one must not.
    for (int job = 1; job <= 2; ++job) {
        const QString text = jobs.text(job);
        QVERIFY(text.contains(QStringLiteral("Stored name")));
        QVERIFY(!text.contains(QStringLiteral("Typed name")));
    }
    QVERIFY(platform::Forms::Find(formnames::frmRebate));
}

// A new record has no key: its print never reaches the switchboard, which would print its
// selection for an empty one.
void tst_RebateCommands::printOfANewRecordReachesNothing()
{
    PrintJobs jobs;
    Commands f;
    f.insertRebate(Key);
    // Gives the switchboard a selection it could print. Without one, a print wrongly passed on
    // with an empty key might produce nothing, and the test would pass for the wrong reason.
    f.board->AddAllListItems();
    f.board->ui.tbsSwitch->Item(QStringLiteral("All"))->SetSelected(true);
    f.board->ui.lvAll->SelectAll();
    frmRebate* form = f.record();
    f.box(14)->SetFocus();
    platform::MsgBoxScript::take();
    press(Qt::Key_P, Qt::ControlModifier);
    // The handler is also called directly, so the result does not hang on whether the shortcut is
    // active for a new record.
    form->mnuPrint_Click();
    // No dialog, no file and no message: the command does nothing visible, not even a refusal.
    QVERIFY(platform::PrinterDialogScript::calls().isEmpty());
    QVERIFY(QDir(jobs.tmp.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
}

void tst_RebateCommands::clipboard_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("clipboardAfter");
    // Typed text comes last here so that most rows can leave it out, but it is streamed in the
    // place its column was declared. Qt Test matches values to columns by order, so the two must
    // be kept in step.
    const auto row = [](const char* name, const char* command, const char* route,
                        const char* target, const char* text, int selStart, int selLength,
                        const char* before, const char* textAfter, const char* after,
                        const char* typed = "") {
        QTest::newRow(name) << command << route << target << text << selStart << selLength << typed
                            << before << textAfter << after;
    };
    // Offsets count from 0: three characters from 0 in "Widget" are "Wid", which the copy puts on
    // the clipboard while the box keeps its text.
    row("copy a selection", "Copy", "keys", "box", "Widget", 0, 3, "old", "Widget", "Wid");
    // A copy with no selection empties the clipboard and does not leave "old" there.
    row("copy with nothing selected", "Copy", "menu", "box", "Widget", 6, 0, "old", "Widget", "");
    row("cut a selection", "Cut", "keys", "box", "Widget", 0, 3, "old", "get", "Wid");
    // With nothing selected no character goes, and the clipboard is empty.
    row("cut with nothing selected", "Cut", "frame", "box", "Widget", 2, 0, "old", "Widget", "");
    // A line break counts as one character. In "one\ntwo" three characters from offset 2 are "e",
    // the break and "t", so "on" and "wo" are joined.
    row("cut across lines", "Cut", "menu", "lines", "one\ntwo", 2, 3, "old", "onwo", "e\nt");
    // The box still has three characters selected but not the focus. The command must not reach
    // for them: the text stays, and the clipboard is emptied just as for an empty selection.
    row("copy on a button", "Copy", "keys", "button", "Widget", 0, 3, "old", "Widget", "");
    row("cut on a button", "Cut", "frame", "button", "Widget", 0, 3, "old", "Widget", "");
    row("copy on the Rejected box", "Copy", "menu", "Rejected", "Widget", 0, 3, "old", "Widget",
        "");
    row("cut on the Rejected box", "Cut", "keys", "Rejected", "Widget", 0, 3, "old", "Widget", "");
    // Pasted text replaces the selection: "Wid" gives way to "Gad", and "get" stays behind it.
    row("paste over a selection", "Paste", "keys", "box", "Widget", 0, 3, "Gad", "Gadget", "Gad");
    row("paste at the caret", "Paste", "menu", "box", "Widget", 6, 0, " blue", "Widget blue",
        " blue");
    // Pasting nothing still replaces the selection, so "Wid" goes and "get" is left.
    row("paste of an empty clipboard", "Paste", "frame", "box", "Widget", 0, 3, "", "get", "");
    // A box of one line takes the text up to the first line break only. The clipboard keeps both
    // lines.
    row("paste of lines into one line", "Paste", "keys", "box", "", 0, 0, "one\r\ntwo", "one",
        "one\r\ntwo");
    // Both "\r\n" and a lone "\r" end up as a single "\n" in a box of several lines.
    row("paste of lines into lines", "Paste", "menu", "lines", "", 0, 0, "one\r\ntwo\rthree",
        "one\ntwo\nthree", "one\r\ntwo\rthree");
    // With the focus on a control that takes no text, a paste changes neither the box nor the
    // clipboard.
    row("paste on a button", "Paste", "keys", "button", "Widget", 0, 3, "new", "Widget", "new");
    row("paste on the Rejected box", "Paste", "frame", "Rejected", "Widget", 0, 3, "new", "Widget",
        "new");
    // Undo has no menu item: Esc in a box runs it, and so does the command itself.
    row("undo of typing", "Undo", "keys", "box", "Widget", 0, 0, "old", "Widget", "old", "s");
    // Four typed characters go in a single undo, not one by one.
    row("undo of typing in lines", "Undo", "menu", "lines", "one", 0, 0, "old", "one", "old",
        " two");
    // The text was set by code, which is no edit to take back, so "Widget" stays and the record is
    // not marked changed.
    row("undo with nothing to undo", "Undo", "keys", "box", "Widget", 0, 0, "old", "Widget", "old");
    // The typed "s" stays, since the box has an edit to undo but not the focus.
    row("undo on a button", "Undo", "menu", "button", "Widget", 0, 0, "old", "Widgets", "old", "s");
    // The Rejected box keeps its state.
    row("undo on the Rejected box", "Undo", "menu", "Rejected", "Widget", 0, 0, "old", "Widgets",
        "old", "s");
}

// Cut, Copy and Paste by the Edit menu, its keys and the frame's buttons, and undo, on a box of
// one line, a box of several, a button and the Rejected box.
void tst_RebateCommands::clipboard()
{
    QFETCH(QString, command);
    QFETCH(QString, route);
    QFETCH(QString, target);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, typed);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);
    Commands f;
    frmRebate* form = f.record();
    // Product Name, Location Purchased.
    platform::TextBox* box = f.box(target == QLatin1String("lines") ? 15 : 14);
    box->SetText(text);
    if (!typed.isEmpty()) {
        // Typed at the end: an edit for the box's undo.
        box->SetFocus();
        // The caret is moved behind the last character so the typed text is appended, whatever
        // position the focus left it in.
        box->SetSelStart(int(text.size()));
        QTest::keyClicks(box->editor(), typed);
    }
    // Taken after the typing, because the change mark is judged against it. Undoing "Widgets" to
    // "Widget" counts as a change, while an undo that finds nothing leaves the text equal and the
    // record clean.
    const QString before = box->Text();
    // The set-up above must not count as a change, so the mark is cleared right before the
    // command.
    form->mbDirty = false;
    QApplication::clipboard()->setText(clipboardBefore);
    if (target == QLatin1String("button")) {
        form->ui.cmdCancel->setFocus();
    } else if (target == QLatin1String("Rejected")) {
        // A widget on a hidden tab cannot hold the focus, so the tab with the Rejected box is
        // brought up first.
        f.showFormTab(3);
        form->ui.chkFields[21]->setFocus();
    } else {
        box->SetFocus();
    }
    if (typed.isEmpty()) {
        // Start before length, because setting the start drops the selection. Typed rows skip both
        // and leave the caret where the typing ended.
        box->SetSelStart(selStart);
        box->SetSelLength(selLength);
    }

    if (command == QLatin1String("Undo")) {
        if (route == QLatin1String("keys"))
            press(Qt::Key_Escape);
        else
            form->mnuUndo_Click();
    } else if (route == QLatin1String("keys")) {
        press(command == QLatin1String("Cut")    ? Qt::Key_X
              : command == QLatin1String("Copy") ? Qt::Key_C
                                                 : Qt::Key_V,
              Qt::ControlModifier);
    } else if (route == QLatin1String("frame")) {
        clickFrameButton(qPrintable(command));
    } else {
        QAction* item = command == QLatin1String("Cut")    ? form->ui.mnuCut
                        : command == QLatin1String("Copy") ? form->ui.mnuCopy
                                                           : form->ui.mnuPaste;
        item->trigger();
    }
    QCOMPARE(box->Text(), textAfter);
    QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
    // The mark has to follow the text exactly: set when the command altered the box, clear when it
    // did not, even if the clipboard changed.
    QCOMPARE(form->mbDirty, textAfter != before);
    QVERIFY(!form->ui.chkFields[21]->isChecked());
    QCOMPARE(platform::MsgBoxScript::shown().size(), 0);
}

// Cut's removal is a Delete key the box gets, which its own undo takes back.
void tst_RebateCommands::cutPressesDelete()
{
    Commands f;
    frmRebate* form = f.record();
    platform::TextBox* box = f.box(14);
    box->SetText(QStringLiteral("Widget"));
    // With an empty undo buffer at the start, CanUndo() can be true later only because of the cut.
    box->EmptyUndoBuffer();
    QList<int> keys;
    QObject::connect(box, &platform::TextBox::KeyDown, box,
                     [&keys](int& keyCode, int) { keys << keyCode; });
    box->SetFocus();
    box->SetSelStart(0);
    box->SetSelLength(3);
    form->mnuCut_Click();
    // Exactly one key, and it is Delete: the cut takes the text out by the same path as a user
    // pressing that key, so handlers of KeyDown see it.
    QCOMPARE(keys, QList<int>{platform::vbKeyDelete});
    QCOMPARE(box->Text(), QStringLiteral("get"));
    QVERIFY(box->CanUndo());
    box->Undo();
    QCOMPARE(box->Text(), QStringLiteral("Widget"));
    // Nothing selected: no key.
    box->SetSelStart(0);
    form->mnuCut_Click();
    // The count is still 1, so the second cut sent no key. A Delete pressed without a selection
    // would have eaten the "W" behind the caret.
    QCOMPARE(keys.size(), 1);
    QCOMPARE(box->Text(), QStringLiteral("Widget"));
}

void tst_RebateCommands::pasteChecksTheBoxOnce_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::newRow("the check passes") << false;
    QTest::newRow("the check refuses") << true;
}

// The box is checked once, right after the paste; a refusal keeps the text and the focus.
void tst_RebateCommands::pasteChecksTheBoxOnce()
{
    QFETCH(bool, refuse);
    // Outlives the form, whose closing may check the box once more.
    QStringList seen;
    Commands f;
    f.record();
    platform::TextBox* box = f.box(14);
    QObject::connect(box, &platform::TextBox::Validate, box, [&seen, box, refuse](bool& cancel) {
        seen << box->Text();
        cancel = refuse;
    });
    box->SetText(QStringLiteral("Widget"));
    box->SetFocus();
    box->SetSelStart(0);
    box->SetSelLength(6);
    QApplication::clipboard()->setText(QStringLiteral("Gadget"));
    press(Qt::Key_V, Qt::ControlModifier);
    // One entry proves both points: the check ran a single time, and it saw "Gadget". Had it run
    // before the paste it would have seen "Widget".
    QCOMPARE(seen, QStringList{"Gadget"});
    QCOMPARE(box->Text(), QStringLiteral("Gadget"));
    QCOMPARE(focused(), box->editor());
}

void tst_RebateCommands::pasteRewritesOrRefuses_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("dueAfter");
    const auto row = [](const char* name, int index, const char* pasted, const char* textAfter,
                        const char* message, const char* dueAfter) {
        QTest::newRow(name) << index << pasted << textAfter << message << dueAfter;
    };
    // An amount is shown with a dollar sign and two decimals, so 12.5 becomes $12.50.
    row("an amount", 2, "12.5", "$12.50", "", "");
    // The thousands separator is accepted in the input but not shown: $1,234.5 turns into
    // $1234.50.
    row("an amount with a separator", 4, "$1,234.5", "$1234.50", "", "");
    // Refused text stays as it was pasted, so the user can correct it.
    row("no amount", 3, "1.2.3", "1.2.3", "Please enter a valid currency amount.", "");
    // A date sent is padded to two digits and also fills the date due, 56 days later: 27 days
    // bring 4 March to the end of the month, and 29 more reach 29 April. The other rows expect the
    // due box to stay empty.
    row("a date sent", 5, "3/4/2005", "03/04/2005", "", "4/29/2005");
    row("no date", 1, "soon", "soon", "Please enter a valid date.", "");
    // The same 12.5 that becomes an amount in a money box is left alone here, since the form
    // depends on the field and not on what the text looks like.
    row("a remark", 17, "12.5", "12.5", "", "");
}

// Ctrl+V checks the box at once: a date or an amount shows in its form, a refusal only speaks.
void tst_RebateCommands::pasteRewritesOrRefuses()
{
    QFETCH(int, index);
    QFETCH(QString, pasted);
    QFETCH(QString, textAfter);
    QFETCH(QString, message);
    QFETCH(QString, dueAfter);
    Commands f;
    f.record();
    // The boxes in the table lie on different tabs, so the tab is looked up from the field before
    // the box gets the focus.
    f.showFormTab(rebatefields::FieldOf(index)->panel + 1);
    f.box(index)->SetFocus();
    QApplication::clipboard()->setText(pasted);
    platform::MsgBoxScript::take();
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.box(index)->Text(), textAfter);
    QCOMPARE(f.box(9)->Text(), dueAfter);
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(shown[0].text, message);
    // The focus stays for accepted and refused text alike, so the rewriting is due to the paste
    // itself and not to leaving the box.
    QCOMPARE(focused(), f.box(index)->editor());
}

// Tab over the Rebate Info tab: each control's status text, the edit buttons keeping the box's.
void tst_RebateCommands::statusTextsByTab()
{
    Commands f;
    f.insertRebate(Key);
    frmRebate* form = f.record(Key);
    f.box(17)->SetText(QStringLiteral("changed")); // OK is enabled by the change
    f.showFormTab(2);
    f.box(20)->SetFocus();
    QCOMPARE(f.status(), QStringLiteral("Name of rebate offer..."));
    // The order is that of the Tab key, starting after the box focused above, so each step checks
    // both the next stop and its text. An edit button repeats the text of the box before it, while
    // Dial shows the plain ready text.
    const std::pair<QWidget*, const char*> steps[] = {
        {f.box(0)->editor(), "Address where rebate mailed..."},
        {f.box(13)->editor(), "Rebate contact phone number..."},
        {form->ui.cmdDial, "Ready..."},
        {f.box(7)->editor(), "Contact email address..."},
        {form->ui.cmdEditEmail, "Contact email address..."},
        {f.box(22)->editor(), "Rebate web site address..."},
        {form->ui.cmdEditWeb, "Rebate web site address..."},
        {f.box(4)->editor(), "Rebate amount due..."},
        {f.box(19)->editor(), "Expiration date of rebate offer..."},
        {f.box(17)->editor(), "Remarks for this rebate offer..."},
        {f.box(5)->editor(), "Date rebate was mailed..."},
        {f.box(6)->editor(), "Cost of mailing rebate..."},
        {f.box(9)->editor(), "Date rebate is due..."},
        {f.box(10)->editor(), "Date rebate was received..."},
        {f.box(8)->editor(), "Rebate amount received..."},
        {form->ui.cmdOK, "Save and close..."},
        {form->ui.cmdDelete, "Delete this record..."},
        {form->ui.cmdCancel, "Close without saving..."},
    };
    for (const auto& [control, text] : steps) {
        press(Qt::Key_Tab);
        QCOMPARE(focused(), control);
        QCOMPARE(f.status(), QString::fromLatin1(text));
    }
    // Another tab of the form: the Rejected box is reached from the box before it, to show that a
    // check box sets its status text just as the text boxes do.
    f.showFormTab(3);
    f.box(12)->SetFocus();
    press(Qt::Key_Tab);
    QCOMPARE(focused(), form->ui.chkFields[21]);
    QCOMPARE(f.status(), QStringLiteral("Rejection status..."));
}

// Space on the Rejected box ticks or unticks it, and either marks the record changed.
void tst_RebateCommands::rejectedBySpace()
{
    Commands f;
    // Starts out ticked so that the first press unticks it. The check for a clean form further
    // down also shows that loading a ticked box does not count as a change.
    f.insertRebate(Key, {{"Rejected", 1}});
    frmRebate* form = f.record(Key);
    f.showFormTab(3);
    form->ui.chkFields[21]->setFocus();
    QVERIFY(!form->mbDirty);
    press(Qt::Key_Space);
    QVERIFY(!form->ui.chkFields[21]->isChecked());
    QVERIFY(form->mbDirty);
    QVERIFY(form->ui.cmdOK->isEnabled() && form->ui.mnuSaveRecord->isEnabled());
    QVERIFY(frameBar().Buttons(QStringLiteral("Save")).Enabled());
    // Saving writes the unticked state as 0. The next press then goes the other way, from unticked
    // to ticked, without the focus being set again.
    form->mnuSaveRecord_Click();
    QCOMPARE(Commands::row(Key).value("Rejected").toInt(), 0);
    press(Qt::Key_Space);
    QVERIFY(form->ui.chkFields[21]->isChecked() && form->mbDirty);
}

void tst_RebateCommands::editButtonsOpenNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("link");
    // The number is the index of the link box that belongs to the button.
    QTest::newRow("e-mail") << "cmdEditEmail" << 7;
    QTest::newRow("web site") << "cmdEditWeb" << 22;
}

// The button puts the caret into its link box; the link is not opened.
void tst_RebateCommands::editButtonsOpenNothing()
{
    QFETCH(QString, button);
    QFETCH(int, link);
    Commands f;
    f.insertRebate(Key);
    frmRebate* form = f.record(Key);
    f.showFormTab(2);
    // The focus begins in a box that is neither link, so finding it in the link box afterwards is
    // the button's doing.
    f.box(20)->SetFocus();
    QTest::mouseClick(button == QLatin1String("cmdEditEmail") ? form->ui.cmdEditEmail
                                                              : form->ui.cmdEditWeb,
                      Qt::LeftButton);
    QCOMPARE(focused(), f.box(link)->editor());
    // A length of 0 means a bare caret, not a selection that the next key would overwrite. The
    // shell's record stays empty because the button is for editing the address and not for
    // following it.
    QCOMPARE(f.box(link)->SelLength(), 0);
    QVERIFY(platform::Shell::Recorded().isEmpty());
    QCOMPARE(f.box(link)->ForeColor(), QColor(0, 0, 255));
    // The box's own Tag holds its status text, so the line shows the box's text once the focus has
    // moved there from the button.
    QCOMPARE(f.status(), f.box(link)->property("Tag").toString());
    QVERIFY(!form->mbDirty);
}

void tst_RebateCommands::dial_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    // One digit anywhere is enough: "x1" opens the dialer, while "CALL ACME" is refused like an
    // empty box. Brackets, dashes and notes are handed on untouched.
    QTest::newRow("empty") << ""
                           << "Acme" << true;
    QTest::newRow("letters only") << "CALL ACME"
                                  << "Acme" << true;
    QTest::newRow("brackets, dashes and a note") << "(555) 123-4567 ext. 12"
                                                 << "Acme" << false;
    QTest::newRow("one digit, no name") << "x1"
                                        << "" << false;
}

// Dial refuses a number without a digit; else the dialer opens with the number as typed and the
// rebate's name, dialling nothing by itself, over the frame's record buttons.
void tst_RebateCommands::dial()
{
    QFETCH(QString, phone);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    Commands f;
    platform::Telephony::StartRecording();
    // Stops the recording on every way out, including the early returns that a failed check makes.
    // Declared after the fixture, it runs before the form is closed.
    const auto stop = qScopeGuard([] { platform::Telephony::StopRecording(); });
    frmRebate* form = f.record();
    f.showFormTab(2);
    f.box(13)->SetText(phone);
    f.box(20)->SetText(name);
    f.box(20)->SetFocus();
    QStringList seen;
    // The callback is set up only where the dialer is expected, since a refused number opens none.
    // It has to press Cancel itself so that the click on Dial can return.
    if (!refused)
        whenShown<frmAutoDial>(formnames::frmAutoDial, [&seen](frmAutoDial* dialer) {
            // Values are collected here and compared after the dialer has closed. A failed check
            // inside the callback would only leave the callback and not the test.
            seen << dialer->ui.txtNumber->Text() << dialer->ui.txtName->text()
                 << (dialer->ui.txtName->isVisible() ? "name shown" : "name hidden")
                 << (dialer->ui.lblName->isVisible() ? "label shown" : "label hidden")
                 << (frameBar().Buttons(QStringLiteral("Save")).Visible() ? "record buttons"
                                                                          : "no record buttons");
            dialer->ui.cmdCancel->click();
        });
    platform::MsgBoxScript::take();
    QTest::mouseClick(form->ui.cmdDial, Qt::LeftButton);
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QVERIFY(platform::Telephony::Recorded().isEmpty());
    QVERIFY(!platform::Forms::Find(formnames::frmAutoDial));
    if (refused) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text,
                 QStringLiteral("Please enter a valid number before attempting to dial."));
        QCOMPARE(shown[0].style, 64);
        QCOMPARE(shown[0].title, QStringLiteral("Invalid Telephone Number"));
        // After a refusal the focus is put into the phone box, where the number has to be
        // corrected, and not left on the button or in the name box.
        QCOMPARE(focused(), f.box(13)->editor());
        return;
    }
    QVERIFY(shown.isEmpty());
    const QString visible = name.isEmpty() ? QStringLiteral("hidden") : QStringLiteral("shown");
    // An empty name hides both the name and its label. For "x1" the list is therefore the number,
    // an empty text, "name hidden", "label hidden" and "record buttons".
    QCOMPARE(seen,
             QStringList({phone, name, "name " + visible, "label " + visible, "record buttons"}));
}

void tst_RebateCommands::calculatorTypesIntoTheFocusedMoneyBox_data()
{
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("moneyAfter");
    QTest::addColumn<QString>("remarksAfter");
    // The result replaces the old $5.00 and stays as typed: the box keeps the focus, so it has not
    // been rewritten to $12.50.
    QTest::newRow("a money box") << 4 << "12.5"
                                 << "seen";
    QTest::newRow("the remarks") << 17 << "$5.00"
                                 << "seen";
}

// The frame's Calc over the record form: OK types into the money box that had the focus, and
// into no other box.
void tst_RebateCommands::calculatorTypesIntoTheFocusedMoneyBox()
{
    QFETCH(int, focus);
    QFETCH(QString, moneyAfter);
    QFETCH(QString, remarksAfter);
    Commands f;
    f.record();
    f.showFormTab(2);
    f.box(4)->SetText(QStringLiteral("$5.00"));
    f.box(17)->SetText(QStringLiteral("seen"));
    f.box(focus)->SetFocus();
    // Registered before the button is pressed, because the calculator is open only within that
    // call. The digits are sent to its OK button and still count as input, so no display has to be
    // focused first.
    whenShown<frmCalculator>(formnames::frmCalculator, [](frmCalculator* calc) {
        QTest::keyClicks(calc->ui.cmdOK, QStringLiteral("12.5"));
        QTest::mouseClick(calc->ui.cmdOK, Qt::LeftButton);
    });
    clickFrameButton("Calc");
    QVERIFY(!platform::Forms::Find(formnames::frmCalculator));
    QCOMPARE(f.box(4)->Text(), moneyAfter);
    QCOMPARE(f.box(17)->Text(), remarksAfter);
    // The focus must return to the box it came from, for the remarks as well, where the result is
    // dropped.
    QCOMPARE(focused(), f.box(focus)->editor());
    QVERIFY(frameBar().Buttons(QStringLiteral("Save")).Visible());
}

void tst_RebateCommands::calendarWritesIntoTheDateBox_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// The calendar's OK writes the date into the box it was given, which marks the record changed.
void tst_RebateCommands::calendarWritesIntoTheDateBox()
{
    QFETCH(bool, ok);
    Commands f;
    frmRebate* form = f.record();
    f.showFormTab(2);
    // The end of January is chosen on purpose: one month on there is no 31 February, so the
    // calendar has to fall back to the 28th in 2005.
    f.box(5)->SetText(QStringLiteral("01/31/2005"));
    form->mbDirty = false;
    f.box(5)->SetFocus();
    // The calendar takes its starting date and its target from these two globals, so both have to
    // be set before it is shown.
    modMain::gstrCalendarDate = f.box(5)->Text();
    modMain::gobjCalendarTarget = f.box(5);
    whenShown<frmCalendar>(formnames::frmCalendar, [ok](frmCalendar* calendar) {
        QTest::mouseClick(calendar->ui.cmdMonthForward, Qt::LeftButton);
        QTest::mouseClick(ok ? calendar->ui.cmdOK : calendar->ui.cmdCancel, Qt::LeftButton);
    });
    // Shown modally, so the call comes back only after the callback has pressed OK or Cancel. The
    // checks below see the finished result.
    platform::Forms::Get(formnames::frmCalendar)->Show(platform::vbModal);
    QVERIFY(!platform::Forms::Find(formnames::frmCalendar));
    QCOMPARE(f.box(5)->Text(), ok ? QStringLiteral("02/28/2005") : QStringLiteral("01/31/2005"));
    // The box gets the padded date, 02/28/2005, while the global holds it as 2/28/2005. Cancel
    // leaves the box alone but empties the global, which tells the caller that nothing was picked.
    QCOMPARE(modMain::gstrCalendarDate, ok ? QStringLiteral("2/28/2005") : QString());
    QCOMPARE(form->mbDirty, ok);
    // The target is a global that points into this test's form, so it is let go before the form is
    // destroyed.
    modMain::gobjCalendarTarget.clear();
}

// Builds a main() with a QApplication, which the widgets need, and runs the slots. The moc output
// is included below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_RebateCommands)
#include "tst_rebatecommands.moc"
