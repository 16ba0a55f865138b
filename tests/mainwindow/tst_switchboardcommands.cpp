// The switchboard's soft delete, list events, record commands and view commands.
#include "core/cLogErr.h"
#include "core/formnames.h"
#include "platform/dao/recordset.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "switchboardfixture.h"

#include <QAbstractItemView>
#include <QMdiArea>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>

using platform::ListView;
using platform::MsgBoxScript::Shown;

namespace {

// Three pending rebates, keys ...01 to ...03 in display order.
void threePending(SwitchboardFixture& f)
{
    // The filled DateSent puts all three on the Pending list and leaves Unsent empty. Tests that
    // want items on Unsent insert rows without it.
    for (int i = 1; i <= 3; ++i)
        f.insert(QStringLiteral("2026120112000%1").arg(i),
                 {{"RebateName", QStringLiteral("Rebate %1").arg(i)}, {"DateSent", "2026-12-01"}});
}

// Gives the same key that threePending() stores, so key(2) is 20261201120002. Pass a single digit:
// 10 would make the key one character longer than the others.
QString key(int i)
{
    return QStringLiteral("2026120112000%1").arg(i);
}

// Counts the marks in the table itself, so a list that merely drops an item cannot pass for a
// stored delete.
int deletedRows()
{
    auto rs =
        platform::dao::OpenRecordset(*modMain::gdbMain, "SELECT * FROM Rebates WHERE Deleted = 1");
    return rs->RecordCount();
}

// Replaces the selection instead of adding to it. Indexes start at 1, as in ListItems(), and an
// empty list leaves nothing selected.
void selectOnly(ListView* list, const QList<int>& indexes)
{
    list->ClearSelection();
    for (int i : indexes)
        list->ListItems().Item(i)->SetSelected(true);
}

// A record form with unsaved changes: a box has been typed into.
void makeDirty(frmRebate* form)
{
    form->ui.txtFields[14]->SetText(QStringLiteral("typed"));
}

// Both signs are needed: the caption of a new record and an empty key. The cast lets a const
// pointer call RebateKeyText().
bool openedAsNew(const frmRebate* form)
{
    return form->Caption() == QLatin1String("Rebate Form - [New Record]") &&
           const_cast<frmRebate*>(form)->RebateKeyText().isEmpty();
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Every test builds its own SwitchboardFixture, but MsgBoxScript, StatusLine and the
// modMain globals are reached without it, so tests set or empty these before relying on them.
class tst_SwitchboardCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the private directory is in place before any fixture is
    // built.
    void initTestCase() { testsupport::UsePrivateRuntimeDir(); }
    void deleteGuards_data();
    void deleteGuards();
    void deleteOne_data();
    void deleteOne();
    void deleteSeveral();
    void deleteManyInOneRemovalPerList();
    void deleteClosesTheFormShowingIt();
    void deleteFailureInTheMiddle();
    void unsavedRecordBlocks_data();
    void unsavedRecordBlocks();
    void cleanRecordFormMakesWay();
    void openRoutes();
    void viewFromEveryRoute_data();
    void viewFromEveryRoute();
    void selectAndInvert();
    void sortFromMenuAndColumnAgree();
    void editMenuStates_data();
    void editMenuStates();
    void disabledShortcutDoesNothing();
    void popupOpenFollowsSelection();
    void deleteKeyStaysWithTheActiveChild();
};

// Three ways for Delete to have no rebate to work on: the New list with its own item selected, a
// list without items, and a list with items but no selection.
void tst_SwitchboardCommands::deleteGuards_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("select");
    QTest::newRow("new tab") << "New" << true;
    QTest::newRow("empty list") << "Unsent" << true;
    QTest::newRow("nothing selected") << "Pending" << false;
}

