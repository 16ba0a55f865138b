// The find dialog over the real switchboard's lists: where each Find lands, its message, its
// text and place, and how it opens beside the switchboard or over it.
#include "core/appsettings.h"
#include "dialogs/frmFind.h"
#include "dialogsfixture.h"
#include "mainwindow/switchboardfixture.h"
#include "platform/clickablelabel.h"
#include "platform/statusline.h"
#include "platform/textbox.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

using platform::ListView;

namespace {

// The rebates of every test: status, date sent and name. In All they stand in the order of their
// texts: the dated ones by date, then "No date: Alpha zeta", "No date: Bravo".
struct Row {
    // Identifies the rebate in every list. The same key stands for its item in the status list and
    // in All, so "Pending p2 p2" and "All p2 p2" are two places of one rebate.
    const char* key;
    // Chooses the extra field that the fixture stores; it is not itself written to the database.
    const char* status;
    // Null for a rebate not sent yet. The field is then left out, and the item's text begins with
    // "No date".
    const char* sent;
    const char* name;
};
// The expected places depend on these names. "zeta" stands once in each status list except Paid,
// at u1, p2, o1, f1 and r2, while "echo" and "delta" match one rebate each. In All the keys run
// p1, p2, o1, d1, f1, r1, r2, u1, u2. A change to a name or date here moves the results of several
// tests.
constexpr Row Rows[] = {
    {"u1", "Unsent", nullptr, "Alpha zeta"},        {"u2", "Unsent", nullptr, "Bravo"},
    {"p1", "Pending", "2026-01-05", "Charlie"},     {"p2", "Pending", "2026-02-05", "Delta zeta"},
    {"o1", "Overdue", "2026-03-05", "Echo zeta"},   {"d1", "Paid", "2026-04-05", "Foxtrot"},
    {"f1", "Followup", "2026-05-05", "Golf zeta"},  {"r1", "Rejected", "2026-06-05", "Hotel"},
    {"r2", "Rejected", "2026-07-05", "India zeta"}, {"x1", "Deleted", "2026-08-05", "Juliet gone"},
};

// Fills the database from Rows, opens the switchboard over it and gives the tests their steps:
// start sets the place to search from, find opens the dialog, type runs a search and landed tells
// where it ended.
class FindFixture : public SwitchboardFixture {
public:
    FindFixture()
    {
        platform::Forms::Register(formnames::frmFind, [] { return new frmFind; });
        for (const Row& row : Rows) {
            QMap<QString, QVariant> fields{{"RebateName", row.name},
                                           {"ProductName", QStringLiteral("Kilo product")}};
            if (row.sent)
                fields.insert("DateSent", row.sent);
            const QString status = QLatin1String(row.status);
            // The status follows from the stored fields, so each branch adds the one that brings
            // the rebate into its list. Pending and Overdue both get a due date and differ just in
            // the day, 2027-01-30 against 2026-11-26. Unsent needs nothing more.
            if (status == "Pending")
                fields.insert("DateDue", "2027-01-30");
            else if (status == "Overdue")
                fields.insert("DateDue", "2026-11-26");
            else if (status == "Paid")
                fields.insert("AmountReceived", 5.0);
            else if (status == "Followup")
                fields.insert("FollowupDate", "2026-11-01");
            else if (status == "Rejected")
                fields.insert("Rejected", 1);
            else if (status == "Deleted")
                fields.insert("Deleted", 1);
            insert(QLatin1String(row.key), fields);
        }
        // Opened after the rebates are stored, so that the lists have them from the start.
        open();
        settle();
    }
    // The last search text is a global that outlives the dialog. Left in place, it would fill the
    // text box of the next test, and reopenedWithTheLastText begins by expecting an empty one.
    ~FindFixture()
    {
        platform::Forms::Unregister(formnames::frmFind);
        modMain::gstrLastFind.clear();
    }

