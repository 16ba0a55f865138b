// The switchboard's lists, tabs, command states, life cycle, toolbar and Statistics page.
#include "core/addresses.h"
#include "core/formnames.h"
#include "platform/errors.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "switchboardfixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QTreeView>

using platform::ListView;
using Fields = QMap<QString, QVariant>;

// Drives a real switchboard form over a private test database and checks what the user would see.
// A test typically builds a SwitchboardFixture, inserts rows and saves settings, and only then
// opens the board, because loading the board reads both. Slots ending in _data supply the table
// that the slot of the same name runs through once per row. State is shared through the modMain
// globals, the stored settings, the status line and the scripted message boxes, so answers are
// queued before a call that asks and earlier messages are drained before a call that is counted.
// Calling settle() lets the board's deferred timer tick happen before the test goes on.
class tst_Switchboard : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the private directory is in place before
    // any fixture is built.
    void initTestCase() { testsupport::UsePrivateRuntimeDir(); }
    void statusRule_data();
    void statusRule();
    void itemTextsAndDateColumn_data();
    void itemTextsAndDateColumn();
    void updateIconsFollowsTheSave_data();
    void updateIconsFollowsTheSave();
    void updateIconsOfDeletedRow();
    void unknownKeysChangeNothing();
    void failedUpdateRestoresPointerAndStatus();
    void failedReloadKeepsTheLists();
    void startTab_data();
    void startTab();
    void settingsRestoredAndWritten();
    void minimisedKeepsStoredPlace();
    void hostilePlacesReadAsDefaults_data();
    void hostilePlacesReadAsDefaults();
    void exitQuestion();
    void sessionEndAsksNothing();
    void statisticsFigures();
    void statisticsOfNothing();
    void statisticsPastTrillions_data();
    void statisticsPastTrillions();
    void commandStatesByTab();
    void ctrlTabWraps();
    void deferredTickPressesViewButton();
    void deferredTickOnTheStatisticsTab();
    void reportFilesDeletedAtUnload();
    void partnerPageOncePerClick();
    void focusAfterTabChange();
    void noMinimiseButton();
    void viewButtonsByAccessibleAction_data();
    void viewButtonsByAccessibleAction();
    void statisticsPanelBorderAllRound();
    void everyControlHasAnAccessibleName();
};

// Each status lands in its own list and in All (the rule itself is tested in tests/core).
void tst_Switchboard::statusRule_data()
{
    QTest::addColumn<Fields>("row");
    QTest::addColumn<QString>("list");
    // The expectations need the board's idea of today to lie between these two dates. The overdue
    // and pending rows differ only in DateDue, so that comparison alone decides between them.
    const QVariant past("2026-12-17"), future("2027-01-30");
    QTest::newRow("unsent") << Fields{} << "lvUnsent";
    // Deleted outranks every other field: with 5.0 received this row would otherwise be paid. The
    // empty list name means that it appears nowhere, not even in All.
    QTest::newRow("deleted") << Fields{{"Deleted", 1}, {"AmountReceived", 5.0}} << "";
    QTest::newRow("paid") << Fields{{"AmountReceived", 5.0}} << "lvPaid";
    QTest::newRow("rejected") << Fields{{"Rejected", 1}} << "lvRejected";
    QTest::newRow("follow-up") << Fields{{"FollowupDate", past}} << "lvFollowup";
    QTest::newRow("overdue") << Fields{{"DateDue", past}, {"DateSent", past}} << "lvOverdue";
    QTest::newRow("pending") << Fields{{"DateDue", future}, {"DateSent", past}} << "lvPending";
}

void tst_Switchboard::statusRule()
{
    QFETCH(Fields, row);
    QFETCH(QString, list);
    SwitchboardFixture f;
    f.insert("20261201120000", row);
    frmSwitchboard* board = f.open();
    // All six status lists are checked, not just the expected one, so a row that lands in two
    // lists fails too.
    for (ListView* l : {board->ui.lvUnsent, board->ui.lvPending, board->ui.lvOverdue,
                        board->ui.lvPaid, board->ui.lvFollowup, board->ui.lvRejected}) {
        const QStringList keys = SwitchboardFixture::keysOf(l);
        // The match relies on each list's object name being its member name. An empty expected
        // name equals none of them, so a deleted row must give 0 in all six.
        QCOMPARE(keys.size(), l->objectName() == list ? 1 : 0);
    }
    QCOMPARE(board->ui.lvAll->ListItems().Count(), list.isEmpty() ? 0 : 1);
}

void tst_Switchboard::itemTextsAndDateColumn_data()
{
    QTest::addColumn<Fields>("row");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("date");
    // The two placeholders differ in case: the item text starts with "No date", while the date
    // column reads "No Date".
    QTest::newRow("no date sent") << Fields{{"RebateName", "Widget"}} << "lvUnsent"
                                  << "No date: Widget"
                                  << "No Date";
    // A missing name leaves the text ending in the colon and a space. The text shows the date as
    // 3/4/2026, while the column keeps the stored form 2026-03-04.
    QTest::newRow("null name") << Fields{{"DateSent", "2026-03-04"}} << "lvPending"
                               << "3/4/2026: "
                               << "2026-03-04";
    // The text begins with the date sent, whatever the status. The date column follows the status
    // instead, so here it takes DateDue.
    QTest::newRow("overdue shows due")
        << Fields{{"RebateName", "A"}, {"DateSent", "2026-01-05"}, {"DateDue", "2026-02-01"}}
        << "lvOverdue"
        << "1/5/2026: A"
        << "2026-02-01";
    QTest::newRow("paid shows received")
        << Fields{{"RebateName", "B"}, {"AmountReceived", 10.0}, {"DateReceived", "2026-05-06"}}
        << "lvPaid"
        << "No date: B"
        << "2026-05-06";
    // Without DateReceived the column stays at "No Date". It does not fall back to DateSent,
    // although the item text uses that date.
    QTest::newRow("paid without date")
        << Fields{{"RebateName", "B"}, {"AmountReceived", 10.0}, {"DateSent", "2026-05-06"}}
        << "lvPaid"
        << "5/6/2026: B"
        << "No Date";
    QTest::newRow("follow-up shows its date")
        << Fields{{"RebateName", "C"}, {"FollowupDate", "2026-07-08"}} << "lvFollowup"
        << "No date: C"
        << "2026-07-08";
    QTest::newRow("rejected shows sent")
        << Fields{{"RebateName", "D"}, {"Rejected", 1}, {"DateSent", "2026-09-10"}} << "lvRejected"
        << "9/10/2026: D"
        << "2026-09-10";
}