void tst_SwitchboardCommands::deleteGuards()
{
    QFETCH(QString, tab);
    QFETCH(bool, select);
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item(tab)->SetSelected(true);
    // Clearing first makes the "nothing selected" row hold whatever the board selected on opening.
    // On the empty Unsent list the SelectAll() that follows has nothing to select.
    board->GetCurrentLV()->ClearSelection();
    if (select)
        board->GetCurrentLV()->SelectAll();
    // Empties the record of message boxes, so the check after the command sees only boxes that
    // Delete itself raised.
    platform::MsgBoxScript::take();
    board->mnuDeleteRebate_Click();
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    QCOMPARE(deletedRows(), 0);
    QCOMPARE(board->ui.lvAll->ListItems().Count(), 3);
}

void tst_SwitchboardCommands::deleteOne_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << int(platform::vbNo);
    QTest::newRow("yes") << int(platform::vbYes);
}

void tst_SwitchboardCommands::deleteOne()
{
    QFETCH(int, answer);
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);
    selectOnly(board->ui.lvPending, {2});
    // "before" is a marker. Answering No must leave it untouched, while a finished delete replaces
    // it with "Ready...".
    platform::StatusLine::Set("before");
    platform::MsgBoxScript::start({answer});
    board->mnuDeleteRebate_Click();
    const auto asked = platform::MsgBoxScript::shown();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).text, QString("Are you sure you want to delete the selected rebate?"));
    QCOMPARE(asked.at(0).style, 292);
    QCOMPARE(asked.at(0).title, QString("Delete Rebate?"));
    const bool yes = answer == platform::vbYes;
    QCOMPARE(deletedRows(), yes ? 1 : 0);
    QCOMPARE(platform::StatusLine::Text(), yes ? QString("Ready...") : QString("before"));
    // Item 2 of Pending is key 2, so Yes leaves keys 1 and 3.
    const QStringList left =
        yes ? QStringList{key(1), key(3)} : QStringList{key(1), key(2), key(3)};
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvPending), left);
    // The command ran from Pending, yet the rebate must also go from the All list, which shows the
    // same record.
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvAll), left);
}

void tst_SwitchboardCommands::deleteSeveral()
{
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("All")->SetSelected(true);
    // Items 1 and 3 leave a gap, so key 2 must survive between two removed neighbours. Two
    // selected rebates also switch the title and the question to the plural.
    selectOnly(board->ui.lvAll, {1, 3});
    platform::MsgBoxScript::start({platform::vbYes});
    board->mnuDeleteRebate_Click();
    QCOMPARE(platform::MsgBoxScript::shown().at(0).title, QString("Delete Rebates?"));
    QCOMPARE(platform::MsgBoxScript::shown().at(0).text,
             QString("Are you sure you want to delete the selected rebates?"));
    QCOMPARE(deletedRows(), 2);
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvAll), QStringList{key(2)});
    // Run from All this time, the delete must reach Pending as well, the reverse of the direction
    // in deleteOne().
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvPending), QStringList{key(2)});
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
}

// However many rebates go, each list lays itself out once, not once per rebate.
void tst_SwitchboardCommands::deleteManyInOneRemovalPerList()
{
    SwitchboardFixture f;
    // Odd numbers get a date and land on Pending (1, 3, 5); even ones get a null date and land on
    // Unsent (2, 4, 6).
    for (int i = 1; i <= 6; ++i)
        f.insert(key(i), {{"RebateName", QStringLiteral("Rebate %1").arg(i)},
                          {"DateSent", i % 2 ? "2026-12-01" : QVariant()}});
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("All")->SetSelected(true);
    // The All list is not in key order here: its fifth item is key 4, so indexes must not be read
    // as keys.
    selectOnly(board->ui.lvAll, {1, 2, 3, 4, 6}); // all but the fifth, key 4

    // The spies are attached after the lists are filled and before the command runs, so they count
    // only the removals made by the delete.
    QSignalSpy all(board->ui.lvAll->activeView()->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy pending(board->ui.lvPending->activeView()->model(),
                       &QAbstractItemModel::rowsRemoved);
    QSignalSpy unsent(board->ui.lvUnsent->activeView()->model(), &QAbstractItemModel::rowsRemoved);
    platform::MsgBoxScript::start({platform::vbYes});
    board->mnuDeleteRebate_Click();
    QCOMPARE(deletedRows(), 5);
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvAll), QStringList{key(4)});
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvPending), QStringList{});
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvUnsent), QStringList{key(4)});
    // rowsRemoved reports one unbroken range of rows. The selection on All, items 1 to 4 and 6,
    // has a gap at 5, so a count of 1 rules out removing the selected rows one by one and also
    // removing them run by run.
    QCOMPARE(all.count(), 1);
    QCOMPARE(pending.count(), 1);
    // Unsent loses keys 2 and 6 from around key 4, so here too a single signal cannot come from
    // taking out just those two rows.
    QCOMPARE(unsent.count(), 1);
}

