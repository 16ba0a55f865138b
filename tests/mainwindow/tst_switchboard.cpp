// The switchboard's lists, tabs, command states, life cycle, toolbar and Statistics page.
#include "platform/error.h"
#include "platform/settings.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "switchboardfixture.h"

#include <QLabel>
#include <QScrollBar>
#include <QTabBar>

using platform::ListView;
using Fields = QMap<QString, QVariant>;

class tst_Switchboard : public QObject {
    Q_OBJECT
private slots:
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
    void reportFilesDeletedAtUnload();
};

void tst_Switchboard::statusRule_data()
{
    QTest::addColumn<Fields>("row");
    QTest::addColumn<QString>("list");
    const QVariant past("2026-12-17"), today("2026-12-18"), future("2027-01-30");
    QTest::newRow("all Null") << Fields{} << "lvUnsent";
    QTest::newRow("deleted whatever else") << Fields{{"Deleted", 1}, {"AmountReceived", 5.0}} << "";
    QTest::newRow("rejected but paid")
        << Fields{{"Rejected", 1}, {"AmountReceived", 5.0}} << "lvPaid";
    QTest::newRow("paid with follow-up")
        << Fields{{"AmountReceived", 0.01}, {"FollowupDate", past}} << "lvPaid";
    QTest::newRow("rejected with follow-up")
        << Fields{{"Rejected", 1}, {"FollowupDate", past}} << "lvRejected";
    QTest::newRow("follow-up beats overdue")
        << Fields{{"FollowupDate", past}, {"DateDue", past}} << "lvFollowup";
    QTest::newRow("unsent but overdue") << Fields{{"DateDue", past}} << "lvOverdue";
    QTest::newRow("due passed, received, sent")
        << Fields{{"DateDue", past}, {"DateReceived", past}, {"DateSent", past}} << "lvPending";
    QTest::newRow("due passed, received, not sent")
        << Fields{{"DateDue", past}, {"DateReceived", past}} << "lvUnsent";
    QTest::newRow("due today") << Fields{{"DateDue", today}, {"DateSent", past}} << "lvPending";
    QTest::newRow("due yesterday") << Fields{{"DateDue", past}, {"DateSent", past}} << "lvOverdue";
    QTest::newRow("due later") << Fields{{"DateDue", future}, {"DateSent", past}} << "lvPending";
    QTest::newRow("zero received")
        << Fields{{"AmountReceived", 0.0}, {"DateSent", past}} << "lvPending";
    QTest::newRow("negative received")
        << Fields{{"AmountReceived", -3.0}, {"DateSent", past}} << "lvPending";
}

void tst_Switchboard::statusRule()
{
    QFETCH(Fields, row);
    QFETCH(QString, list);
    SwitchboardFixture f;
    f.insert("20261201120000", row);
    frmSwitchboard* board = f.open();
    for (ListView* l : {board->lvUnsent, board->lvPending, board->lvOverdue, board->lvPaid,
                        board->lvFollowup, board->lvRejected}) {
        const QStringList keys = SwitchboardFixture::keysOf(l);
        QCOMPARE(keys.size(), l->objectName() == list ? 1 : 0);
    }
    QCOMPARE(board->lvAll->ListItems().Count(), list.isEmpty() ? 0 : 1);
}

void tst_Switchboard::itemTextsAndDateColumn_data()
{
    QTest::addColumn<Fields>("row");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("date");
    QTest::newRow("no date sent") << Fields{{"RebateName", "Widget"}} << "lvUnsent"
                                  << "No date: Widget"
                                  << "No Date";
    QTest::newRow("null name") << Fields{{"DateSent", "2026-03-04"}} << "lvPending"
                               << "3/4/2026: "
                               << "2026-03-04";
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
    row.insert("ProductName", "Gadget");
    f.insert("20261201120000", row);
    frmSwitchboard* board = f.open();
    auto* own = board->findChild<ListView*>(list);
    for (ListView* l : {own, board->lvAll}) {
        QCOMPARE(l->ListItems().Count(), 1);
        const platform::ListItem* item = l->ListItems().Item(1);
        QCOMPARE(item->Text(), text);
        QCOMPARE(item->SubItems(1), QString("Gadget"));
        QCOMPARE(item->SubItems(2), date);
        QCOMPARE(item->SubItems(3), QString("20261201120000"));
    }
    QCOMPARE(board->lvAll->ColumnHeaders().Item(3)->Text(), QString("Date Sent"));
    QCOMPARE(board->lvAll->ColumnHeaders().Item(4)->Width(), 0);
}

