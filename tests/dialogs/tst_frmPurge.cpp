// The Deleted Record Manager over a real database and switchboard, driven by clicks, keys and
// scripted answers.
#include "platform/dao/recordset.h"
#include "platform/listview.h"
#include "platform/statusbar.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "upkeepfixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

using platform::ListItem;
using platform::MsgBoxScript::Shown;

using Fields = QMap<QString, QVariant>;

namespace {

// Compared in full against the text of the box shown, in noChangesNothing, so a change of wording
// in the dialog has to be made here as well.
const QString PurgeQuestion =
    QStringLiteral("Are you sure you want to purge the selected record(s)? Once a record is "
                   "purged, it cannot be recovered. Permanently delete the record(s)?");
const QString RecoverQuestion =
    QStringLiteral("Are you sure you want to recover the selected record(s)?");

// The keys of the rows of Rebates, in key order: the deleted ones and the live ones.
QStringList keys(bool deleted)
{
    // Reads the table itself and not the list on the form, so a test can tell what was stored from
    // what is displayed. A row whose Deleted is Null would match neither 1 nor 0 and so appear in
    // neither result.
    const auto rs = platform::dao::OpenRecordset(
        *modMain::gdbMain,
        QStringLiteral("SELECT RebateID FROM Rebates WHERE Deleted = ? ORDER BY RebateID"),
        {deleted ? 1 : 0}, platform::dao::dbOpenSnapshot);
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext())
        out << rs->Fields(0).toString();
    return out;
}

// The keys in the order the list shows them, which is what the sorting test compares.
QStringList listKeys(platform::ListView* list)
{
    return SwitchboardFixture::keysOf(list);
}

// Finds a row by its fourth column, the hidden RebateID, because the dialog leaves the items' own
// Key empty. Items count from 1. The result is null for a key that is not listed, and the callers
// here use it unchecked, so they must pass a key already loaded.
ListItem* itemOf(platform::ListView* list, const QString& key)
{
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        if (list->ListItems().Item(i)->SubItems(3) == key)
            return list->ListItems().Item(i);
    return nullptr;
}

} // namespace

class tst_frmPurge : public QObject {
    Q_OBJECT

    // Deleted rebates A to D and live rebates L1 and L2; the switchboard open.
    struct Fixture : UpkeepFixture {
        // The rows go in before open(), so the switchboard starts from the complete set. L1 and L2
        // leave Deleted out and still count as live.
        Fixture()
        {
            // Name and product both end in the key, so sorting by either column gives the order of
            // the keys. With a sent date and no due date, payment or rejection, a recovered row
            // counts as pending.
            for (const char* key : {"A", "B", "C", "D"})
                insert(QLatin1String(key),
                       {{"RebateName", QStringLiteral("Rebate %1").arg(QLatin1String(key))},
                        {"ProductName", QStringLiteral("Product %1").arg(QLatin1String(key))},
                        {"DateSent", "2026-11-02"},
                        {"Deleted", 1}});
            for (const char* key : {"L1", "L2"})
                insert(QLatin1String(key), {{"RebateName", QStringLiteral("Live")}});
            open();
        }
        // Must run before select(), which works on the form stored here. Rows inserted after this
        // call stay out of the list until the dialog reloads.
        frmPurge* manager()
        {
            purge = show<frmPurge>(formnames::frmPurge);
            return purge;
        }
        // Adds to the selection without clearing what was selected before.
        void select(const QStringList& selected)
        {
            for (const QString& key : selected)
                itemOf(purge->ui.lvwRecords, key)->SetSelected(true);
        }
        frmPurge* purge = nullptr;
    };

private slots:
    // Discards boxes recorded by an earlier test, so that the counts of shown boxes start from
    // nothing.
    void init() { platform::MsgBoxScript::take(); }

    void listsDeletedRowsWithTheirStatus_data();
    void listsDeletedRowsWithTheirStatus();
    void looksAsDesigned();
    void buttonsFollowTheList();
    void noChangesNothing_data();
    void noChangesNothing();
    void yesWithNoneSelectedReloads();
    void purgeRemovesOnlyTheSelectedRows();
    void recoverPutsRowsBackInTheSwitchboard();
    void aRowThatFailsIsPassedOver();
    void aFailedCommitChangesNothing();
    void noDeletedRowsLeft();
    void popupMenuSelectAllAndInvert();
    void columnClickSortsAndReverses();
    void keepsItsSmallestSize();
};