    // Gives the open dialog if there is one and otherwise loads a new one, so a test can call it
    // again after closing. Shown modeless, it returns at once and the test can drive the dialog
    // and the switchboard in turn.
    frmFind* find()
    {
        auto* dialog = platform::Forms::GetAs<frmFind>(formnames::frmFind);
        dialog->Show(platform::vbModeless);
        return dialog;
    }
    // The user picks a tab and, in its list, one item (or none).
    void start(const QString& tab, const QString& selected)
    {
        // The tab comes first, because GetCurrentLV answers for the tab that is selected.
        board->ui.tbsSwitch->Item(tab)->SetSelected(true);
        if (ListView* list = board->GetCurrentLV()) {
            // Loading has already selected the first item. It is cleared so that an empty key
            // really means no selection, and the search then begins with the first item itself.
            list->ClearSelection();
            list->SetSelectedItem(selected.isEmpty() ? nullptr : list->ListItems().Find(selected));
        }
    }
    // Setting the text is what enables the button; on a disabled button the click would do
    // nothing.
    void type(frmFind* dialog, const QString& text)
    {
        dialog->ui.Text1->SetText(text);
        dialog->ui.cmdFind->click();
    }
    // Where the last Find left the switchboard: the tab, and the one selected item of its list,
    // which is also the list's selected item.
    QString landed()
    {
        // Needs a tab with a list, since the pointer is used without a check.
        ListView* list = board->GetCurrentLV();
        const QStringList selected = selectedKeysOf(list);
        const QString current = list->SelectedItem() ? list->SelectedItem()->Key() : "none";
        // The selected keys are joined by commas, so a selection left behind shows up: "Pending
        // p1,p2 p2" instead of "Pending p2 p2".
        return selectedTab() + " " + selected.join(',') + " " + current;
    }
};

} // namespace

// Every test builds its own FindFixture, and with it a new database, switchboard and dialog, so no
// selection or stored place passes from one to the next.
class tst_frmFind : public QObject {
    Q_OBJECT
private slots:
    void wherePlacesLand_data();
    void wherePlacesLand();
    void findByTurns();
    void eachFindMovesOn();
    void notFound_data();
    void notFound();
    void emptyText();
    void reopenedWithTheLastText();
    void placeStored();
    void placeNotStoredMinimised();
    void badPlaceKeepsTheDesign();
    void switchboardSetsTheText();
    void modalFindOverTheModelessOne();
    void modalFromTheMenu();
    void enterDuringASearch();
    void everyControlHasAnAccessibleName();
};