void tst_Switchboard::updateIconsFollowsTheSave_data()
{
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
    f.insert("20261201120000", {{"RebateName", "Moving"}, {"DateSent", "2026-12-01"}});
    f.insert("20261201120001", {{"RebateName", "Other"}, {"DateSent", "2026-12-02"}});
    f.insert("20261201120002", {{"RebateName", "Paid"}, {"AmountReceived", 1.0}});
    frmSwitchboard* board = f.open();
    f.settle();
    board->tbsSwitch->Item(tab)->SetSelected(true);
    for (ListView* l : {board->lvAll, board->lvPending, board->lvPaid})
        l->SelectAll();

    modMain::gdbMain->Execute("UPDATE Rebates SET AmountReceived = 5 WHERE RebateID = ?",
                              {QString("20261201120000")});
    board->UpdateIcons("20261201120000");

    QCOMPARE(f.selectedTab(), tabAfter);
    QVERIFY(!SwitchboardFixture::keysOf(board->lvPending).contains("20261201120000"));
    QVERIFY(SwitchboardFixture::keysOf(board->lvPaid).contains("20261201120000"));
    QCOMPARE(SwitchboardFixture::keysOf(board->lvAll).count("20261201120000"), 1);
    ListView* shown = board->GetCurrentLV();
    QVERIFY(SwitchboardFixture::selectedKeysOf(shown).contains("20261201120000"));
    if (shown == board->lvPaid)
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
    board->tbsSwitch->Item("All")->SetSelected(true);
    board->lvAll->SelectAll();
    board->lvPending->SelectAll();
    modMain::gdbMain->Execute("UPDATE Rebates SET Deleted = 1 WHERE RebateID = ?",
                              {QString("20261201120000")});
    board->UpdateIcons("20261201120000");
    QCOMPARE(f.selectedTab(), QString("All"));
    QCOMPARE(SwitchboardFixture::keysOf(board->lvAll), QStringList{"20261201120001"});
    QCOMPARE(SwitchboardFixture::keysOf(board->lvPending), QStringList{"20261201120001"});
    QVERIFY(SwitchboardFixture::selectedKeysOf(board->lvAll).isEmpty());

    board->tbsSwitch->Item("New")->SetSelected(true);
    board->lvPending->SelectAll();
    board->UpdateIcons("20261201120000");
    QCOMPARE(f.selectedTab(), QString("New"));
    QVERIFY(SwitchboardFixture::selectedKeysOf(board->lvPending).isEmpty());
}

void tst_Switchboard::unknownKeysChangeNothing()
{
    SwitchboardFixture f;
    f.insert("20261201120000", {{"RebateName", "Only"}});
    frmSwitchboard* board = f.open();
    board->DeleteIcons("19990101000000");
    board->AddIcons("19990101000000");
    QCOMPARE(SwitchboardFixture::keysOf(board->lvUnsent), QStringList{"20261201120000"});
    QCOMPARE(SwitchboardFixture::keysOf(board->lvAll), QStringList{"20261201120000"});
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
    // A key with quotes is a value like any other.
    board->AddIcons("x' OR '1'='1");
    QCOMPARE(board->lvAll->ListItems().Count(), 1);
}

void tst_Switchboard::failedUpdateRestoresPointerAndStatus()
{
    SwitchboardFixture f;
    f.insert("20261201120000", {{"RebateName", "Only"}});
    frmSwitchboard* board = f.open();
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
    const QStringList all = SwitchboardFixture::keysOf(board->lvAll);
    QCOMPARE(all.size(), 2);
    QStringList texts;
    platform::StatusLine::SetSink([&](const QString& text) { texts << text; });
    platform::MsgBoxScript::take();
    {
        // Another program writes to the file while the user presses F5.
        testsupport::ExclusiveLock lock(f.app.database());
        board->mnuRefresh_Click();
    }
    const auto shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).title, QString("Pennivox Error"));
    QVERIFY(shown.at(0).text.startsWith("database is locked\r\n"));
    QCOMPARE(texts, QStringList({"Loading records...", "Error loading records...", "Ready..."}));
    QCOMPARE(SwitchboardFixture::keysOf(board->lvAll), all);
    QCOMPARE(SwitchboardFixture::keysOf(board->lvUnsent), QStringList{"20261201120000"});
    QCOMPARE(SwitchboardFixture::keysOf(board->lvPending), QStringList{"20261202120000"});
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);

    // Once the file is free, the next reload reads it again.
    f.insert("20261203120000", {{"RebateName", "Three"}});
    board->mnuRefresh_Click();
    QCOMPARE(board->lvAll->ListItems().Count(), 3);
    QCOMPARE(testsupport::RebateCount(f.app.database()), 3);
    QCOMPARE(testsupport::IntegrityCheck(f.app.database()), QString("ok"));
}