void tst_Switchboard::itemTextsAndDateColumn()
{
    QFETCH(Fields, row);
    QFETCH(QString, list);
    QFETCH(QString, text);
    QFETCH(QString, date);
    SwitchboardFixture f;
    // QFETCH gives the test its own copy of the row, so the product name can be added here once
    // instead of in each table row.
    row.insert("ProductName", "Gadget");
    f.insert("20261201120000", row);
    frmSwitchboard* board = f.open();
    auto* own = board->findChild<ListView*>(list);
    // The item must read the same in both places, so in All too the third column holds the date
    // that belongs to the status, although its header says "Date Sent".
    for (ListView* l : {own, board->ui.lvAll}) {
        QCOMPARE(l->ListItems().Count(), 1);
        const platform::ListItem* item = l->ListItems().Item(1);
        QCOMPARE(item->Text(), text);
        QCOMPARE(item->SubItems(1), QString("Gadget"));
        QCOMPARE(item->SubItems(2), date);
        // The last subitem carries the record's key. SubItems(3) lies in the fourth column, the
        // one given width 0 below, so the key is present but not seen.
        QCOMPARE(item->SubItems(3), QString("20261201120000"));
    }
    QCOMPARE(board->ui.lvAll->ColumnHeaders().Item(3)->Text(), QString("Date Sent"));
    QCOMPARE(board->ui.lvAll->ColumnHeaders().Item(4)->Width(), 0);
}

void tst_Switchboard::updateIconsFollowsTheSave_data()
{
    // The first column is the tab shown before the save, the second the tab expected after it. All
    // is the one tab that stays, since it still holds the record; from the others the board moves
    // to the record's new list.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("tabAfter");
    QTest::newRow("own list") << "Pending"
                              << "Paid";
    QTest::newRow("all") << "All"
                         << "All";
    QTest::newRow("new") << "New"
                         << "Paid";
    QTest::newRow("statistics") << "Statistics"
                                << "Paid";
    QTest::newRow("another status") << "Unsent"
                                    << "Paid";
}

void tst_Switchboard::updateIconsFollowsTheSave()
{
    QFETCH(QString, tab);
    QFETCH(QString, tabAfter);
    SwitchboardFixture f;
    // The first record is the one that moves. The second stays behind in Pending, and the third is
    // already in Paid so that an old selection there can be seen to go.
    f.insert("20261201120000", {{"RebateName", "Moving"}, {"DateSent", "2026-12-01"}});
    f.insert("20261201120001", {{"RebateName", "Other"}, {"DateSent", "2026-12-02"}});
    f.insert("20261201120002", {{"RebateName", "Paid"}, {"AmountReceived", 1.0}});
    frmSwitchboard* board = f.open();
    // The deferred tick is finished first, so it cannot fall between the tab change and the
    // update.
    f.settle();
    board->ui.tbsSwitch->Item(tab)->SetSelected(true);
    // Everything is selected beforehand, so the checks on the selection below can tell a new
    // selection from one left over.
    for (ListView* l : {board->ui.lvAll, board->ui.lvPending, board->ui.lvPaid})
        l->SelectAll();

    // The save goes straight to the database, so the board's lists are out of date until
    // UpdateIcons is called with the key.
    modMain::gdbMain->Execute("UPDATE Rebates SET AmountReceived = 5 WHERE RebateID = ?",
                              {QString("20261201120000")});
    board->UpdateIcons("20261201120000");

    QCOMPARE(f.selectedTab(), tabAfter);
    QVERIFY(!SwitchboardFixture::keysOf(board->ui.lvPending).contains("20261201120000"));
    QVERIFY(SwitchboardFixture::keysOf(board->ui.lvPaid).contains("20261201120000"));
    // A count of exactly 1 shows that the old item in All was replaced; adding without removing
    // would give 2.
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvAll).count("20261201120000"), 1);
    ListView* shown = board->GetCurrentLV();
    QVERIFY(SwitchboardFixture::selectedKeysOf(shown).contains("20261201120000"));
    // In Paid the old selection, 20261201120002, must be gone and the moved record alone selected.
    // For All the test asks only that the moved record is among those selected.
    if (shown == board->ui.lvPaid)
        QCOMPARE(SwitchboardFixture::selectedKeysOf(shown), QStringList{"20261201120000"});
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
}