// The rows follow one path. A Find looks behind the selected item to the end of its list, then
// goes through the next lists in the order Unsent, Pending, Overdue, Paid, Active Followups,
// Rejected, All, and from All back to Unsent. Items before the selected one in the starting list
// are not looked at again.
void tst_frmFind::wherePlacesLand_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("landed");

    // Each list from its first item, which the switchboard selects when it loads.
    QTest::newRow("Unsent, nothing selected") << "Unsent"
                                              << "" << false << "zeta"
                                              << "Unsent u1 u1";
    // Nothing behind u1 matches, as u2 is Bravo, so the search moves on to Pending, passes p1 and
    // stops at p2.
    QTest::newRow("Unsent, its only match selected") << "Unsent"
                                                     << "u1" << false << "zeta"
                                                     << "Pending p2 p2";
    QTest::newRow("Pending, match after the selected") << "Pending"
                                                       << "p1" << false << "zeta"
                                                       << "Pending p2 p2";
    QTest::newRow("Overdue, its match selected") << "Overdue"
                                                 << "o1" << false << "zeta"
                                                 << "Active Followups f1 f1";
    // Paid holds just Foxtrot, so the list is passed over and the next one gives f1.
    QTest::newRow("Paid, no match") << "Paid"
                                    << "d1" << false << "zeta"
                                    << "Active Followups f1 f1";
    QTest::newRow("Followup, its match selected") << "Active Followups"
                                                  << "f1" << false << "zeta"
                                                  << "Rejected r2 r2";
    QTest::newRow("Rejected, match after the selected") << "Rejected"
                                                        << "r1" << false << "zeta"
                                                        << "Rejected r2 r2";
    QTest::newRow("All, match after the selected") << "All"
                                                   << "p1" << false << "zeta"
                                                   << "All p2 p2";
    QTest::newRow("New starts with Unsent") << "New"
                                            << "" << false << "zeta"
                                            << "Unsent u1 u1";
    QTest::newRow("Statistics starts with Unsent") << "Statistics"
                                                   << "" << false << "zeta"
                                                   << "Unsent u1 u1";

    // Where the match stands against the selected item.
    QTest::newRow("the selected item only: its item in All") << "Pending"
                                                             << "p2" << false << "delta"
                                                             << "All p2 p2";
    // Charlie stands above the selected p2. The search does not wrap within Pending but meets the
    // same rebate later, in All.
    QTest::newRow("before the selected: not visited again") << "Pending"
                                                            << "p2" << false << "charlie"
                                                            << "All p1 p1";
    // Behind r2 All has just u1 and u2. The search goes on with Unsent, then finds Delta in
    // Pending, before it could come to All again.
    QTest::newRow("earlier in All's order: its status list") << "All"
                                                             << "r2" << false << "delta"
                                                             << "Pending p2 p2";
    // From Pending the later lists come first, All being the last of them; Unsent would follow
    // after that.
    QTest::newRow("unsent only, from Pending: All before Unsent") << "Pending"
                                                                  << "p1" << false << "alpha"
                                                                  << "All u1 u1";
    QTest::newRow("last match of its list: the next list") << "Rejected"
                                                           << "r2" << false << "zeta"
                                                           << "All p2 p2";
    // Turned around, All runs u2, u1, r2 and so on, so the next match below u1 is r2. In ascending
    // order just u2 would follow, and the search would leave All for Unsent.
    QTest::newRow("descending order walked as shown") << "All"
                                                      << "u1" << true << "zeta"
                                                      << "All r2 r2";

    // The search text.
    QTest::newRow("NO DATE in capitals") << "Pending"
                                         << "p1" << false << "NO DATE"
                                         << "All u1 u1";
    // # stands for one digit. "No date: Bravo" has none, while p1 is the first item with a date in
    // its text.
    QTest::newRow("# a digit, in the next list") << "Unsent"
                                                 << "u1" << false << "#"
                                                 << "Pending p1 p1";
    // ? stands for any one character, so every item matches and the search moves by one.
    QTest::newRow("? any item, the next one") << "Unsent"
                                              << "u1" << false << "?"
                                              << "Unsent u2 u2";
    // * takes the day and [m-o] the n of India, with case ignored. The pattern ends before "zeta",
    // so it need not cover the whole text of the item.
    QTest::newRow("a pattern across the date") << "Unsent"
                                               << "" << false << "7/*/2026: i[m-o]dia"
                                               << "Rejected r2 r2";
}

void tst_frmFind::wherePlacesLand()
{
    QFETCH(QString, tab);
    QFETCH(QString, selected);
    QFETCH(bool, descending);
    QFETCH(QString, search);
    QFETCH(QString, landed);
    FindFixture f;
    if (descending)
        f.board->ui.lvAll->SetSortOrder(platform::lvwDescending);
    f.start(tab, selected);
    frmFind* dialog = f.find();
    f.type(dialog, search);
    QCOMPARE(f.landed(), landed);
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    // The text is kept as typed, not changed to one case; "NO DATE" stays in capitals.
    QCOMPARE(modMain::gstrLastFind, search);
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
    // The dialog stays open for the next Find.
    QVERIFY(dialog->isVisible());
}