void tst_SwitchboardCommands::deleteClosesTheFormShowingIt()
{
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);

    // The form shows the last of the three and has no unsaved changes, so it does not block the
    // deletes as a changed one would.
    f.openRecord(key(3));
    selectOnly(board->ui.lvPending, {1});
    platform::MsgBoxScript::start({platform::vbYes});
    board->mnuDeleteRebate_Click();
    QVERIFY(platform::Forms::Find(formnames::frmRebate)); // it shows another rebate

    // The items move up after each delete, so index 1 means key 1, then key 2, then key 3. Each
    // round needs its own scripted Yes.
    selectOnly(board->ui.lvPending, {1});
    platform::MsgBoxScript::start({platform::vbYes});
    board->mnuDeleteRebate_Click(); // now the item of key 2
    QVERIFY(platform::Forms::Find(formnames::frmRebate));

    // Only key 3 is left, the rebate the form is showing, so this delete must also close the form.
    selectOnly(board->ui.lvPending, {1});
    platform::MsgBoxScript::start({platform::vbYes});
    board->mnuDeleteRebate_Click();
    QVERIFY(!platform::Forms::Find(formnames::frmRebate));
    QCOMPARE(deletedRows(), 3);
}

void tst_SwitchboardCommands::deleteFailureInTheMiddle()
{
    SwitchboardFixture f;
    threePending(f);
    // The trigger refuses the update of key 2 alone, the middle of the selection. In SQLite, ABORT
    // undoes the failing statement but not earlier ones in the same transaction, so a mark already
    // stored for key 1 by its own statement disappears only if the whole transaction is rolled
    // back.
    modMain::gdbMain->Execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Rebates WHEN NEW.RebateID = '20261201120002' "
        "BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);
    board->ui.lvPending->SelectAll();
    platform::MsgBoxScript::start({platform::vbYes});
    board->mnuDeleteRebate_Click();
    // The mark made before the failure is rolled back, and the lists stay as they were.
    QCOMPARE(deletedRows(), 0);
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvPending),
             QStringList({key(1), key(2), key(3)}));
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvAll), QStringList({key(1), key(2), key(3)}));
    const auto shown = platform::MsgBoxScript::shown();
    // The first box is the confirmation question, the second the error report, hence index 1
    // below.
    QCOMPARE(shown.size(), 2);
    // Only the start is compared, so the handler may add more text after the database's own
    // message.
    QVERIFY(shown.at(1).text.startsWith("forced failure"));
    QCOMPARE(shown.at(1).title, QString("Pennivox Error"));
    QFile log(f.app.file("Pennivox.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray record = log.readAll();
    // The log record must name both the form and the procedure, and its fields are split by tabs
    // and end in CRLF.
    QVERIFY(record.contains("Error Source:\t\tfrmSwitchboard\r\n"));
    QVERIFY(record.contains("Error Location:\t\tDeleteSelectedRebates()\r\n"));
    // The failure path must restore the pointer and the status text just as the successful one
    // does.
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
}

// Each command ends the same message in its own words. Only Edit is expected to change the status
// line; New and Delete leave the marker in place.
void tst_SwitchboardCommands::unsavedRecordBlocks_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("status");
    QTest::newRow("new") << "new"
                         << " create a new record."
                         << "before";
    QTest::newRow("edit") << "edit"
                          << " edit another record."
                          << "Unsaved record...";
    QTest::newRow("delete") << "delete"
                            << " delete other records."
                            << "before";
}