void tst_frmPurge::listsDeletedRowsWithTheirStatus_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("icon");
    // Today is 12/18/2026.
    QTest::newRow("all Null") << Fields{} << "Unsent";
    // A sent date alone moves the row from Unsent to Pending. Rejected is still Null here, and
    // Null must count as not rejected.
    QTest::newRow("Rejected Null, sent") << Fields{{"DateSent", "2026-11-02"}} << "Pending";
    // The follow-up date, 1 December, is already past on 18 December, yet the payment decides the
    // icon. The next row checks the same for a rejection.
    QTest::newRow("paid with follow-up")
        << Fields{{"AmountReceived", 5.0}, {"FollowupDate", "2026-12-01"}} << "Paid";
    QTest::newRow("rejected with follow-up")
        << Fields{{"Rejected", 1}, {"FollowupDate", "2026-12-01"}} << "Rejected";
    // The limit is strict: due on the 17th is overdue on the 18th, while due on the 18th itself is
    // still pending.
    QTest::newRow("due yesterday")
        << Fields{{"DateSent", "2026-11-02"}, {"DateDue", "2026-12-17"}} << "Overdue";
    QTest::newRow("due today") << Fields{{"DateSent", "2026-11-02"}, {"DateDue", "2026-12-18"}}
                               << "Pending";
}