// The only match is the selected item of its list: Find goes to its item in All and back.
void tst_frmFind::findByTurns()
{
    FindFixture f;
    f.start("Overdue", "o1");
    frmFind* dialog = f.find();
    dialog->ui.Text1->SetText("echo");
    // Echo is in Overdue and in All. From Overdue the later lists lead to All; from there the
    // search starts over at Unsent and comes to Overdue again.
    const QStringList expected = {"All o1 o1", "Overdue o1 o1", "All o1 o1"};
    for (const QString& place : expected) {
        dialog->ui.cmdFind->click();
        QCOMPARE(f.landed(), place);
    }
}

// Each Find starts behind the last hit, through every list in turn.
void tst_frmFind::eachFindMovesOn()
{
    FindFixture f;
    // With nothing selected the first Find may take u1 itself, instead of starting behind it.
    f.start("Unsent", "");
    frmFind* dialog = f.find();
    dialog->ui.Text1->SetText("zeta");
    // Five hits in the status lists, then the same five rebates in All, where the undated u1 comes
    // last. The eleventh Find is back at the first place.
    const QStringList expected = {
        "Unsent u1 u1",   "Pending p2 p2", "Overdue o1 o1", "Active Followups f1 f1",
        "Rejected r2 r2", "All p2 p2",     "All o1 o1",     "All f1 f1",
        "All r2 r2",      "All u1 u1",     "Unsent u1 u1",
    };
    for (const QString& place : expected) {
        // Enter in the text box has to work like a click on Find.
        QTest::keyClick(dialog->ui.Text1->editor(), Qt::Key_Return);
        QCOMPARE(f.landed(), place);
    }
}

void tst_frmFind::notFound_data()
{
    QTest::addColumn<QString>("search");
    // Every rebate has this product name, so a search that looked beyond the items' texts would
    // find one at once.
    QTest::newRow("product name only") << "Kilo";
    QTest::newRow("deleted rebate only") << "Juliet";
    // This text belongs to the switchboard's New tab, which the search leaves out.
    QTest::newRow("the New tab's item") << "Create a New Rebate";
    QTest::newRow("nothing like it") << "x#x";
}

// The box with the text as typed; the tab and the selections stay.
void tst_frmFind::notFound()
{
    QFETCH(QString, search);
    FindFixture f;
    f.start("Pending", "p2");
    frmFind* dialog = f.find();
    f.type(dialog, search);
    const auto shown = platform::MsgBoxScript::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).text, "Cannot find '" + search + "' in the database.");
    QCOMPARE(shown.at(0).style, 64);
    QCOMPARE(shown.at(0).title, QString("No Matching Rebate Found"));
    QCOMPARE(f.landed(), QString("Pending p2 p2"));
    // All still has the first item selected, as it had after loading: a search that goes through a
    // list without a hit must not touch its selection.
    QCOMPARE(SwitchboardFixture::selectedKeysOf(f.board->ui.lvAll), QStringList{"p1"});
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
}

// Without a text nothing can be searched: Find is off, and Enter and a click do nothing.
void tst_frmFind::emptyText()
{
    FindFixture f;
    f.start("Pending", "p1");
    frmFind* dialog = f.find();
    QVERIFY(!dialog->ui.cmdFind->isEnabled());
    dialog->ui.Text1->SetText("delta");
    QVERIFY(dialog->ui.cmdFind->isEnabled());
    dialog->ui.Text1->SetText("");
    QVERIFY(!dialog->ui.cmdFind->isEnabled());
    // Enter and the direct call below do not go through the disabled button, so the search itself
    // has to turn an empty text away.
    QTest::keyClick(dialog->ui.Text1->editor(), Qt::Key_Return);
    dialog->cmdFind_Click();
    QCOMPARE(f.landed(), QString("Pending p1 p1"));
    // Typing "delta" and removing it again leaves no trace; the text is stored by a Find, not by
    // editing.
    QVERIFY(modMain::gstrLastFind.isEmpty());
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    QVERIFY(dialog->isVisible());
}