void tst_SwitchboardCommands::unsavedRecordBlocks()
{
    QFETCH(QString, command);
    QFETCH(QString, ending);
    QFETCH(QString, status);
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);
    // One rebate is selected so that Edit and Delete have something to act on and reach the check
    // for unsaved changes.
    selectOnly(board->ui.lvPending, {1});
    frmRebate* form = f.openRecord();
    makeDirty(form);
    // Cleared beforehand so that the later check shows a refused New does not leave the flag set.
    // The form's load normally takes it back, and after a refusal no form loads.
    modMain::gbNewRebate = false;
    platform::StatusLine::Set("before");
    platform::MsgBoxScript::start();
    if (command == "new")
        board->mnuNewRebate_Click();
    else if (command == "edit")
        board->mnuEditRebate_Click();
    else
        board->mnuDeleteRebate_Click();
    const auto shown = platform::MsgBoxScript::shown();
    // A single box also shows that Delete stops before its confirmation question.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).text,
             "Please save the current rebate record before attempting to" + ending);
    QCOMPARE(shown.at(0).style, 0);
    QCOMPARE(shown.at(0).title, QString("Unsaved Rebate"));
    // The same form object must still be open and still changed, so the typed text is not lost.
    QCOMPARE(platform::Forms::Find(formnames::frmRebate), form);
    QVERIFY(form->mbDirty);
    QVERIFY(!modMain::gbNewRebate);
    QCOMPARE(platform::StatusLine::Text(), status);
    QCOMPARE(deletedRows(), 0);
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
}

void tst_SwitchboardCommands::cleanRecordFormMakesWay()
{
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);
    // QPointer turns null if the form is destroyed, so the test can accept an old form that is
    // either gone or only unloaded.
    QPointer<frmRebate> old = f.openRecord(key(1));
    QCOMPARE(old->RebateKeyText(), key(1));
    board->mnuNewRebate_Click();
    QVERIFY(!old || !old->isLoaded());
    auto* fresh = platform::Forms::FindAs<frmRebate>(formnames::frmRebate);
    // Comparing with the old pointer rules out a form that was merely cleared and used again.
    QVERIFY(fresh && fresh != old);
    QVERIFY(openedAsNew(fresh));
    QVERIFY(!modMain::gbNewRebate); // the form's load takes the flag back
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
}

void tst_SwitchboardCommands::openRoutes()
{
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();

    // Edit on the Statistics tab and on a list without items does nothing.
    for (const char* tab : {"Statistics", "Unsent"}) {
        board->ui.tbsSwitch->Item(tab)->SetSelected(true);
        platform::StatusLine::Set("before");
        board->mnuEditRebate_Click();
        QVERIFY(!platform::Forms::Find(formnames::frmRebate));
        QCOMPARE(platform::StatusLine::Text(), QString("before"));
    }

    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);
    // With nothing selected there is nothing to open.
    board->ui.lvPending->ClearSelection();
    board->mnuEditRebate_Click();
    QVERIFY(!platform::Forms::Find(formnames::frmRebate));

    // Enter with two selected refuses; a double-click opens one without a word.
    selectOnly(board->ui.lvPending, {1, 2});
    // The signal passes the key code by reference and the handler writes 0 into it once it has
    // dealt with the key, so a variable is needed here.
    int keyAscii = 13;
    emit board->ui.lvPending->KeyPress(keyAscii);
    QCOMPARE(keyAscii, 0);
    // take() hands over the refusal and empties the record, so the later check covers the
    // double-click alone.
    QCOMPARE(platform::MsgBoxScript::take().at(0).text,
             QString("You cannot open more than one rebate record at a time."));
    QVERIFY(!platform::Forms::Find(formnames::frmRebate));
    // Both items are still selected: the limit of one applies to Enter, not to a double-click.
    emit board->ui.lvPending->DblClick();
    QVERIFY(platform::Forms::Find(formnames::frmRebate));
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    QVERIFY(!openedAsNew(platform::Forms::FindAs<frmRebate>(formnames::frmRebate)));
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));

    // Space on the New list creates a new rebate.
    platform::Forms::Find(formnames::frmRebate)->Unload();
    // The earlier record form was just unloaded, so the form found at the end must come from the
    // Space key.
    board->ui.tbsSwitch->Item("New")->SetSelected(true);
    keyAscii = 32;
    emit board->ui.lvNew->KeyPress(keyAscii);
    QVERIFY(openedAsNew(platform::Forms::FindAs<frmRebate>(formnames::frmRebate)));
}