void tst_Switchboard::updateIconsOfDeletedRow()
{
    SwitchboardFixture f;
    f.insert("20261201120000", {{"RebateName", "Gone"}, {"DateSent", "2026-12-01"}});
    f.insert("20261201120001", {{"RebateName", "Stays"}, {"DateSent", "2026-12-02"}});
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("All")->SetSelected(true);
    board->ui.lvAll->SelectAll();
    board->ui.lvPending->SelectAll();
    // The row stays in the table with its flag set, so UpdateIcons can take the old item out but
    // has no list to put it in.
    modMain::gdbMain->Execute("UPDATE Rebates SET Deleted = 1 WHERE RebateID = ?",
                              {QString("20261201120000")});
    board->UpdateIcons("20261201120000");
    QCOMPARE(f.selectedTab(), QString("All"));
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvAll), QStringList{"20261201120001"});
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvPending), QStringList{"20261201120001"});
    // The surviving record was selected too, so an empty result means that the whole selection was
    // cleared, not just the removed item's part of it.
    QVERIFY(SwitchboardFixture::selectedKeysOf(board->ui.lvAll).isEmpty());

    // A second update for a key that is in no list any more must also pass quietly. It clears the
    // selection in Pending and, with no new list to go to, leaves the New tab showing.
    board->ui.tbsSwitch->Item("New")->SetSelected(true);
    board->ui.lvPending->SelectAll();
    board->UpdateIcons("20261201120000");
    QCOMPARE(f.selectedTab(), QString("New"));
    QVERIFY(SwitchboardFixture::selectedKeysOf(board->ui.lvPending).isEmpty());
}

void tst_Switchboard::unknownKeysChangeNothing()
{
    SwitchboardFixture f;
    f.insert("20261201120000", {{"RebateName", "Only"}});
    frmSwitchboard* board = f.open();
    // Neither call may fail or touch the existing record: deleting finds no item with this key,
    // and adding finds no row.
    board->DeleteIcons("19990101000000");
    board->AddIcons("19990101000000");
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvUnsent), QStringList{"20261201120000"});
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvAll), QStringList{"20261201120000"});
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
    // A key with quotes is a value like any other.
    board->AddIcons("x' OR '1'='1");
    QCOMPARE(board->ui.lvAll->ListItems().Count(), 1);
}

void tst_Switchboard::failedUpdateRestoresPointerAndStatus()
{
    SwitchboardFixture f;
    f.insert("20261201120000", {{"RebateName", "Only"}});
    frmSwitchboard* board = f.open();
    // Closing the connection makes the query inside UpdateIcons fail. The error reaches the caller
    // as an exception, so the pointer and status text have to be restored on the way out, not only
    // after success.
    modMain::gdbMain->Close();
    QVERIFY_THROWS_EXCEPTION(platform::Error, board->UpdateIcons("20261201120000"));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
}

void tst_Switchboard::failedReloadKeepsTheLists()
{
    SwitchboardFixture f;
    f.insert("20261201120000", {{"RebateName", "One"}});
    f.insert("20261202120000", {{"RebateName", "Two"}, {"DateSent", "2026-12-02"}});
    frmSwitchboard* board = f.open();
    const QStringList all = SwitchboardFixture::keysOf(board->ui.lvAll);
    QCOMPARE(all.size(), 2);
    QStringList texts;
    // The sink collects each status text in order, which lets the test see the passing texts and
    // not just the last one.
    platform::StatusLine::SetSink([&](const QString& text) { texts << text; });
    // Drains messages shown earlier, so that the count after the reload covers the reload alone.
    platform::MsgBoxScript::take();
    {
        // Another program writes to the file while the user presses F5.
        testsupport::ExclusiveLock lock(f.app.database());
        // Unlike UpdateIcons, the menu handler lets no exception out: the failure becomes one
        // message box. The lock ends with this block, so the database can be written again below.
        board->mnuRefresh_Click();
    }
    const auto shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).title, QString("Pennivox Error"));
    QVERIFY(shown.at(0).text.startsWith("database is locked\r\n"));
    QCOMPARE(texts, QStringList({"Loading records...", "Error loading records...", "Ready..."}));
    // The same keys in the same order must survive, so a failed reload may not leave the lists
    // emptied or half filled.
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvAll), all);
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvUnsent), QStringList{"20261201120000"});
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvPending), QStringList{"20261202120000"});
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);

    // Once the file is free, the next reload reads it again.
    f.insert("20261203120000", {{"RebateName", "Three"}});
    board->mnuRefresh_Click();
    QCOMPARE(board->ui.lvAll->ListItems().Count(), 3);
    // The count and the integrity check look at the database itself, to show that the failed read
    // did no harm to the stored records.
    QCOMPARE(testsupport::RebateCount(f.app.database()), 3);
    QCOMPARE(testsupport::IntegrityCheck(f.app.database()), QString("ok"));
}

void tst_Switchboard::startTab_data()
{
    // An empty alarm text means that the setting is not written at all, which is different from
    // writing an empty value. The second row shows that a missing setting counts as on.
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<bool>("overdue");
    QTest::addColumn<QString>("tab");
    QTest::newRow("alarm on, overdue") << "1" << true << "Overdue";
    QTest::newRow("alarm missing, overdue") << "" << true << "Overdue";
    QTest::newRow("alarm off") << "0" << true << "New";
    QTest::newRow("none overdue") << "1" << false << "New";
}

void tst_Switchboard::startTab()
{
    QFETCH(QString, alarm);
    QFETCH(bool, overdue);
    QFETCH(QString, tab);
    SwitchboardFixture f;
    if (!alarm.isEmpty())
        platform::SaveSetting("Pennivox", "Options", "chkAlarm", alarm);
    // Only DateDue is set. A row that was never sent still counts as overdue once that date has
    // passed.
    f.insert("20261201120000", {{"DateDue", overdue ? "2026-12-01" : "2027-01-01"}});
    f.open();
    QCOMPARE(f.selectedTab(), tab);
    // Index 0 is the panel behind New and index 3 the one behind Overdue. The panel is checked as
    // well as the tab, because selecting a tab must also bring its panel into view.
    QVERIFY(f.board->ui.picLVBack[tab == "New" ? 0 : 3]->isVisibleTo(f.board));
}