void tst_Switchboard::startTab_data()
{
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
    f.insert("20261201120000", {{"DateDue", overdue ? "2026-12-01" : "2027-01-01"}});
    f.open();
    QCOMPARE(f.selectedTab(), tab);
    QVERIFY(f.board->picLVBack[tab == "New" ? 0 : 3]->isVisibleTo(f.board));
}

void tst_Switchboard::settingsRestoredAndWritten()
{
    SwitchboardFixture f;
    platform::SaveSetting("Pennivox", "Settings", "SwitchboardLeft", "150");
    platform::SaveSetting("Pennivox", "Settings", "SwitchboardTop", "300");
    platform::SaveSetting("Pennivox", "Settings", "SwitchboardWidth", "7000");
    platform::SaveSetting("Pennivox", "Settings", "SwitchboardHeight", "4000");
    platform::SaveSetting("Pennivox", "Settings", "All", "3");
    platform::SaveSetting("Pennivox", "Settings", "Paid", "banana");
    frmSwitchboard* board = f.open();
    QCOMPARE(board->Left(), 150);
    QCOMPARE(board->Top(), 300);
    // Sizes land on whole pixels, as the screen has them.
    const auto onScreen = [](int twips) {
        return platform::PixelsToTwips(platform::TwipsToPixels(twips));
    };
    QCOMPARE(board->Width(), onScreen(8000));
    QCOMPARE(board->Height(), onScreen(5000));
    QCOMPARE(board->lvAll->View(), 3);
    QCOMPARE(board->lvPaid->View(), 0);
    QCOMPARE(board->lvNew->View(), 0);

    board->lvUnsent->SetView(2);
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
    QCOMPARE(stored("Paid"), QString("0"));
}

void tst_Switchboard::minimisedKeepsStoredPlace()
{
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    platform::SaveSetting("Pennivox", "Settings", "SwitchboardLeft", "777");
    board->SetWindowState(platform::vbMinimized);
    board->lvAll->SetView(1);
    platform::MsgBoxScript::start({platform::vbYes});
    QVERIFY(board->Unload());
    QCOMPARE(platform::GetSetting("Pennivox", "Settings", "SwitchboardLeft"), QString("777"));
    QCOMPARE(platform::GetSetting("Pennivox", "Settings", "All"), QString("1"));
}

void tst_Switchboard::hostilePlacesReadAsDefaults_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("centred");
    QTest::newRow("not a number") << "nan"
                                  << "nan" << true;
    QTest::newRow("infinite") << "-inf"
                              << "inf" << true;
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
    for (const char* key : {"All", "Paid"})
        platform::SaveSetting("Pennivox", "Settings", key, place);
    frmSwitchboard* board = f.open();
    const int clientWidth = modMain::gfrmMDI->ScaleWidth();
    const int clientHeight = modMain::gfrmMDI->ScaleHeight();
    const auto onScreen = [](int twips) {
        return platform::PixelsToTwips(platform::TwipsToPixels(twips));
    };
    if (centred) {
        QCOMPARE(board->Left(), onScreen(int(std::nearbyint((clientWidth - 7950) / 2.0))));
        QCOMPARE(board->Top(), onScreen(int(std::nearbyint((clientHeight - 6330) / 2.0))));
        QCOMPARE(board->Width(), onScreen(8000));
        QCOMPARE(board->Height(), onScreen(6500));
    } else {
        QCOMPARE(board->Width(), onScreen(9000));
        QVERIFY(board->Left() >= 0 && board->Left() < clientWidth);
        QVERIFY(board->Top() >= 0 && board->Top() < clientHeight);
    }
    QCOMPARE(board->lvAll->View(), 0);
    QCOMPARE(board->lvPaid->View(), 0);

    // What is saved back reads as the same place at the next start.
    const QRect shown(board->Left(), board->Top(), board->Width(), board->Height());
    platform::MsgBoxScript::start({platform::vbYes});
    QVERIFY(board->Unload());
    const auto stored = [](const char* key) {
        bool ok = false;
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
    auto* frame = qobject_cast<frmMDI*>(modMain::gfrmMDI.data());
    platform::MsgBoxScript::start({platform::vbNo});
    QVERIFY(!board->Unload(platform::vbFormControlMenu));
    const auto asked = platform::MsgBoxScript::take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).text, QString("Do you really want to exit the application?"));
    QCOMPARE(asked.at(0).style, 36);
    QCOMPARE(asked.at(0).title, QString("Exiting Pennivox"));
    QVERIFY(platform::Forms::Find("frmSwitchboard"));
    QVERIFY(modMain::gobjLogErr);
    QVERIFY(!frame->MDITimer.enabled());

    platform::MsgBoxScript::start({platform::vbYes});
    QVERIFY(board->Unload(platform::vbFormControlMenu));
    QVERIFY(!platform::Forms::Find("frmSwitchboard"));
    QVERIFY(!modMain::gobjLogErr);
    QVERIFY(frame->MDITimer.enabled());
}