void tst_SwitchboardCommands::viewFromEveryRoute_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("view");
    // Three routes by four views make twelve rows, named "menu0" to "popup3". The view number is
    // also the index into the arrays of the test.
    for (const QString& route :
         {QStringLiteral("menu"), QStringLiteral("toolbar"), QStringLiteral("popup")})
        for (int view = 0; view < 4; ++view)
            QTest::newRow(qPrintable(route + QString::number(view))) << route << view;
}

void tst_SwitchboardCommands::viewFromEveryRoute()
{
    QFETCH(QString, route);
    QFETCH(int, view);
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();
    f.settle();
    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);
    // Starts from a different view than the one asked for: Details starts from 0, the others from
    // 3. Otherwise a command that did nothing could pass.
    board->ui.lvPending->SetView(view == 3 ? 0 : 3);
    // The order matters: position in these arrays and in the button names equals the value View()
    // must return.
    const std::array<QAction*, 4> menu = {board->ui.mnuLargeIcons, board->ui.mnuSmallIcons,
                                          board->ui.mnuList, board->ui.mnuDetails};
    const std::array<QAction*, 4> popup = {board->ui.mnuPopupLargeIcons,
                                           board->ui.mnuPopupSmallIcons, board->ui.mnuPopupList,
                                           board->ui.mnuPopupDetails};
    const char* const buttons[] = {"Large", "Small", "List", "Details"};
    if (route == "menu")
        menu[view]->trigger();
    else if (route == "popup")
        popup[view]->trigger();
    else
        board->ui.xToolbar->Buttons(buttons[view]).action()->trigger();
    QCOMPARE(board->ui.lvPending->View(), view);
    // Whichever route was used, toolbar, menu and popup must all mark the new view and no other.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(board->ui.xToolbar->Buttons(buttons[i]).Value(), i == view);
        QCOMPARE(menu[i]->isChecked(), i == view);
        QCOMPARE(popup[i]->isChecked(), i == view);
    }
}

void tst_SwitchboardCommands::selectAndInvert()
{
    SwitchboardFixture f;
    for (int i = 1; i <= 5; ++i)
        f.insert(QStringLiteral("2026120112000%1").arg(i), {{"RebateName", QString::number(i)}});
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Unsent")->SetSelected(true);
    ListView* list = board->ui.lvUnsent;

    // With five items, inverting 2 and 4 must give 1, 3 and 5.
    selectOnly(list, {2, 4});
    board->ui.mnuInvertSelection->trigger();
    QCOMPARE(SwitchboardFixture::selectedKeysOf(list), QStringList({key(1), key(3), key(5)}));

    board->ui.mnuSelectAll->trigger();
    QCOMPARE(SwitchboardFixture::selectedKeysOf(list).size(), 5);
    // Inverting a full selection does not leave the list without a selection: the first item ends
    // up selected.
    board->ui.mnuInvertSelection->trigger();
    QCOMPARE(SwitchboardFixture::selectedKeysOf(list), QStringList{key(1)});

    // A list of one keeps its item's state; Select All on the New list selects its item.
    board->ui.tbsSwitch->Item("New")->SetSelected(true);
    board->ui.lvNew->ClearSelection();
    board->ui.mnuInvertSelection->trigger();
    QVERIFY(!board->ui.lvNew->ListItems().Item(1)->Selected());
    board->ui.mnuSelectAll->trigger();
    QVERIFY(board->ui.lvNew->ListItems().Item(1)->Selected());
}