void tst_Switchboard::settingsRestoredAndWritten()
{
    SwitchboardFixture f;
    platform::SaveSetting("Pennivox", "Settings", "SwitchboardLeft", "150");
    platform::SaveSetting("Pennivox", "Settings", "SwitchboardTop", "300");
    // The stored 7000 by 4000 lies below the smallest size the board accepts, so it opens at 8000
    // by 5000, as the checks below expect.
    platform::SaveSetting("Pennivox", "Settings", "SwitchboardWidth", "7000");
    platform::SaveSetting("Pennivox", "Settings", "SwitchboardHeight", "4000");
    platform::SaveSetting("Pennivox", "Settings", "All", "3");
    // Text that is no number must read as view 0, and the valid value stored for All must not be
    // affected by it.
    platform::SaveSetting("Pennivox", "Settings", "Paid", "banana");
    frmSwitchboard* board = f.open();
    QCOMPARE(board->Left(), 150);
    QCOMPARE(board->Top(), 300);
    // Sizes land on whole pixels, as the screen has them.
    const auto onScreen = [](int twips) {
        // The trip to pixels and back drops the part of a pixel. At 15 twips to the pixel, 8000
        // becomes 533 pixels and then 7995 twips, so comparing with a plain 8000 would fail.
        return platform::PixelsToTwips(platform::TwipsToPixels(twips));
    };
    QCOMPARE(board->Width(), onScreen(8000));
    QCOMPARE(board->Height(), onScreen(5000));
    QCOMPARE(board->ui.lvAll->View(), 3);
    QCOMPARE(board->ui.lvPaid->View(), 0);
    QCOMPARE(board->ui.lvNew->View(), 0);

    board->ui.lvUnsent->SetView(2);
    // Unload asks whether to exit, so the answer has to be queued before the call.
    platform::MsgBoxScript::start({platform::vbYes});
    QVERIFY(board->Unload());
    const auto stored = [](const char* key) {
        return platform::GetSetting("Pennivox", "Settings", key);
    };
    QCOMPARE(stored("SwitchboardLeft"), QString("150"));
    QCOMPARE(stored("SwitchboardWidth"), QString::number(onScreen(8000)));
    QCOMPARE(stored("SwitchboardHeight"), QString::number(onScreen(5000)));
    QCOMPARE(stored("Unsent"), QString("2"));
    QCOMPARE(stored("All"), QString("3"));
    // The view in use is written back, so the unreadable text is replaced by "0".
    QCOMPARE(stored("Paid"), QString("0"));
}

void tst_Switchboard::minimisedKeepsStoredPlace()
{
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    // Stored after the board has loaded, so the board itself never took this value. If Unload
    // wrote the place of the minimised window, 777 would be overwritten.
    platform::SaveSetting("Pennivox", "Settings", "SwitchboardLeft", "777");
    board->SetWindowState(platform::vbMinimized);
    board->ui.lvAll->SetView(1);
    platform::MsgBoxScript::start({platform::vbYes});
    QVERIFY(board->Unload());
    QCOMPARE(platform::GetSetting("Pennivox", "Settings", "SwitchboardLeft"), QString("777"));
    // Only the place is left alone when minimised; the views of the lists are still saved.
    QCOMPARE(platform::GetSetting("Pennivox", "Settings", "All"), QString("1"));
}

void tst_Switchboard::hostilePlacesReadAsDefaults_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("centred");
    // The last column tells which outcome to expect: true for the default place and size, false
    // when the size is kept and only the position is corrected.
    QTest::newRow("not a number") << "nan"
                                  << "nan" << true;
    QTest::newRow("infinite") << "-inf"
                              << "inf" << true;
    // A finite number as a double, but far outside what an int can hold, so it has to be checked
    // before it is converted.
    QTest::newRow("far below the range") << "-1e300"
                                         << "-1e300" << true;
    QTest::newRow("past the range") << "99999999999"
                                    << "99999999999" << true;
    // Finite and in range, but the window would lie wholly outside the frame.
    QTest::newRow("off the frame") << "400000"
                                   << "9000" << false;
    QTest::newRow("off the frame before it") << "-400000"
                                             << "9000" << false;
}

void tst_Switchboard::hostilePlacesReadAsDefaults()
{
    QFETCH(QString, place);
    QFETCH(QString, size);
    QFETCH(bool, centred);
    SwitchboardFixture f;
    for (const char* key : {"SwitchboardLeft", "SwitchboardTop"})
        platform::SaveSetting("Pennivox", "Settings", key, place);
    for (const char* key : {"SwitchboardWidth", "SwitchboardHeight"})
        platform::SaveSetting("Pennivox", "Settings", key, size);
    // The same bad text is also stored as a view number. Even 400000, which is a proper number, is
    // no view and must read as 0.
    for (const char* key : {"All", "Paid"})
        platform::SaveSetting("Pennivox", "Settings", key, place);
    frmSwitchboard* board = f.open();
    const int clientWidth = modMain::gfrmMDI->ScaleWidth();
    const int clientHeight = modMain::gfrmMDI->ScaleHeight();
    const auto onScreen = [](int twips) {
        return platform::PixelsToTwips(platform::TwipsToPixels(twips));
    };
    if (centred) {
        // The position is centred for a window of 7950 by 6330, while the default size is 8000 by
        // 6500, so the two pairs must not be merged. A client width of 12000 gives (12000 - 7950)
        // / 2 = 2025. A half is rounded to the even number: a width of 12003 gives 2026.5 and so
        // 2026.
        QCOMPARE(board->Left(), onScreen(int(std::nearbyint((clientWidth - 7950) / 2.0))));
        QCOMPARE(board->Top(), onScreen(int(std::nearbyint((clientHeight - 6330) / 2.0))));
        QCOMPARE(board->Width(), onScreen(8000));
        QCOMPARE(board->Height(), onScreen(6500));
    } else {
        QCOMPARE(board->Width(), onScreen(9000));
        // The exact position is left open. What counts is that the top left corner lies inside the
        // frame's client area, so the window can be reached.
        QVERIFY(board->Left() >= 0 && board->Left() < clientWidth);
        QVERIFY(board->Top() >= 0 && board->Top() < clientHeight);
    }
    QCOMPARE(board->ui.lvAll->View(), 0);
    QCOMPARE(board->ui.lvPaid->View(), 0);

    // What is saved back reads as the same place at the next start.
    const QRect shown(board->Left(), board->Top(), board->Width(), board->Height());
    platform::MsgBoxScript::start({platform::vbYes});
    QVERIFY(board->Unload());
    const auto stored = [](const char* key) {
        bool ok = false;
        // Text that is no whole number gives -1, which cannot equal the width or height of a
        // window, so a bad value written back is noticed.
        const int v = platform::GetSetting("Pennivox", "Settings", key).toInt(&ok);
        return ok ? v : -1;
    };
    QCOMPARE(QRect(stored("SwitchboardLeft"), stored("SwitchboardTop"), stored("SwitchboardWidth"),
                   stored("SwitchboardHeight")),
             shown);
}