void tst_frmFind::reopenedWithTheLastText()
{
    FindFixture f;
    frmFind* dialog = f.find();
    QVERIFY(dialog->ui.Text1->Text().isEmpty());
    f.type(dialog, "Golf");
    QTest::keyClick(dialog->ui.Text1->editor(), Qt::Key_Escape);
    QVERIFY(!platform::Forms::Find(formnames::frmFind));
    // An unloaded form may still be waiting for its deferred deletion. Sending those events now
    // makes sure that the next dialog is opened with the old one gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dialog = f.find();
    QCOMPARE(dialog->ui.Text1->Text(), QString("Golf"));
    // The whole text is selected, from 0 over the four letters of "Golf", so that typing replaces
    // it.
    QCOMPARE(dialog->ui.Text1->SelStart(), 0);
    QCOMPARE(dialog->ui.Text1->SelLength(), 4);
    QVERIFY(dialog->ui.cmdFind->isEnabled());
}

void tst_frmFind::placeStored()
{
    FindFixture f;
    frmFind* dialog = f.find();
    dialog->Move(3000, 4500);
    // Read back instead of taken as 3000 and 4500, since the place may be rounded to whole pixels.
    const int left = dialog->Left();
    const int top = dialog->Top();
    // Closing is what writes the place; Move alone does not have to.
    dialog->ui.cmdcancel->click();
    QCOMPARE(appsettings::Setting("FindLeft", {}), QString::number(left));
    QCOMPARE(appsettings::Setting("FindTop", {}), QString::number(top));

    dialog = f.find();
    QCOMPARE(dialog->Left(), left);
    QCOMPARE(dialog->Top(), top);
}

void tst_frmFind::placeNotStoredMinimised()
{
    FindFixture f;
    frmFind* dialog = f.find();
    dialog->SetWindowState(platform::vbMinimized);
    QVERIFY(dialog->Unload());
    // "none" is the default handed in for a missing entry, so getting it back shows that nothing
    // was written. The place of a minimised window would be of no use for the next opening.
    QCOMPARE(appsettings::Setting("FindLeft", "none"), QString("none"));
    QCOMPARE(appsettings::Setting("FindTop", "none"), QString("none"));
}

void tst_frmFind::badPlaceKeepsTheDesign()
{
    FindFixture f;
    // Two kinds of bad value: "abc" is no number at all, and "1e99" is one, but far too large for
    // a position.
    appsettings::SaveSetting("FindLeft", "abc");
    appsettings::SaveSetting("FindTop", "1e99");
    // Loaded without being shown, so the place read below is the one that loading gives it.
    auto* dialog = platform::Forms::GetAs<frmFind>(formnames::frmFind);
    QCOMPARE(dialog->Left(), 2655);
    QCOMPARE(dialog->Top(), 3585);
}

// The switchboard's Find command puts the last text in again, wholly selected.
void tst_frmFind::switchboardSetsTheText()
{
    FindFixture f;
    frmFind* dialog = f.find();
    // The global and the text box are made to differ, and the caret is moved, so that the checks
    // cannot pass on what was there before.
    modMain::gstrLastFind = "Hotel";
    dialog->ui.Text1->SetText("something else");
    dialog->ui.Text1->SetSelStart(3);
    f.board->mnuFind_Click();
    QCOMPARE(dialog->ui.Text1->Text(), QString("Hotel"));
    QCOMPARE(dialog->ui.Text1->SelStart(), 0);
    QCOMPARE(dialog->ui.Text1->SelLength(), 5);
}