void tst_SwitchboardCommands::sortFromMenuAndColumnAgree()
{
    SwitchboardFixture f;
    // Key 2 comes first by name (a before b) and by product (Apple before Zebra), so ascending
    // order is 2, 1 on either column.
    f.insert("20261201120001", {{"RebateName", "b"}, {"ProductName", "Zebra"}});
    f.insert("20261201120002", {{"RebateName", "a"}, {"ProductName", "Apple"}});
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Unsent")->SetSelected(true);
    ListView* list = board->ui.lvUnsent;
    QCOMPARE(SwitchboardFixture::keysOf(list), QStringList({key(2), key(1)}));
    board->ui.mnuSortDescending->trigger();
    QCOMPARE(SwitchboardFixture::keysOf(list), QStringList({key(1), key(2)}));
    board->ui.mnuSortAscending->trigger();
    QCOMPARE(SwitchboardFixture::keysOf(list), QStringList({key(2), key(1)}));

    emit list->ColumnClick(list->ColumnHeaders().Item(2));
    QCOMPARE(SwitchboardFixture::keysOf(list), QStringList({key(2), key(1)})); // Apple, Zebra
    // A second click on the same column reverses it, giving Zebra before Apple.
    emit list->ColumnClick(list->ColumnHeaders().Item(2));
    QCOMPARE(list->SortOrder(), int(platform::lvwDescending));
    QCOMPARE(SwitchboardFixture::keysOf(list), QStringList({key(1), key(2)}));
    // AZ turns the order back to ascending but keeps the clicked column. As both columns give the
    // same order, the sort key is what proves this; it counts from 0, so column 2 is key 1.
    board->ui.xToolbar->Buttons("AZ").action()->trigger();
    QCOMPARE(list->SortKey(), 1);
    QCOMPARE(SwitchboardFixture::keysOf(list), QStringList({key(2), key(1)}));
}

// "edit" needs exactly one selected rebate, "others" at least one. The New tab has a selected
// item, but it is no record, so both stay off.
void tst_SwitchboardCommands::editMenuStates_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("others");
    QTest::newRow("none") << "Pending" << 0 << false << false;
    QTest::newRow("one") << "Pending" << 1 << true << true;
    QTest::newRow("several") << "All" << 2 << false << true;
    QTest::newRow("new tab") << "New" << 1 << false << false;
    QTest::newRow("statistics") << "Statistics" << 0 << false << false;
}

void tst_SwitchboardCommands::editMenuStates()
{
    QFETCH(QString, tab);
    QFETCH(int, selected);
    QFETCH(bool, edit);
    QFETCH(bool, others);
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item(tab)->SetSelected(true);
    // The Statistics tab has no list, so the pointer is null there and no selection is made.
    if (ListView* list = board->GetCurrentLV()) {
        list->ClearSelection();
        for (int i = 1; i <= selected; ++i)
            list->ListItems().Item(i)->SetSelected(true);
    }
    // The signals are sent by hand, so the menus' handlers run without a menu being opened.
    emit board->ui.mnuEdit->aboutToShow();
    emit board->ui.mnuFile->aboutToShow();
    QCOMPARE(board->ui.mnuEditRebate->isEnabled(), edit);
    // Open follows Edit only through the record commands, not the narrowing to one item.
    QCOMPARE(board->ui.mnuPopupOpen->isEnabled(), others);
    for (QAction* a :
         {board->ui.mnuDeleteRebate, board->ui.mnuPrintSelected, board->ui.mnuPrintPreview,
          board->ui.mnuPopupDelete, board->ui.mnuPopupPrint})
        QCOMPARE(a->isEnabled(), others);
    auto* frame = frmMDI::Instance();
    // Print on the frame's toolbar is also enabled on the Statistics tab, where the menu's print
    // commands are off.
    QCOMPARE(frame->ui.tbToolBar->Buttons("Print").Enabled(), tab == "Statistics" || others);
}