void tst_Switchboard::exitQuestion()
{
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    auto* frame = frmMDI::Instance();
    platform::MsgBoxScript::start({platform::vbNo});
    // Answering No must leave everything running: Unload returns false, the form is still
    // registered, the error log object still exists and the frame's timer has not been started.
    QVERIFY(!board->Unload(platform::vbFormControlMenu));
    const auto asked = platform::MsgBoxScript::take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).text, QString("Do you really want to exit the application?"));
    // 36 is 32 for the question icon plus 4 for the Yes and No buttons.
    QCOMPARE(asked.at(0).style, 36);
    QCOMPARE(asked.at(0).title, QString("Exiting Pennivox"));
    QVERIFY(platform::Forms::Find(formnames::frmSwitchboard));
    QVERIFY(modMain::gobjLogErr);
    QVERIFY(!frame->ui.MDITimer.enabled());

    platform::MsgBoxScript::start({platform::vbYes});
    // After Yes the order of the checks follows the shutdown: the form is gone, the error log
    // object is released, and the frame's timer is running to carry on the exit.
    QVERIFY(board->Unload(platform::vbFormControlMenu));
    QVERIFY(!platform::Forms::Find(formnames::frmSwitchboard));
    QVERIFY(!modMain::gobjLogErr);
    QVERIFY(frame->ui.MDITimer.enabled());
}

void tst_Switchboard::sessionEndAsksNothing()
{
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    auto* frame = frmMDI::Instance();
    // Drains earlier messages, so an empty list after Unload proves that no question was asked.
    platform::MsgBoxScript::take();
    QVERIFY(board->Unload(platform::vbAppWindows));
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    QVERIFY(!modMain::gobjLogErr);
    // This is the difference from an exit confirmed by the user: the log object is released here
    // as well, but the frame's timer stays off.
    QVERIFY(!frame->ui.MDITimer.enabled());
}

void tst_Switchboard::statisticsFigures()
{
    SwitchboardFixture f;
    // Worked by hand over the rows not deleted:
    f.insert("20260101000001", {{"PurchasePrice", 100.0},
                                {"CouponAmount", 5.0},
                                {"PostagePrice", 0.5},
                                {"RebateAmount", 20.0},
                                {"AmountReceived", 20.0},
                                {"FollowupPostage", 0.37}});
    // Received is stored as 0 here and left out in the third and fourth rows. The pending and
    // outstanding figures depend on that difference: only a stored 0 counts.
    f.insert("20260101000002", {{"PurchasePrice", 50.0},
                                {"PostagePrice", 0.5},
                                {"RebateAmount", 10.0},
                                {"AmountReceived", 0.0}});
    f.insert("20260101000003", {{"PurchasePrice", 25.0}, {"RebateAmount", 15.0}, {"Rejected", 1}});
    // The negative price lowers the amount spent, and the rebate of 7 shows up in no figure, since
    // nothing at all is stored as received.
    f.insert("20260101000004", {{"PurchasePrice", -10.0}, {"RebateAmount", 7.0}});
    f.insert("20260101000005", {{"PurchasePrice", 999.0}, {"RebateAmount", 99.0}, {"Deleted", 1}});
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Statistics")->SetSelected(true);
    // The position in this list is the index of the label, so the order must match lblStatFigures.
    // No row has a FollowupDate; the single follow-up comes from the first row's FollowupPostage.
    const QStringList expected = {
        "$165.00", // 0 spent: 100 + 50 + 25 - 10
        "$5.00",   // 1 coupons
        "$1.00",   // 2 postage
        "$0.37",   // 3 follow-up postage
        "$20.00",  // 4 received
        "4",       // 5 purchases
        "1",       // 6 payments received
        "1",       // 7 pending: not rejected, nothing received (a Null counts nowhere)
        "1",       // 8 follow-ups
        "1",       // 9 rejections
        "$15.00",  // 10 rejected
        "$10.00",  // 11 outstanding: received exactly 0
        "$166.37", // 12 = 0 + 2 + 3
        "$30.00",  // 13 = 4 + 11
        "$35.00",  // 14 = 1 + 13
    };
    for (int i = 0; i < 15; ++i)
        QCOMPARE(board->ui.lblStatFigures[i]->text(), expected.at(i));
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));

    modMain::gdbMain->Execute("UPDATE Rebates SET PurchasePrice = -200 WHERE RebateID = ?",
                              {QString("20260101000001")});
    // Selecting the tab that is already shown works the figures out again. Spent becomes -200 + 50
    // + 25 - 10 = -135, and with 1.00 and 0.37 postage the total is -133.63; negative amounts are
    // shown in brackets.
    board->ui.tbsSwitch->Item("Statistics")->SetSelected(true);
    QCOMPARE(board->ui.lblStatFigures[0]->text(), QString("($135.00)"));
    QCOMPARE(board->ui.lblStatFigures[12]->text(), QString("($133.63)"));
}