void tst_frmPurge::listsDeletedRowsWithTheirStatus()
{
    // The alias is needed here: the comma in QMap<QString, QVariant> would split the macro's
    // arguments.
    QFETCH(Fields, fields);
    QFETCH(QString, icon);
    UpkeepFixture f;
    // QFETCH made a local copy, so adding the mark leaves the data table alone. Without it the row
    // would not be listed.
    fields.insert("Deleted", 1);
    f.insert("K", fields);
    f.insert("live", {{"RebateName", "Not deleted"}});
    frmPurge* purge = f.show<frmPurge>(formnames::frmPurge);
    platform::ListView* list = purge->ui.lvwRecords;
    // Two rows were inserted, so a count of one shows that the live row was filtered out.
    QCOMPARE(list->ListItems().Count(), 1);
    ListItem* item = list->ListItems().Item(1);
    QCOMPARE(item->SmallIcon(), icon);
    QCOMPARE(item->SubItems(3), QString("K"));
    QCOMPARE(item->Key(), QString());
    QCOMPARE(item->Icon(), QString());
    // None of the data rows sets a rebate or product name, so this checks that Null is displayed
    // as empty text.
    QCOMPARE(item->Text(), QString());
    QCOMPARE(item->SubItems(1), QString());
    // The stored 2026-11-02 is shown month first and without leading zeros; a Null date leaves the
    // cell empty.
    QCOMPARE(item->SubItems(2), fields.contains("DateSent") ? QString("11/2/2026") : QString());
    QCOMPARE(purge->ui.sbStatus->Panels(1).Text(), QString("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
}

void tst_frmPurge::looksAsDesigned()
{
    Fixture f;
    frmPurge* purge = f.manager();
    QCOMPARE(purge->Caption(), QString("Deleted Record Manager"));
    QCOMPARE(purge->HelpContextID(), 7601);
    QVERIFY(!(purge->windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(purge->DefaultButton(), nullptr);
    QCOMPARE(purge->CancelButton(), nullptr);
    // The two spaces after "purged," are part of the expected text; closing them up makes the
    // comparison fail.
    QCOMPARE(purge->ui.lblDesc->text(),
             QString("Listed below are all of the records that you have deleted. To recover or "
                     "purge individual records, select each record by clicking on it, then click "
                     "'Recover' or 'Purge'. Warning: Once a record is purged,  it cannot be "
                     "recovered."));
    platform::ListView* list = purge->ui.lvwRecords;
    QStringList headers;
    for (int i = 1; i <= list->ColumnHeaders().Count(); ++i)
        headers << list->ColumnHeaders().Item(i)->Text();
    QCOMPARE(headers, QStringList({"Rebate Name", "Product Name", "Date Sent", "RebateID"}));
    // The key travels with each row but stays out of sight. The same column is number 4 among the
    // headers, SubItems(3) on an item and section 3 in Qt's header, which counts from 0.
    QCOMPARE(list->ColumnHeaders().Item(4)->Width(), 0);
    QVERIFY(list->detailsView()->header()->isSectionHidden(3));
    QCOMPARE(list->View(), int(platform::lvwReport));
    QVERIFY(list->MultiSelect());
    // Columns 1 to 3 share the list's width less 350 twips: 50 %, 30 % and the rest.
    const int width = list->Width();
    QVERIFY(qAbs(list->ColumnHeaders().Item(1)->Width() - width / 2) <= 15);
    // Multiplying first matters in whole numbers: 3 / 10 alone would give 0. A list 7000 twips
    // wide gives 2100 here and 3500 for the first column, each with 15 twips of leeway.
    QVERIFY(qAbs(list->ColumnHeaders().Item(2)->Width() - width * 3 / 10) <= 15);
    // The buttons in a row under the list, centred, Recover, Purge, Close.
    const QRect recover = purge->ui.cmdRecover->geometry();
    const QRect purgeButton = purge->ui.cmdPurge->geometry();
    const QRect close = purge->ui.cmdClose->geometry();
    QVERIFY(recover.right() < purgeButton.left() && purgeButton.right() < close.left());
    QCOMPARE(recover.top(), purgeButton.top());
    QVERIFY(qAbs(purgeButton.center().x() - purge->width() / 2) <= 2);
    QVERIFY(purgeButton.top() > list->geometry().bottom());
    // Every control has a name for a screen reader.
    verifyAccessibleNames({purge->ui.cmdRecover, purge->ui.cmdPurge, purge->ui.cmdClose,
                           purge->ui.imgRecordMgr, purge->ui.lblDesc, list->activeView(),
                           purge->ui.sbStatus});
}

void tst_frmPurge::buttonsFollowTheList()
{
    {
        // The inner block ends this fixture before the next one is built, since the tests reach
        // the database through the global modMain::gdbMain.
        UpkeepFixture empty;
        empty.insert("live", {{"RebateName", "Not deleted"}});
        frmPurge* purge = empty.show<frmPurge>(formnames::frmPurge);
        QCOMPARE(purge->ui.lvwRecords->ListItems().Count(), 0);
        QVERIFY(!purge->ui.cmdPurge->isEnabled());
        QVERIFY(!purge->ui.cmdRecover->isEnabled());
        QCOMPARE(purge->ui.sbStatus->Panels(1).Text(), QString("Ready..."));
    }
    Fixture f;
    frmPurge* purge = f.manager();
    QVERIFY(purge->ui.cmdPurge->isEnabled());
    QVERIFY(purge->ui.cmdRecover->isEnabled());
    // Purging every listed row empties the list and disables both.
    purge->ui.mnuSelectAll->trigger();
    // The answer has to be waiting before the click, because mouseClick runs the button's handler,
    // question included, before it returns.
    platform::MsgBoxScript::answer(platform::vbYes);
    QTest::mouseClick(purge->ui.cmdPurge, Qt::LeftButton);
    QCOMPARE(purge->ui.lvwRecords->ListItems().Count(), 0);
    QVERIFY(!purge->ui.cmdPurge->isEnabled());
    QVERIFY(!purge->ui.cmdRecover->isEnabled());
    QCOMPARE(keys(true), QStringList());
    QCOMPARE(keys(false), QStringList({"L1", "L2"}));
}

void tst_frmPurge::noChangesNothing_data()
{
    QTest::addColumn<bool>("purge");
    QTest::newRow("purge") << true;
    QTest::newRow("recover") << false;
}

void tst_frmPurge::noChangesNothing()
{
    QFETCH(bool, purge);
    Fixture f;
    frmPurge* manager = f.manager();
    // Something must be selected, or unchanged rows would prove nothing about the answer No.
    f.select({"A", "B"});
    // A row deleted meanwhile would show on a reload.
    f.insert("E", {{"RebateName", "Later"}, {"Deleted", 1}});
    // No is the default answer.
    QTest::mouseClick(purge ? manager->ui.cmdPurge : manager->ui.cmdRecover, Qt::LeftButton);
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, purge ? PurgeQuestion : RecoverQuestion);
    QCOMPARE(shown[0].style, 292);
    QCOMPARE(shown[0].title, purge ? QString("Preparing to Permanently Delete Records")
                                   : QString("Preparing to Recover Deleted Records"));
    QCOMPARE(keys(true), QStringList({"A", "B", "C", "D", "E"}));
    // Row E is in the table but not in the list: four items instead of five show that no reload
    // took place.
    QCOMPARE(listKeys(manager->ui.lvwRecords).size(), 4);
    QCOMPARE(SwitchboardFixture::selectedKeysOf(manager->ui.lvwRecords), QStringList({"A", "B"}));
}

void tst_frmPurge::yesWithNoneSelectedReloads()
{
    Fixture f;
    frmPurge* purge = f.manager();
    f.insert("E", {{"RebateName", "Later"}, {"Deleted", 1}});
    f.insert("L3", {{"RebateName", "Later live"}});
    platform::MsgBoxScript::answer(platform::vbYes);
    QTest::mouseClick(purge->ui.cmdPurge, Qt::LeftButton);
    // Yes with an empty selection purges nothing, not even the current item or the newly added E.
    QCOMPARE(keys(true), QStringList({"A", "B", "C", "D", "E"}));
    // Both lists are loaded again.
    QCOMPARE(listKeys(purge->ui.lvwRecords).size(), 5);
    QVERIFY(listKeys(f.board->ui.lvAll).contains("L3"));
    QCOMPARE(purge->ui.sbStatus->Panels(1).Text(), QString("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
}

void tst_frmPurge::purgeRemovesOnlyTheSelectedRows()
{
    Fixture f;
    frmPurge* purge = f.manager();
    platform::ListView* list = purge->ui.lvwRecords;
    // C is current (a view makes an item current on focus) but not selected.
    list->SetSelectedItem(itemOf(list, "C"));
    itemOf(list, "C")->SetSelected(false);
    // Confirms the starting state: SelectedItem still gives C although C is not selected. A purge
    // that went by SelectedItem would remove C and fail the checks below.
    QCOMPARE(list->SelectedItem()->SubItems(3), QString("C"));
    f.select({"B", "D"});
    platform::MsgBoxScript::answer(platform::vbYes);
    QTest::mouseClick(purge->ui.cmdPurge, Qt::LeftButton);
    QCOMPARE(keys(true), QStringList({"A", "C"}));
    QCOMPARE(keys(false), QStringList({"L1", "L2"}));
    QCOMPARE(listKeys(list), QStringList({"A", "C"}));
    // The reload leaves nothing selected, so a second click cannot act on a leftover selection.
    QCOMPARE(SwitchboardFixture::selectedKeysOf(list), QStringList());
}

void tst_frmPurge::recoverPutsRowsBackInTheSwitchboard()
{
    Fixture f;
    frmPurge* purge = f.manager();
    // Shows that A was absent beforehand, so finding it later is the work of the recovery.
    QVERIFY(!listKeys(f.board->ui.lvAll).contains("A"));
    f.select({"A", "C"});
    platform::MsgBoxScript::answer(platform::vbYes);
    QTest::mouseClick(purge->ui.cmdRecover, Qt::LeftButton);
    QCOMPARE(keys(true), QStringList({"B", "D"}));
    QCOMPARE(listKeys(purge->ui.lvwRecords), QStringList({"B", "D"}));
    for (const char* key : {"A", "C", "L1", "L2"})
        QVERIFY2(listKeys(f.board->ui.lvAll).contains(key), key);
    // A was sent on 2 November and has no due date, so it also belongs in the pending list.
    QVERIFY(listKeys(f.board->ui.lvPending).contains("A"));
    // Recovery changes the mark only.
    const auto rs = platform::dao::OpenRecordset(
        *modMain::gdbMain, QStringLiteral("SELECT RebateName FROM Rebates WHERE RebateID = 'A'"),
        {}, platform::dao::dbOpenSnapshot);
    QCOMPARE(rs->Fields(0).toString(), QString("Rebate A"));
}

void tst_frmPurge::aRowThatFailsIsPassedOver()
{
    Fixture f;
    frmPurge* purge = f.manager();
    // Makes the DELETE of B fail while those of other rows succeed. ABORT undoes just the failing
    // statement and leaves the transaction open, so the remaining deletions can still be
    // committed.
    modMain::gdbMain->Execute(
        QStringLiteral("CREATE TRIGGER keepB BEFORE DELETE ON Rebates WHEN old.RebateID = 'B' "
                       "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    f.select({"A", "B", "C"});
    platform::MsgBoxScript::answer(platform::vbYes);
    QTest::mouseClick(purge->ui.cmdPurge, Qt::LeftButton);
    // B lies between A and C in the selection. That C is gone as well shows the loop went on after
    // the failure; D was never selected.
    QCOMPARE(keys(true), QStringList({"B", "D"}));
    QCOMPARE(listKeys(purge->ui.lvwRecords), QStringList({"B", "D"}));
    // Nothing is reported: the row simply stays.
    QCOMPARE(platform::MsgBoxScript::take().size(), 1);
}

void tst_frmPurge::aFailedCommitChangesNothing()
{
    Fixture f;
    frmPurge* purge = f.manager();
    // A row of another table that holds on to rebate C until the transaction ends.
    platform::dao::Database& db = *modMain::gdbMain;
    db.Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Because the check is deferred, deleting C succeeds and the commit is what fails. An
    // immediate constraint would fail at the DELETE itself, which is the case
    // aRowThatFailsIsPassedOver covers.
    db.Execute(QStringLiteral("CREATE TABLE Claims (Rebate TEXT REFERENCES Rebates(RebateID) "
                              "DEFERRABLE INITIALLY DEFERRED)"));
    db.Execute(QStringLiteral("INSERT INTO Claims VALUES ('C')"));
    f.select({"A", "C"});
    platform::MsgBoxScript::answer(platform::vbYes);
    QTest::mouseClick(purge->ui.cmdPurge, Qt::LeftButton);
    // No claim refers to A, yet it is back too: the purge stands or falls as one transaction.
    QCOMPARE(keys(true), QStringList({"A", "B", "C", "D"}));
    QCOMPARE(listKeys(purge->ui.lvwRecords).size(), 4);
    QCOMPARE(purge->ui.sbStatus->Panels(1).Text(), QString("Ready..."));
}

void tst_frmPurge::noDeletedRowsLeft()
{
    Fixture f;
    frmPurge* purge = f.manager();
    f.select({"A"});
    // Removes the rows behind the dialog's back, so its list still shows four rows, with A
    // selected, when Recover is clicked.
    modMain::gdbMain->Execute(QStringLiteral("DELETE FROM Rebates WHERE Deleted = 1"));
    f.insert("L3", {{"RebateName", "Later live"}});
    platform::MsgBoxScript::answer(platform::vbYes);
    QTest::mouseClick(purge->ui.cmdRecover, Qt::LeftButton);
    const QList<Shown> shown = platform::MsgBoxScript::take();
    // The first box is the usual question, the second the notice that nothing was found.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].text, QString("No deleted records were found in the database. Pennivox "
                                    "will now refresh the display."));
    QCOMPARE(shown[1].style, 64);
    QCOMPARE(shown[1].title, QString("No Deleted Records Found"));
    QCOMPARE(purge->ui.lvwRecords->ListItems().Count(), 0);
    QVERIFY(!purge->ui.cmdRecover->isEnabled());
    QVERIFY(listKeys(f.board->ui.lvAll).contains("L3"));
}

void tst_frmPurge::popupMenuSelectAllAndInvert()
{
    Fixture f;
    frmPurge* purge = f.manager();
    platform::ListView* list = purge->ui.lvwRecords;
    // Qt's item views receive mouse events on their viewport, so the events are sent there and not
    // to the view.
    QWidget* view = list->activeView()->viewport();
    const QPoint inside = view->rect().center();

    // The right button's release opens the pop-up, its items enabled for two items or more.
    QTest::mouseClick(view, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(view, Qt::RightButton, {}, inside);
    // Keeps processing events until the menu appears or the macro's time limit runs out, so the
    // menu need not be open as soon as the release returns.
    QTRY_VERIFY(purge->ui.mnuRecords->isVisible());
    QVERIFY(purge->ui.mnuSelectAll->isEnabled() && purge->ui.mnuInvertSelection->isEnabled());
    // Hidden again so that the next check cannot mistake this pop-up for a new one.
    purge->ui.mnuRecords->hide();
    // The left button's opens nothing.
    QTest::mouseRelease(view, Qt::LeftButton, {}, inside);
    QVERIFY(!purge->ui.mnuRecords->isVisible());

    f.select({"A"});
    purge->ui.mnuInvertSelection->trigger();
    QCOMPARE(SwitchboardFixture::selectedKeysOf(list), QStringList({"B", "C", "D"}));
    purge->ui.mnuSelectAll->trigger();
    QCOMPARE(SwitchboardFixture::selectedKeysOf(list).size(), 4);
    // Every item was selected: the first one in view is the one left.
    purge->ui.mnuInvertSelection->trigger();
    // A plain inversion of a full selection would leave nothing selected; the dialog keeps one
    // item instead.
    QCOMPARE(SwitchboardFixture::selectedKeysOf(list), QStringList({listKeys(list).first()}));
    // Neither changes the buttons.
    QVERIFY(purge->ui.cmdPurge->isEnabled());

    // One item: both disabled in the same pop-up.
    list->ListItems().Clear();
    // Built by hand, without touching the database, to get below the limit of two items. The key
    // goes into the fourth column, where the dialog's own rows carry it.
    list->ListItems().Add({}, "Only")->SetSubItems(3, "A");
    QTest::mouseRelease(view, Qt::RightButton, {}, inside);
    QTRY_VERIFY(purge->ui.mnuRecords->isVisible());
    QVERIFY(!purge->ui.mnuSelectAll->isEnabled() && !purge->ui.mnuInvertSelection->isEnabled());
    purge->ui.mnuRecords->hide();
}

void tst_frmPurge::columnClickSortsAndReverses()
{
    Fixture f;
    frmPurge* purge = f.manager();
    platform::ListView* list = purge->ui.lvwRecords;
    QHeaderView* header = list->detailsView()->header();
    const auto clickColumn = [&](int section) {
        // Sections count from 0, so 1 is Product Name. The 5 pixels move the click off the
        // section's left border.
        const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    clickColumn(1);
    QCOMPARE(listKeys(list), QStringList({"A", "B", "C", "D"}));
    clickColumn(1);
    QCOMPARE(listKeys(list), QStringList({"D", "C", "B", "A"}));
    // A different column starts in ascending order again, although the list was in descending
    // order just before.
    clickColumn(0);
    QCOMPARE(listKeys(list), QStringList({"A", "B", "C", "D"}));
}

void tst_frmPurge::keepsItsSmallestSize()
{
    Fixture f;
    frmPurge* purge = f.manager();
    // It first appears 8000 twips wide.
    QVERIFY2(qAbs(purge->Width() - 8000) < 15, qPrintable(QString::number(purge->Width())));
    // These are pixels. At 96 dpi, 15 twips to the pixel, 100 pixels are 1500 twips, well below
    // the minimum, so the form must hold at 8000 by 5000. As 8000 / 15 is not whole, the width can
    // land on 7995 or 8010, hence the leeway.
    purge->resize(100, 100);
    QVERIFY(qAbs(purge->Width() - 8000) < 15);
    QVERIFY(qAbs(purge->Height() - 5000) < 15);
    const QRect purgeButton = purge->ui.cmdPurge->geometry();
    QVERIFY(qAbs(purgeButton.center().x() - purge->width() / 2) <= 2);
    // Even at the smallest size the buttons must stay clear of the status bar.
    QVERIFY(purgeButton.bottom() < purge->ui.sbStatus->y());
    purge->resize(platform::TwipsToPixels(12000), platform::TwipsToPixels(9000));
    // The list takes up the extra width: more than 11000 of the form's 12000 twips.
    QVERIFY(purge->ui.lvwRecords->Width() > 11000);
    QVERIFY(purge->ui.cmdPurge->geometry().bottom() < purge->ui.sbStatus->y());
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_frmPurge)
#include "tst_frmPurge.moc"