void tst_SwitchboardCommands::disabledShortcutDoesNothing()
{
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Statistics")->SetSelected(true);
    QVERIFY(!board->ui.mnuDeleteRebate->isEnabled());
    // Shortcuts are matched against the active window, so without this the keys might do nothing
    // for the wrong reason and the test would prove little.
    QApplication::setActiveWindow(modMain::gfrmMDI);
    board->ui.tbsSwitch->setFocus();
    platform::MsgBoxScript::take();
    // Statistics has no list to take the keys, so Del and Ctrl+A go to the tab strip.
    QTest::keyClick(board->ui.tbsSwitch->tabBar(), Qt::Key_Delete);
    QTest::keyClick(board->ui.tbsSwitch->tabBar(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    QCOMPARE(deletedRows(), 0);

    // Enabled again on a list with a selection, Del asks.
    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);
    selectOnly(board->ui.lvPending, {1});
    // Answering No is enough: the question appearing shows that the shortcut reached the command.
    platform::MsgBoxScript::start({platform::vbNo});
    QTest::keyClick(board->ui.lvPending->activeView(), Qt::Key_Delete);
    QCOMPARE(platform::MsgBoxScript::shown().size(), 1);
}

void tst_SwitchboardCommands::popupOpenFollowsSelection()
{
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);
    selectOnly(board->ui.lvPending, {1, 2});
    emit board->ui.lvPending->MouseUp(platform::vbRightButton, 0, 0, 0);
    QVERIFY(!board->ui.mnuPopupOpen->isEnabled());
    board->ui.mnuPopup->hide();
    // With nothing selected, a right click leaves Open enabled; only a selection of several turns
    // it off.
    selectOnly(board->ui.lvPending, {});
    emit board->ui.lvPending->MouseUp(platform::vbRightButton, 0, 0, 0);
    QVERIFY(board->ui.mnuPopupOpen->isEnabled());
    board->ui.mnuPopup->hide();
    // The left button opens no menu.
    selectOnly(board->ui.lvPending, {1, 2});
    // Open is still enabled from the previous step, although two items are now selected. Had the
    // left button run the popup code, it would have been disabled.
    emit board->ui.lvPending->MouseUp(platform::vbLeftButton, 0, 0, 0);
    QVERIFY(board->ui.mnuPopupOpen->isEnabled());
    QVERIFY(!board->ui.mnuPopup->isVisible());
}

void tst_SwitchboardCommands::deleteKeyStaysWithTheActiveChild()
{
    SwitchboardFixture f;
    threePending(f);
    frmSwitchboard* board = f.open();
    board->ui.tbsSwitch->Item("Pending")->SetSelected(true);
    // A rebate stays selected on the board, so a Del that reached the switchboard would raise the
    // question and be noticed.
    selectOnly(board->ui.lvPending, {1});
    QApplication::setActiveWindow(modMain::gfrmMDI);
    frmRebate* form = f.openRecord();
    // The record form must be the active child and its box must have the focus, since the test is
    // about which child gets the key.
    platform::Form::MdiArea()->setActiveSubWindow(form->subWindow());
    platform::TextBox* box = form->ui.txtFields[14];
    box->SetText("typing");
    box->SetFocus();
    platform::MsgBoxScript::take();
    // Home puts the caret before the first letter, so Delete removes the "t" and "typing" becomes
    // "yping". That shows the box received the key.
    QTest::keyClick(box->editor(), Qt::Key_Home);
    QTest::keyClick(box->editor(), Qt::Key_Delete);
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    QCOMPARE(box->Text(), QString("yping"));
    QCOMPARE(deletedRows(), 0);
}

// Supplies main() and the application object. The moc file is included after it because the
// Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(tst_SwitchboardCommands)
#include "tst_switchboardcommands.moc"