void tst_Switchboard::sessionEndAsksNothing()
{
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    auto* frame = qobject_cast<frmMDI*>(modMain::gfrmMDI.data());
    platform::MsgBoxScript::take();
    QVERIFY(board->Unload(platform::vbAppWindows));
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    QVERIFY(!modMain::gobjLogErr);
    QVERIFY(!frame->MDITimer.enabled());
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
    f.insert("20260101000002", {{"PurchasePrice", 50.0},
                                {"PostagePrice", 0.5},
                                {"RebateAmount", 10.0},
                                {"AmountReceived", 0.0}});
    f.insert("20260101000003", {{"PurchasePrice", 25.0}, {"RebateAmount", 15.0}, {"Rejected", 1}});
    f.insert("20260101000004", {{"PurchasePrice", -10.0}, {"RebateAmount", 7.0}});
    f.insert("20260101000005", {{"PurchasePrice", 999.0}, {"RebateAmount", 99.0}, {"Deleted", 1}});
    frmSwitchboard* board = f.open();
    board->tbsSwitch->Item("Statistics")->SetSelected(true);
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
        QCOMPARE(board->lblStatFigures[i]->text(), expected.at(i));
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));

    modMain::gdbMain->Execute("UPDATE Rebates SET PurchasePrice = -200 WHERE RebateID = ?",
                              {QString("20260101000001")});
    board->tbsSwitch->Item("Statistics")->SetSelected(true);
    QCOMPARE(board->lblStatFigures[0]->text(), QString("($135.00)"));
    QCOMPARE(board->lblStatFigures[12]->text(), QString("($133.63)"));
}

void tst_Switchboard::statisticsOfNothing()
{
    SwitchboardFixture f;
    f.insert("20260101000001", {{"PurchasePrice", 50.0}, {"Deleted", 1}});
    frmSwitchboard* board = f.open();
    QCOMPARE(board->lblStatFigures[0]->text(), QString("Label1"));
    board->tbsSwitch->Item("Statistics")->SetSelected(true);
    for (int i = 0; i < 15; ++i)
        QCOMPARE(board->lblStatFigures[i]->text(),
                 i >= 5 && i <= 9 ? QString("0") : QString("$0.00"));
}

void tst_Switchboard::statisticsPastTrillions_data()
{
    QTest::addColumn<double>("postage");
    QTest::addColumn<QString>("expenditures");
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
    board->tbsSwitch->Item("Statistics")->SetSelected(true);
    QCOMPARE(board->lblStatFigures[0]->text(), QString("$500,000,000,000,000.00"));
    const auto shown = platform::MsgBoxScript::take();
    if (!expenditures.isEmpty()) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(board->lblStatFigures[12]->text(), expenditures);
        return;
    }
    // Never a wrong figure: the sum is refused, and said so.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).title, QString("Pennivox Error"));
    QVERIFY(shown.at(0).text.startsWith("Overflow\r\n"));
    QCOMPARE(board->lblStatFigures[12]->text(), QString("Label1"));
}