void tst_Switchboard::statisticsOfNothing()
{
    SwitchboardFixture f;
    f.insert("20260101000001", {{"PurchasePrice", 50.0}, {"Deleted", 1}});
    frmSwitchboard* board = f.open();
    // The labels keep their design-time text until the Statistics tab is first selected, so
    // opening the board does not compute the figures.
    QCOMPARE(board->ui.lblStatFigures[0]->text(), QString("Label1"));
    board->ui.tbsSwitch->Item("Statistics")->SetSelected(true);
    // With no row to add up, the sums must still show zero instead of a blank. Labels 5 to 9 are
    // counts and have no currency sign.
    for (int i = 0; i < 15; ++i)
        QCOMPARE(board->ui.lblStatFigures[i]->text(),
                 i >= 5 && i <= 9 ? QString("0") : QString("$0.00"));
}

void tst_Switchboard::statisticsPastTrillions_data()
{
    QTest::addColumn<double>("postage");
    QTest::addColumn<QString>("expenditures");
    // The fifty cents must survive next to 500 trillion, so the sum may not lose its last digits.
    QTest::newRow("within the range") << 0.5 << "$500,000,000,000,000.50";
    // 500 trillion twice lies past the largest amount, 922 trillion.
    QTest::newRow("sum past the range") << 5e14 << QString();
}

void tst_Switchboard::statisticsPastTrillions()
{
    QFETCH(double, postage);
    QFETCH(QString, expenditures);
    SwitchboardFixture f;
    f.insert("20260101000001", {{"PurchasePrice", 5e14}, {"PostagePrice", postage}});
    frmSwitchboard* board = f.open();
    platform::MsgBoxScript::take();
    board->ui.tbsSwitch->Item("Statistics")->SetSelected(true);
    // Each amount fits on its own, so the first figure is shown in both cases; only adding price
    // and postage can go past the limit.
    QCOMPARE(board->ui.lblStatFigures[0]->text(), QString("$500,000,000,000,000.00"));
    const auto shown = platform::MsgBoxScript::take();
    if (!expenditures.isEmpty()) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(board->ui.lblStatFigures[12]->text(), expenditures);
        return;
    }
    // Never a wrong figure: the sum is refused, and said so.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).title, QString("Pennivox Error"));
    QVERIFY(shown.at(0).text.startsWith("Overflow\r\n"));
    // The label still has its design-time text, which shows that the failed sum left it untouched.
    QCOMPARE(board->ui.lblStatFigures[12]->text(), QString("Label1"));
}

void tst_Switchboard::commandStatesByTab()
{
    SwitchboardFixture f;
    f.insert("20261201120000", {{"RebateName", "One"}, {"DateSent", "2026-12-01"}});
    frmSwitchboard* board = f.open();
    f.settle();
    auto* frame = frmMDI::Instance();
    // This Print button sits on the frame's toolbar, not the board's, so the board has to set its
    // state and tooltip from outside.
    platform::ToolbarButton& print = frame->ui.tbToolBar->Buttons("Print");
    const auto toolbarEnabled = [board](const char* key) {
        return board->ui.xToolbar->Buttons(QString(key)).Enabled();
    };

    board->ui.tbsSwitch->Item("Statistics")->SetSelected(true);
    for (const char* key : {"New", "Delete", "Large", "Details", "AZ", "Find", "Arrange All"})
        QVERIFY2(!toolbarEnabled(key), key);
    for (QAction* a :
         {board->ui.mnuEditRebate, board->ui.mnuDeleteRebate, board->ui.mnuRefresh,
          board->ui.mnuSelectAll, board->ui.mnuInvertSelection, board->ui.mnuLargeIcons})
        QVERIFY(!a->isEnabled());
    QVERIFY(print.Enabled());
    QCOMPARE(print.ToolTipText(), QString("Print statistics"));
    // There is no list behind Statistics, so callers of GetCurrentLV have to expect null.
    QVERIFY(!board->GetCurrentLV());

    // New allows refreshing and selecting, but nothing that acts on a record, so editing, deleting
    // and printing are off.
    board->ui.tbsSwitch->Item("New")->SetSelected(true);
    QVERIFY(!toolbarEnabled("Delete"));
    QVERIFY(toolbarEnabled("New") && toolbarEnabled("Find"));
    QVERIFY(board->ui.mnuRefresh->isEnabled() && board->ui.mnuSelectAll->isEnabled());
    QVERIFY(!board->ui.mnuEditRebate->isEnabled() && !board->ui.mnuDeleteRebate->isEnabled());
    QVERIFY(!board->ui.mnuPrintSelected->isEnabled() && !board->ui.mnuPopupOpen->isEnabled());
    QVERIFY(!print.Enabled());
    QCOMPARE(print.ToolTipText(), QString("Print selected record(s)"));

    // The only record is pending, so Unsent is empty. The list commands stay on while those that
    // need a record are off.
    board->ui.tbsSwitch->Item("Unsent")->SetSelected(true);
    QVERIFY(!toolbarEnabled("Delete"));
    QVERIFY(board->ui.mnuRefresh->isEnabled());
    QVERIFY(!board->ui.mnuEditRebate->isEnabled() && !print.Enabled());

    // With the selection cleared first, it must be the change to a tab with a record in it that
    // turns the commands on, not a selection left from before.
    board->ui.lvPending->ClearSelection();
    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);
    QVERIFY(toolbarEnabled("Delete"));
    QVERIFY(board->ui.mnuEditRebate->isEnabled() && board->ui.mnuPopupDelete->isEnabled());
    QVERIFY(board->ui.mnuPrintPreview->isEnabled() && print.Enabled());
}