// F7 opens the dialog beside the switchboard; Ctrl+F then brings it to the front, still not
// modal, with the last text.
void tst_frmFind::modalFindOverTheModelessOne()
{
    FindFixture f;
    QTest::keyClick(f.board->ui.tbsSwitch->tabBar(), Qt::Key_F7);
    auto* dialog = platform::Forms::FindAs<frmFind>(formnames::frmFind);
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(!dialog->isModal());
    modMain::gstrLastFind = "India";
    // Were it shown modally, this would end its modal showing.
    bool stillPending = true;
    // A modal showing would run an event loop, in which this timer fires and hides the dialog, so
    // the test would fail instead of hanging. If the command returns at once, the timer has had no
    // chance to run and stillPending stays true.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stillPending = false;
        dialog->Hide();
    });
    guard.start(0);
    f.board->ui.mnuFind->trigger();
    QVERIFY(stillPending);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->ui.Text1->Text(), QString("India"));
    // A second F7 opens no second dialog.
    QTest::keyClick(f.board->ui.tbsSwitch->tabBar(), Qt::Key_F7);
    // The same pointer means that the open dialog was used again.
    QCOMPARE(platform::Forms::FindAs<frmFind>(formnames::frmFind), dialog);
}

// Shown modally, a Find changes the switchboard behind it; Cancel ends the showing.
void tst_frmFind::modalFromTheMenu()
{
    FindFixture f;
    f.start("Pending", "p1");
    bool modal = false;
    QString landed;
    // Queued before the command, because trigger does not return until the modal dialog closes.
    // The step therefore has to end with Cancel.
    QTimer::singleShot(0, [&] {
        auto* dialog = platform::Forms::FindAs<frmFind>(formnames::frmFind);
        modal = dialog->isModal();
        f.type(dialog, "delta");
        // Taken while the dialog is still open, which shows that the list behind it changes during
        // the modal showing.
        landed = f.landed();
        dialog->ui.cmdcancel->click();
    });
    f.board->ui.mnuFind->trigger();
    QVERIFY(modal);
    QCOMPARE(landed, QString("Pending p2 p2"));
    QVERIFY(!platform::Forms::Find(formnames::frmFind));
}

// The tab switch lets window events run: a Find asked for meanwhile does nothing.
void tst_frmFind::enterDuringASearch()
{
    FindFixture f;
    f.start("Unsent", "u1");
    frmFind* dialog = f.find();
    dialog->ui.Text1->SetText("delta");
    bool ran = false;
    // Runs when the search lets events through on its way from Unsent to Pending. Were the inner
    // Enter obeyed, the switchboard would move on to Echo and the stored text would become "echo".
    QTimer::singleShot(0, dialog, [&] {
        ran = true;
        dialog->ui.Text1->SetText("echo");
        QTest::keyClick(dialog->ui.Text1->editor(), Qt::Key_Return);
    });
    dialog->ui.cmdFind->click();
    // Without this the test could pass although no event ran during the search.
    QVERIFY(ran);
    QCOMPARE(f.landed(), QString("Pending p2 p2"));
    QCOMPARE(modMain::gstrLastFind, QString("delta"));
    // Once the search is over, Enter finds again.
    QTest::keyClick(dialog->ui.Text1->editor(), Qt::Key_Return);
    // The text box still holds "echo" from the step inside the search, so this Find goes on from
    // p2 to o1 in Overdue.
    QCOMPARE(f.landed(), QString("Overdue o1 o1"));
}

void tst_frmFind::everyControlHasAnAccessibleName()
{
    FindFixture f;
    frmFind* dialog = f.find();
    const frmFindUi& ui = dialog->ui;
    // The editor inside the text box is the widget that takes the keys, so the name for screen
    // readers has to be on it and not just on the outer control.
    QCOMPARE(ui.Text1->editor()->accessibleName(), QString("Find What"));
    QCOMPARE(ui.Text1->editor()->objectName(), QString("Text1"));
    verifyAccessibleNames({ui.Image1, ui.Label1, ui.Text1->editor(), ui.cmdFind, ui.cmdcancel});
}

QTEST_MAIN(tst_frmFind)
#include "tst_frmFind.moc"