void tst_Switchboard::commandStatesByTab()
{
    SwitchboardFixture f;
    f.insert("20261201120000", {{"RebateName", "One"}, {"DateSent", "2026-12-01"}});
    frmSwitchboard* board = f.open();
    f.settle();
    auto* frame = qobject_cast<frmMDI*>(modMain::gfrmMDI.data());
    platform::ToolbarButton& print = frame->tbToolBar->Buttons("Print");
    const auto toolbarEnabled = [board](const char* key) {
        return board->xToolbar->Buttons(QString(key)).Enabled();
    };

    board->tbsSwitch->Item("Statistics")->SetSelected(true);
    for (const char* key : {"New", "Delete", "Large", "Details", "AZ", "Find", "Arrange All"})
        QVERIFY2(!toolbarEnabled(key), key);
    for (QAction* a : {board->mnuEditRebate, board->mnuDeleteRebate, board->mnuRefresh,
                       board->mnuSelectAll, board->mnuInvertSelection, board->mnuLargeIcons})
        QVERIFY(!a->isEnabled());
    QVERIFY(print.Enabled());
    QCOMPARE(print.ToolTipText(), QString("Print statistics"));
    QVERIFY(!board->GetCurrentLV());

    board->tbsSwitch->Item("New")->SetSelected(true);
    QVERIFY(!toolbarEnabled("Delete"));
    QVERIFY(toolbarEnabled("New") && toolbarEnabled("Find"));
    QVERIFY(board->mnuRefresh->isEnabled() && board->mnuSelectAll->isEnabled());
    QVERIFY(!board->mnuEditRebate->isEnabled() && !board->mnuDeleteRebate->isEnabled());
    QVERIFY(!board->mnuPrintSelected->isEnabled() && !board->mnuPopupOpen->isEnabled());
    QVERIFY(!print.Enabled());
    QCOMPARE(print.ToolTipText(), QString("Print selected record(s)"));

    board->tbsSwitch->Item("Unsent")->SetSelected(true);
    QVERIFY(!toolbarEnabled("Delete"));
    QVERIFY(board->mnuRefresh->isEnabled());
    QVERIFY(!board->mnuEditRebate->isEnabled() && !print.Enabled());

    board->lvPending->ClearSelection();
    board->tbsSwitch->Item("Pending")->SetSelected(true);
    QVERIFY(toolbarEnabled("Delete"));
    QVERIFY(board->mnuEditRebate->isEnabled() && board->mnuPopupDelete->isEnabled());
    QVERIFY(board->mnuPrintPreview->isEnabled() && print.Enabled());
}

void tst_Switchboard::ctrlTabWraps()
{
    SwitchboardFixture f;
    frmSwitchboard* board = f.open();
    board->tbsSwitch->Item("Statistics")->SetSelected(true);
    QTest::keyClick(board->tbsSwitch->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.selectedTab(), QString("New"));
    QTest::keyClick(board->tbsSwitch->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.selectedTab(), QString("Unsent"));
    QTest::keyClick(board->tbsSwitch->tabBar(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.selectedTab(), QString("Unsent"));
}

void tst_Switchboard::deferredTickPressesViewButton()
{
    SwitchboardFixture f;
    platform::SaveSetting("Pennivox", "Settings", "New", "2");
    frmSwitchboard* board = f.open();
    QVERIFY(board->Timer1->enabled());
    for (const char* key : {"Large", "Small", "List", "Details"})
        QVERIFY(!board->xToolbar->Buttons(QString(key)).Value());
    QVERIFY(board->mnuList->isChecked() && board->mnuPopupList->isChecked());
    f.settle();
    QVERIFY(!board->Timer1->enabled());
    QVERIFY(board->xToolbar->Buttons("List").Value());
    QVERIFY(!board->xToolbar->Buttons("Large").Value());
}

void tst_Switchboard::reportFilesDeletedAtUnload()
{
    SwitchboardFixture f;
    const QString temp = QDir::tempPath();
    for (const char* name : {"~pvA1B2.rtf", "~pvA1B2.tmp", "~pvC3D4.rtf", "other.rtf"}) {
        QFile file(temp + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFile::link(temp + "/other.rtf", temp + "/~pvLINK.rtf");
    frmSwitchboard* board = f.open();
    platform::MsgBoxScript::start({platform::vbYes});
    QVERIFY(board->Unload());
    QVERIFY(!QFile::exists(temp + "/~pvA1B2.rtf"));
    QVERIFY(!QFile::exists(temp + "/~pvC3D4.rtf"));
    QVERIFY(QFile::exists(temp + "/~pvA1B2.tmp"));
    QVERIFY(QFile::exists(temp + "/other.rtf"));
    QVERIFY(QFileInfo(temp + "/~pvLINK.rtf").isSymLink());
    for (const char* name : {"~pvA1B2.tmp", "other.rtf", "~pvLINK.rtf"})
        QFile::remove(temp + "/" + name);
}

QTEST_MAIN(tst_Switchboard)
#include "tst_switchboard.moc"