void tst_Switchboard::ctrlTabWraps()
{
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Statistics")->SetSelected(true);
    // Statistics is the last tab, so one step forward has to come round to New.
    QTest::keyClick(board->ui.tbsSwitch->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.selectedTab(), QString("New"));
    QTest::keyClick(board->ui.tbsSwitch->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.selectedTab(), QString("Unsent"));
    // Ctrl+Shift+Tab is expected to leave the tab where it is; it does not step back to New.
    QTest::keyClick(board->ui.tbsSwitch->tabBar(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.selectedTab(), QString("Unsent"));
}

void tst_Switchboard::deferredTickPressesViewButton()
{
    SwitchboardFixture f;
    platform::SaveSetting("Pennivox", "Settings", "New", "2");
    frmSwitchboard* board = f.open();
    // Right after opening, the timer is still waiting. The menus already show the stored view, 2
    // for List, but no toolbar button is pressed until the tick.
    QVERIFY(board->ui.Timer1->enabled());
    for (const char* key : {"Large", "Small", "List", "Details"})
        QVERIFY(!board->ui.xToolbar->Buttons(QString(key)).Value());
    QVERIFY(board->ui.mnuList->isChecked() && board->ui.mnuPopupList->isChecked());
    f.settle();
    QVERIFY(!board->ui.Timer1->enabled());
    QVERIFY(board->ui.xToolbar->Buttons("List").Value());
    QVERIFY(!board->ui.xToolbar->Buttons("Large").Value());
}

// On the Statistics tab, which has no list, the tick leaves the view buttons alone.
void tst_Switchboard::deferredTickOnTheStatisticsTab()
{
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    // The tab is selected before settle(), so the tick arrives while GetCurrentLV has no list to
    // give.
    board->ui.tbsSwitch->Item("Statistics")->SetSelected(true);
    f.settle();
    QVERIFY(!board->ui.Timer1->enabled());
}

void tst_Switchboard::reportFilesDeletedAtUnload()
{
    SwitchboardFixture f;
    const QString temp = QDir::tempPath();
    // Only names that start with ~pv and end in .rtf are to go. The .tmp file fails on its ending
    // and other.rtf on its beginning, so both must stay.
    for (const char* name : {"~pvA1B2.rtf", "~pvA1B2.tmp", "~pvC3D4.rtf", "other.rtf"}) {
        QFile file(temp + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The link's name fits the pattern, but it points to a file that does not. Neither the link
    // nor its target may be removed.
    QFile::link(temp + "/other.rtf", temp + "/~pvLINK.rtf");
    frmSwitchboard* board = f.open();
    platform::MsgBoxScript::start({platform::vbYes});
    QVERIFY(board->Unload());
    QVERIFY(!QFile::exists(temp + "/~pvA1B2.rtf"));
    QVERIFY(!QFile::exists(temp + "/~pvC3D4.rtf"));
    QVERIFY(QFile::exists(temp + "/~pvA1B2.tmp"));
    QVERIFY(QFile::exists(temp + "/other.rtf"));
    QVERIFY(QFileInfo(temp + "/~pvLINK.rtf").isSymLink());
    // Removes the files that Unload rightly left, so they do not stay in the temporary directory.
    for (const char* name : {"~pvA1B2.tmp", "other.rtf", "~pvLINK.rtf"})
        QFile::remove(temp + "/" + name);
}

void tst_Switchboard::partnerPageOncePerClick()
{
    SwitchboardFixture f;
    modMain::gstrPartnerURL = addresses::PartnerSubscriptionPage;
    frmSwitchboard* board = f.open();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus check at the end needs this.
    QApplication::setActiveWindow(modMain::gfrmMDI);
    QTest::mouseClick(board->ui.picSwitchboard, Qt::LeftButton);
    QCOMPARE(platform::Shell::Recorded(), QStringList{addresses::PartnerSubscriptionPage});
    // The record of opened pages keeps growing, so 2 in total means that this click added exactly
    // one.
    QTest::mouseClick(board->ui.txtSVTLink, Qt::LeftButton);
    QCOMPARE(platform::Shell::Recorded().size(), 2);
    QCOMPARE(QApplication::focusWidget(), board->ui.tbsSwitch->tabBar());
}

// The hidden list's focus goes where the user can act on it, never into the partner link.
void tst_Switchboard::focusAfterTabChange()
{
    SwitchboardFixture f;
    // Three pending records with the keys 20261201120001 to 20261201120003, so that selecting all
    // can be told from selecting one.
    for (int i = 1; i <= 3; ++i)
        f.insert(QStringLiteral("2026120112000%1").arg(i),
                 {{"RebateName", QStringLiteral("Rebate %1").arg(i)}, {"DateSent", "2026-12-01"}});
    frmSwitchboard* board = f.open();
    f.settle();
    QApplication::setActiveWindow(modMain::gfrmMDI);
    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);
    // A ListView has separate icon and detail widgets; the click must go to the one now in use.
    QAbstractItemView* pending = board->ui.lvPending->activeView();
    const QRect first = pending->visualRect(pending->model()->index(0, 0));
    // Item views take mouse events on their viewport, not on the outer widget. The click gives the
    // list the focus, which it then loses when its tab is hidden.
    QTest::mouseClick(pending->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(QApplication::focusWidget(), pending);
    QTabBar* tabs = board->ui.tbsSwitch->tabBar();
    // Tab 7 is All. A real click is used here because it moves the focus as a user's click would.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(7).center());
    QCOMPARE(f.selectedTab(), QString("All"));
    QVERIFY(QApplication::focusWidget());
    QVERIFY(QApplication::focusWidget() != board->ui.txtSVTLink);
    // The key goes to whichever widget has the focus. All three records being selected proves that
    // the focus landed somewhere from which Ctrl+A reaches the new list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(SwitchboardFixture::selectedKeysOf(board->ui.lvAll).size(), 3);
    // Tab never stops in the link either.
    QCOMPARE(board->ui.txtSVTLink->focusPolicy(), Qt::NoFocus);
}

void tst_Switchboard::noMinimiseButton()
{
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    const Qt::WindowFlags flags = board->subWindow()->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Nor does the window menu offer it.
    for (const QAction* item : board->subWindow()->systemMenu()->actions())
        QVERIFY2(!item->text().remove('&').startsWith("Minimize") || !item->isVisible(),
                 qPrintable(item->text()));
}

void tst_Switchboard::viewButtonsByAccessibleAction_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("toggle");
    // Four views, each pressed and toggled, give eight rows, as assistive tools may use either
    // action.
    for (int view = 0; view < 4; ++view) {
        QTest::newRow(qPrintable(QStringLiteral("toggle %1").arg(view))) << view << true;
        QTest::newRow(qPrintable(QStringLiteral("press %1").arg(view))) << view << false;
    }
}

// An assistive tool presses or toggles a view button: the list follows, with the checks.
void tst_Switchboard::viewButtonsByAccessibleAction()
{
    QFETCH(int, view);
    QFETCH(bool, toggle);
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    f.settle();
    // The list is first put into a view other than the one under test: List when testing Small,
    // and Small for the others. The action then has something to change in every row.
    board->ui.tbsSwitch->Item("All")->SetSelected(true);
    (view == 1 ? board->ui.mnuList : board->ui.mnuSmallIcons)->trigger();
    // Keys and menu entries are both in the order of the view numbers 0 to 3, which lets one index
    // serve the view, the button and the menu.
    const char* const keys[] = {"Large", "Small", "List", "Details"};
    const std::array<QAction*, 4> menu = {board->ui.mnuLargeIcons, board->ui.mnuSmallIcons,
                                          board->ui.mnuList, board->ui.mnuDetails};
    QWidget* button =
        board->ui.xToolbar->buttonWidget(board->ui.xToolbar->Buttons(keys[view]).Index());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible && accessible->actionInterface());
    // The buttons' spoken names come from their tooltips, so an empty tooltip would leave a button
    // without a name.
    QCOMPARE(accessible->text(QAccessible::Name),
             board->ui.xToolbar->Buttons(keys[view]).ToolTipText());
    const QString action = toggle ? QAccessibleActionInterface::toggleAction()
                                  : QAccessibleActionInterface::pressAction();
    accessible->actionInterface()->doAction(action);
    QCOMPARE(board->ui.lvAll->View(), view);
    // Checks all four pairs, so the previous button and menu entry must have been released as well
    // as the new one set.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(board->ui.xToolbar->Buttons(keys[i]).Value(), i == view);
        QCOMPARE(menu[i]->isChecked(), i == view);
    }
}

void tst_Switchboard::statisticsPanelBorderAllRound()
{
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Statistics")->SetSelected(true);
    auto* panel = static_cast<QFrame*>(board->ui.picLVBack[8]);
    QWidget* page = board->ui.picLVBack[9];
    // Moves the page's origin into the panel's coordinates, so that it can be compared with the
    // area inside the panel's frame.
    const QRect pageInPanel(page->mapTo(panel, QPoint()), page->size());
    const QRect inside = panel->contentsRect();
    QVERIFY2(pageInPanel.top() >= inside.top() && pageInPanel.left() >= inside.left(),
             "the page covers the border");
    // The border's top line is drawn across the panel.
    const QImage shot = panel->grab().toImage();
    const QColor white(Qt::white);
    int drawn = 0;
    // Counts the pixels in the top row that are not white. More than nine tenths must be drawn:
    // for a panel 500 wide, at least 451.
    for (int x = 0; x < shot.width(); ++x)
        if (shot.pixelColor(x, 0) != white)
            ++drawn;
    QVERIFY2(drawn > shot.width() * 9 / 10, qPrintable(QString::number(drawn)));
}

// A screen reader can name every control a user can reach.
void tst_Switchboard::everyControlHasAnAccessibleName()
{
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    const frmSwitchboardUi& ui = board->ui;
    QList<QWidget*> controls = {ui.txtSVTLink, ui.picSwitchboard, ui.VScroll1,
                                ui.tbsSwitch->tabBar()};
    // Both widgets of each list are included, although only one is shown at a time, because the
    // user can switch between them.
    for (ListView* list : ui.allLists())
        controls << list->iconView() << list->detailsView();
    // Toolbar buttons are numbered from 1. Separators are left out, as there is nothing in them to
    // press.
    for (int i = 1; i <= ui.xToolbar->ButtonCount(); ++i)
        if (ui.xToolbar->Buttons(i).Style() != platform::tbrSeparator)
            controls << ui.xToolbar->buttonWidget(i);
    for (QWidget* control : controls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                 qPrintable(control->objectName() + " " + control->metaObject()->className()));
    }
    // Two names are checked word for word, one on each kind of widget, because a name can be
    // present and still be the wrong one.
    QCOMPARE(ui.lvPaid->iconView()->accessibleName(), QString("Paid"));
    QCOMPARE(ui.lvFollowup->detailsView()->accessibleName(), QString("Active Followups"));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_Switchboard)
#include "tst_switchboard.moc"
