// The record form: opening, its controls, tabs and menus, saving and closing, the record rules
// and the new key, failures on the way.
#include "core/appsettings.h"
#include "core/helpcommands.h"
#include "core/modUtilities.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/help.h"
#include "platform/keys.h"
#include "platform/mdiframe.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "recordformfixture.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <sqlite3.h>

using platform::MsgBoxScript::Shown;
using Fields = QMap<QString, QVariant>;

namespace {

// Stored rows are put in under this key. It differs from ClockKey, so a key made from the
// fixture's clock never meets it by accident; a test that wants that clash inserts under ClockKey
// instead.
const QString Key = QStringLiteral("20260101120000");
// The fixture's clock as a key.
const QString ClockKey = QStringLiteral("20261218120000");

// A separator comes back as "|", so one list comparison checks the wording, the order and the
// grouping of a menu. The ampersands of the access keys stay in the texts and are compared too.
QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return texts;
}

// A record that keeps the rules, with the focus in a box that refuses to be left, as a field
// check that finds a bad text would.
frmRebate* recordWithRefusingBox(RecordFormFixture& f, int& checks)
{
    // The handler is connected after the needed boxes are filled and before the focus is set, so
    // from the return on the counter grows with each attempt to leave the box. The lambda holds
    // the caller's counter by reference, which is why a test can read it between two commands.
    frmRebate* form = f.record();
    f.fillNeeded();
    QObject::connect(f.box(14), &platform::TextBox::Validate, f.box(14), [&checks](bool& cancel) {
        ++checks;
        cancel = true;
    });
    f.box(14)->SetFocus();
    return form;
}

// An engine failure for the next writes of the table: the first `times` give the engine's
// busy answer.
void busyWrites(int times)
{
    // The callback below goes to the engine as a plain function pointer and can capture nothing,
    // so the count lives in a static. Each call of busyWrites sets it afresh, whatever an earlier
    // test left.
    static int left = 0;
    left = times;
    // The function takes no arguments and belongs to this connection. Registering the same name
    // again replaces the earlier definition, so a second call on one database is allowed.
    sqlite3_create_function(
        modMain::gdbMain->handle(), "pvx_busy", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value**) {
            // Each firing of a trigger uses up one failure. With times = 1 the first write ends
            // with the busy code and the next gets a plain 0 and goes through; with times = 2 the
            // second write fails as well.
            if (left > 0) {
                --left;
                sqlite3_result_error_code(context, SQLITE_BUSY);
            } else {
                sqlite3_result_int(context, 0);
            }
        },
        nullptr, nullptr);
    // Both statements are covered because the save of a new record adds a row and a later one
    // changes it. busyEngineRetriedOnce calls this twice on one database, and without IF NOT
    // EXISTS the second CREATE TRIGGER would fail.
    for (const char* when : {"INSERT", "UPDATE"})
        modMain::gdbMain->Execute(
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS busy_%1 BEFORE %1 ON Rebates "
                           "BEGIN SELECT pvx_busy(); END")
                .arg(QLatin1String(when)));
}

// Makes every later INSERT or UPDATE of Rebates fail for good, unlike busyWrites, which lets
// writes through after a while. Rows a test needs must be inserted before the call, because the
// triggers refuse the fixture's writes too, and it can run once per database since the trigger
// names would then be taken.
void refuseWrites()
{
    for (const char* when : {"INSERT", "UPDATE"})
        modMain::gdbMain->Execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON Rebates "
                                                 "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                                      .arg(QLatin1String(when)));
}

// A stored rebate that keeps every rule.
void insertRebate(RecordFormFixture& f, const QString& key, const Fields& more = {})
{
    // The defaults come first and the caller's fields are laid over them by name, so
    // {"ProductName", "Gadget"} would replace Widget while {"Rejected", 1} is added. Columns named
    // in neither are left out of the insert.
    Fields fields{{"RebateName", "Acme"},
                  {"ProductName", "Widget"},
                  {"PurchasePrice", 1234.5},
                  {"RebateAmount", 5.0}};
    for (auto it = more.begin(); it != more.end(); ++it)
        fields[it.key()] = it.value();
    f.insert(key, fields);
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data supplies the rows
// for the slot of the same name, which then runs once per row. Each test builds its own
// RecordFormFixture, but the modMain globals, the status line, the message box script and the help
// backend are shared by the whole process, so a test that changes them has to put them back or set
// them before reading.
class tst_frmRebate : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first fixture exists; init below runs again before each test and each
    // data row.
    void initTestCase() { testsupport::UsePrivateRuntimeDir(); }
    // The status line outlives a fixture. Clearing it keeps a check for "Ready..." from passing on
    // a text the previous test left there.
    void init() { platform::StatusLine::Set(QString()); }

    void opensANewRecord();
    void opensAStoredRecord();
    void controlsAsDesigned();
    void tabOrderSkipsHiddenPanels();
    void accessKeysAndLabels();
    void clickOnTheFormMovesNoFocus();
    void tabsByKeyAndClick();
    void menusAsDesigned();
    void clipboardKeysReachTheMenu();
    void disabledShortcutsDoNothing();
    void zoomBoxOnAltZ();
    void toolbarAndWindowItems();
    void helpCommands();
    void placeRestoredAndWritten_data();
    void placeRestoredAndWritten();
    void statusTextsOfButtons();
    void rejectedBoxMarksTheRecord();

    void recordRules_data();
    void recordRules();
    void newKeyFromTheClock();
    void takenKeyMovesOn();
    void saveAndStay();
    void saveAndClose_data();
    void saveAndClose();
    void closingWithoutSaving_data();
    void closingWithoutSaving();
    void fieldTransfer();
    void lineBreaksBothWays();

    void failedOpen();
    void failedSaveAndClose();
    void failedSaveAndStay();
    void busyEngineRetriedOnce();
    void unreadableTextInTheRules();
    void refusedBoxStopsCommands();
    void savesWithoutFocusMoveCheckTheBox();
    void cancelSkipsTheCheck();
    void realMessageBoxLeavesReady();
};

void tst_frmRebate::opensANewRecord()
{
    RecordFormFixture f;
    // Switched on by hand first, so that finding it off further down shows that the opening form
    // did it.
    frameBar().Buttons(QStringLiteral("Print")).SetEnabled(true);
    // The opener's request for a new record. The form takes it while opening and clears it, as
    // checked below, so the request cannot carry over to a record opened later.
    modMain::gbNewRebate = true;
    frmRebate* form = f.record();
    QVERIFY(form);
    QVERIFY(!modMain::gbNewRebate);
    QCOMPARE(form->Caption(), QStringLiteral("Rebate Form - [New Record]"));
    QVERIFY(!form->ui.cmdOK->isEnabled());
    QVERIFY(!form->ui.cmdDelete->isEnabled());
    QVERIFY(form->ui.cmdCancel->isEnabled());
    QVERIFY(!form->ui.mnuSaveRecord->isEnabled());
    QVERIFY(!form->ui.mnuSaveRecordAndCloseForm->isEnabled());
    QVERIFY(!form->ui.mnuPrint->isEnabled());
    QVERIFY(form->ui.mnuToolbar->isChecked());
    for (const char* key : {"Save", "Print", "Delete"}) {
        // Off but visible: the record buttons appear in the frame's toolbar with the form even
        // when there is nothing to save, print or delete. After the form closes they are hidden,
        // which saveAndClose checks for Save.
        QVERIFY2(!frameButton(key), key);
        QVERIFY(frameBar().Buttons(QString::fromLatin1(key)).Visible());
    }
    QVERIFY(!form->mbDirty && !form->IsDirty());
    QCOMPARE(f.formTab(), QStringLiteral("Product Info"));
    QVERIFY(form->ui.picTabs[0]->isVisible());
    QVERIFY(!form->ui.picTabs[1]->isVisible() && !form->ui.picTabs[2]->isVisible());
    // The focus sits in the editor widget inside a TextBox, not in the TextBox object, so focus
    // checks compare with editor() throughout.
    QCOMPARE(focused(), f.box(14)->editor());
    QCOMPARE(f.status(), QStringLiteral("Name of product purchased..."));
    for (platform::TextBox* box : form->ui.txtFields)
        if (box)
            QCOMPARE(box->Text(), QString());
    QVERIFY(!form->ui.chkFields[21]->isChecked());
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    QCOMPARE(platform::Form::MdiArea()->activeSubWindow(), form->subWindow());
    // The form's menus stand in the frame.
    QCOMPARE(modMain::gfrmMDI->menuBar()->actions().at(1)->text(), QStringLiteral("&Edit"));
}

void tst_frmRebate::opensAStoredRecord()
{
    RecordFormFixture f;
    // The values are picked for their conversions. The address carries CR LF, the dates are in ISO
    // form, and the postage is a stored 0 that can be held against the coupon amount, which is
    // left Null; both must read $0.00.
    insertRebate(f, Key,
                 {{"Address", "1 Main St\r\nSpringfield"},
                  {"PhoneNumber", "(555) 123-4567"},
                  {"PostagePrice", 0.0},
                  {"DateSent", "2005-03-04"},
                  {"DateDue", "2005-04-29"},
                  {"Rejected", 1}});
    frmRebate* form = f.record(Key);
    // The caption names the rebate, not the product; a record without a key shows [New Record] in
    // its place.
    QCOMPARE(form->Caption(), QStringLiteral("Rebate Form - [Acme]"));
    QCOMPARE(form->RebateKeyText(), Key);
    // An amount gets a dollar sign and two decimals but no thousands separator: 1234.5 becomes
    // $1234.50.
    QCOMPARE(f.box(2)->Text(), QStringLiteral("$1234.50"));
    QCOMPARE(f.box(4)->Text(), QStringLiteral("$5.00"));
    QCOMPARE(f.box(6)->Text(), QStringLiteral("$0.00"));
    // A Null amount reads as 0, other Null columns as empty boxes.
    QCOMPARE(f.box(3)->Text(), QStringLiteral("$0.00"));
    for (int index : {1, 7, 10, 11, 15, 16, 17, 19, 22})
        QCOMPARE(f.box(index)->Text(), QString());
    QCOMPARE(f.box(0)->Text(), QStringLiteral("1 Main St\nSpringfield"));
    // The column holds 2005-03-04 and the box shows month, day and year without leading zeros.
    QCOMPARE(f.box(5)->Text(), QStringLiteral("3/4/2005"));
    QCOMPARE(f.box(13)->Text(), QStringLiteral("(555) 123-4567"));
    QVERIFY(form->ui.chkFields[21]->isChecked());
    QVERIFY(!form->ui.chkFields[0]->isChecked());
    // Every fill raised its change; none of it outlasts the opening.
    QVERIFY(!form->mbDirty);
    QVERIFY(!form->ui.cmdOK->isEnabled() && !form->ui.mnuSaveRecord->isEnabled());
    QVERIFY(!frameButton("Save"));
    // Delete and Print depend on the record being stored, Save on a change having been made. So an
    // unchanged stored record has the first two on and Save off.
    QVERIFY(form->ui.cmdDelete->isEnabled() && frameButton("Delete"));
    QVERIFY(form->ui.mnuPrint->isEnabled() && frameButton("Print"));
    QVERIFY(form->ui.cmdCancel->isEnabled());
    QCOMPARE(f.formTab(), QStringLiteral("Product Info"));
    QCOMPARE(focused(), f.box(14)->editor());
    QCOMPARE(f.status(), QStringLiteral("Name of product purchased..."));
}

void tst_frmRebate::controlsAsDesigned()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    const frmRebateUi& ui = form->ui;
    QCOMPARE(ui.tbsTabs->Count(), 3);
    const char* const tips[] = {"View Product Information", "View RebateInformation",
                                "View Followup Information"};
    for (int i = 1; i <= 3; ++i) {
        // Tab items count from 1 while the tips array counts from 0, hence the i - 1 below. Key
        // and caption are the same text, so either can identify a tab.
        QCOMPARE(ui.tbsTabs->Item(i)->Key(), ui.tbsTabs->Item(i)->Caption());
        QCOMPARE(ui.tbsTabs->Item(i)->ToolTipText(), QString::fromLatin1(tips[i - 1]));
    }
    QCOMPARE(ui.tbsTabs->Item(2)->Caption(), QStringLiteral("Rebate Info"));
    QCOMPARE(ui.Frame1->title(), QStringLiteral("Rebate Contact Information"));
    QCOMPARE(ui.Frame3->title(), QStringLiteral("Submission Information"));
    QCOMPARE(ui.Frame2->title(), QStringLiteral("Product Information"));
    QCOMPARE(ui.Frame4->title(), QStringLiteral("Followup Information"));
    QCOMPARE(ui.fraRejected->title(), QStringLiteral("Rejection Information"));
    QCOMPARE(ui.lblProductLine->text(),
             QStringLiteral("Enter information on the product you purchased."));

    // Every box with its label, its field, its status text and an accessible name.
    int boxes = 0;
    // Labels, boxes and check boxes share one numbering. Number 21 is the Rejected check box, so
    // the text box array has a hole there, and its 23 places hold 22 boxes.
    for (int i = 0; i < int(ui.txtFields.size()); ++i) {
        platform::TextBox* box = ui.txtFields[i];
        if (i == 21) {
            QVERIFY(!box);
            continue;
        }
        ++boxes;
        QVERIFY(box);
        // The buddy is the inner editor, so the label's access key puts the focus where typing
        // goes.
        QCOMPARE(ui.lblLabels[i]->buddy(), box->editor());
        // The accessible name is the label without its ampersand and its last character, the
        // colon. "Amount Rec&'d:" turns into "Amount Rec'd:" and then "Amount Rec'd". A label
        // ending in anything but one colon would lose a letter here.
        QString name = ui.lblLabels[i]->text().remove(QLatin1Char('&'));
        name.chop(1);
        QCOMPARE(box->editor()->accessibleName(), name);
        QVERIFY(box->property("DataField").isValid());
        // The Tag is the text the status line shows when the box gets the focus. Box 18 is exempt:
        // it is disabled, as checked below, and so never takes the focus.
        if (i != 18)
            QVERIFY(!box->property("Tag").toString().isEmpty());
    }
    QCOMPARE(boxes, 22);
    QCOMPARE(ui.lblLabels[8]->text(), QStringLiteral("Amount Rec&'d:"));
    QCOMPARE(ui.txtFields[8]->editor()->accessibleName(), QStringLiteral("Amount Rec'd"));
    QCOMPARE(ui.txtFields[20]->property("Tag").toString(),
             QStringLiteral("Name of rebate offer..."));
    for (int multi : {0, 15, 16, 17})
        QVERIFY(ui.txtFields[multi]->MultiLine());
    // The cast is not checked at run time. It holds for box 2 because that is a single-line box,
    // not one of the multi-line boxes listed above.
    QCOMPARE(static_cast<QLineEdit*>(ui.txtFields[2]->editor())->alignment() & Qt::AlignRight,
             Qt::AlignRight);
    for (int link : {7, 22})
        QCOMPARE(ui.txtFields[link]->ForeColor(), QColor(0, 0, 255));
    QVERIFY(!ui.txtFields[18]->isEnabled());
    QCOMPARE(ui.chkFields[21]->text(), QStringLiteral("Rebate &Rejected"));
    // isVisible would also be false for a control on a tab that is not in front, so isHidden is
    // asked: it tells whether the control itself was hidden.
    QVERIFY(ui.chkFields[0]->isHidden() && !ui.chkFields[0]->isEnabled());
    QCOMPARE(ui.cmdOK->text(), QStringLiteral("&OK"));
    QCOMPARE(ui.cmdDelete->text(), QStringLiteral("Delete"));
    QCOMPARE(ui.cmdCancel->text(), QStringLiteral("&Cancel"));
    const std::pair<QPushButton*, const char*> pictures[] = {
        {ui.cmdDial, "Dial the number"},
        {ui.cmdEditEmail, "Edit the email address"},
        {ui.cmdEditWeb, "Edit the web site URL"}};
    for (const auto& [button, tip] : pictures) {
        QCOMPARE(button->toolTip(), QString::fromLatin1(tip));
        // These buttons carry a picture, so the tip doubles as the name a screen reader speaks.
        // Changing one without the other breaks this line.
        QCOMPARE(button->accessibleName(), button->toolTip());
        QVERIFY(!button->icon().isNull());
    }
    // Every control the focus can reach has a name for the screen reader.
    for (QWidget* w : form->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !qobject_cast<QMenuBar*>(w)) {
            // Visibility is not part of the condition, so controls on the two tabs behind are
            // checked as well. Disabled controls are passed over, as Tab cannot reach them, and so
            // is the menu bar. The interface pointer is tested before use because Qt may return
            // null.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(face && !face->text(QAccessible::Name).isEmpty(),
                     qPrintable(w->metaObject()->className()));
        }

    // A fixed window without minimise and maximise buttons, help topic 5000.
    const Qt::WindowFlags flags = form->subWindow()->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint) && !(flags & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes leave the window no room to be resized.
    QCOMPARE(form->subWindow()->minimumSize(), form->subWindow()->maximumSize());
    // The design gives the client area in twips, so both sides go through the same conversion
    // before the comparison in pixels.
    QCOMPARE(form->centralWidget()->size(),
             QSize(platform::TwipsToPixels(frmRebateUi::ClientWidth),
                   platform::TwipsToPixels(frmRebateUi::ClientHeight)));
    QCOMPARE(form->HelpContextID(), 5000);
}

// Tab moves through the shown panel's boxes and buttons by their designed order.
void tst_frmRebate::tabOrderSkipsHiddenPanels()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    f.box(20)->SetText(QStringLiteral("Acme")); // OK is enabled by the change
    form->ui.tbsTabs->Item(2)->SetSelected(true);
    f.box(20)->SetFocus();
    // Cmd buttons that are off are passed over by Tab: cmdDelete is missing because a new record
    // has nothing to delete, and cmdOK would be missing too without the change made above. Box 18
    // is disabled and left out as well. Box 20 at the end shows that the order closes into a ring
    // without entering a hidden panel.
    const QList<QWidget*> expected = {
        f.box(0)->editor(),    f.box(13)->editor(),        form->ui.cmdDial,    f.box(7)->editor(),
        form->ui.cmdEditEmail, f.box(22)->editor(),        form->ui.cmdEditWeb, f.box(4)->editor(),
        f.box(19)->editor(),   f.box(17)->editor(),        f.box(5)->editor(),  f.box(6)->editor(),
        f.box(9)->editor(),    f.box(10)->editor(),        f.box(8)->editor(),  form->ui.cmdOK,
        form->ui.cmdCancel,    form->ui.tbsTabs->tabBar(), f.box(20)->editor()};
    for (QWidget* next : expected) {
        // Boxes 0 and 17 are multi-line, yet Tab has to leave them like any other box and not put
        // a tab character into the text.
        press(Qt::Key_Tab);
        QCOMPARE(focused(), next);
    }
    form->ui.tbsTabs->Item(3)->SetSelected(true);
    // The third tab is entered at its first box and followed for three steps: postage, the
    // Rejected check box, then box 16.
    f.box(11)->SetFocus();
    for (QWidget* next : {static_cast<QWidget*>(f.box(12)->editor()),
                          static_cast<QWidget*>(form->ui.chkFields[21]), f.box(16)->editor()}) {
        press(Qt::Key_Tab);
        QCOMPARE(focused(), next);
    }
}

void tst_frmRebate::accessKeysAndLabels()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    f.box(14)->SetFocus();
    press(Qt::Key_U, Qt::AltModifier);
    QCOMPARE(focused(), f.box(1)->editor());
    // The reason tells an access key from a Tab or a click, so code that reacts to how the focus
    // arrived can depend on it.
    QCOMPARE(f.box(1)->FocusReason(), Qt::ShortcutFocusReason);
    QCOMPARE(f.status(), QStringLiteral("Date product was purchased..."));
    // A label on a hidden tab has no access key.
    press(Qt::Key_K, Qt::AltModifier);
    // Alt+K belongs to the label of box 17 on Rebate Info. With Product Info in front the key has
    // no effect; after the switch below the same key reaches box 17.
    QCOMPARE(focused(), f.box(1)->editor());
    form->ui.tbsTabs->Item(2)->SetSelected(true);
    f.box(20)->SetFocus();
    press(Qt::Key_K, Qt::AltModifier);
    QCOMPARE(focused(), f.box(17)->editor());
}

// A click on a label of no box, a frame or the form's own surface leaves the focus in its box, and
// a click into the form behind the switchboard brings it to the front.
void tst_frmRebate::clickOnTheFormMovesNoFocus()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    int checks = 0;
    // A refused or completed attempt to leave the box would raise Validate, so a count of 0 shows
    // that the focus never even began to move. Comparing the focus alone would miss a move there
    // and back.
    connect(f.box(14), &platform::TextBox::Validate, this, [&checks](bool&) { ++checks; });
    f.box(14)->SetFocus();
    // The form is a child window of the MDI frame, so window() gives the frame. The clicks are
    // sent to the frame's native window with mapped coordinates, so that Qt finds the widget under
    // the point and applies its own focus and activation rules, as it does for a real mouse.
    QWidget* frame = form->window();
    for (QWidget* spot : {static_cast<QWidget*>(form->ui.lblProductLine),
                          static_cast<QWidget*>(form->ui.Frame2), form->centralWidget()}) {
        QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {},
                          spot->mapTo(frame, QPoint(2, 2)));
        QCOMPARE(focused(), f.box(14)->editor());
    }
    QCOMPARE(checks, 0);
    // The switchboard beside the form, so that the click lands on the form.
    f.board->subWindow()->move(form->subWindow()->geometry().right() + 1, 0);
    platform::Form::MdiArea()->setActiveSubWindow(f.board->subWindow());
    QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {},
                      form->ui.lblProductLine->mapTo(frame, QPoint(2, 2)));
    QCOMPARE(platform::Form::MdiArea()->activeSubWindow(), form->subWindow());
    QCOMPARE(focused(), f.box(14)->editor());
}

void tst_frmRebate::tabsByKeyAndClick()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    // Counts the switches by keyboard: three steps forward go around all three tabs, one step back
    // makes four. A key handled by both the form and the tab strip would show up as a higher
    // count.
    QSignalSpy clicks(form->ui.tbsTabs, &platform::TabStrip::Click);
    f.box(14)->SetFocus();
    // Ctrl+Tab switches once, and the focus goes to the first box of the tab shown.
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.formTab(), QStringLiteral("Rebate Info"));
    QCOMPARE(clicks.count(), 1);
    QVERIFY(form->ui.picTabs[1]->isVisible() && !form->ui.picTabs[0]->isVisible());
    QCOMPARE(focused(), f.box(20)->editor());
    QCOMPARE(f.box(20)->FocusReason(), Qt::TabFocusReason);
    QCOMPARE(f.status(), QStringLiteral("Name of rebate offer..."));
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.formTab(), QStringLiteral("Followup Info"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.formTab(), QStringLiteral("Product Info"));
    QCOMPARE(focused(), f.box(14)->editor());
    // Ctrl+Shift+Tab goes back, from the first tab to the last.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    // The press above uses Key_Backtab because Qt reports Tab with Shift held as that key. From
    // Product Info, the first tab, one step back wraps round to the last.
    QCOMPARE(f.formTab(), QStringLiteral("Followup Info"));
    QCOMPARE(clicks.count(), 4);
    QCOMPARE(focused(), f.box(11)->editor());
    // The Rejected box switches tabs too; a click on a tab (the bar keeps no focus) as well.
    form->ui.tbsTabs->tabBar()->setCurrentIndex(1);
    QCOMPARE(f.formTab(), QStringLiteral("Rebate Info"));
    QCOMPARE(focused(), f.box(20)->editor());
    QVERIFY(!form->ui.picTabs[2]->isVisible());
    // With the focus outside the panels, a switch leaves it there.
    form->ui.cmdCancel->setFocus();
    form->ui.tbsTabs->tabBar()->setCurrentIndex(0);
    QCOMPARE(focused(), form->ui.cmdCancel);
}

void tst_frmRebate::menusAsDesigned()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    QStringList titles;
    for (const QAction* a : form->menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Window", "&Help"}));
    // Texts are compared raw. A doubled ampersand stands for a printed one, so "Save Record &&
    // &Close Form" shows a single "&" and has C as its access key.
    QCOMPARE(menuTexts(form->ui.mnuFile),
             QStringList({"&Save Record", "Save Record && &Close Form", "Close &without Saving",
                          "|", "&Delete Record", "|", "&Print Record"}));
    QCOMPARE(menuTexts(form->ui.mnuEdit), QStringList({"Cu&t", "&Copy", "&Paste"}));
    QCOMPARE(menuTexts(form->ui.mnuView), QStringList({"&Toolbar", "|", "&Options..."}));
    // The comparison stops after the first three items, so entries further down the Window menu do
    // not affect it.
    QCOMPARE(menuTexts(form->ui.mnuWindow).mid(0, 3),
             QStringList({"Tile &Horizontally", "Tile &Vertically", "&Cascade"}));
    QCOMPARE(menuTexts(form->ui.mnuHelp),
             QStringList({"&Contents...", "&Search For Help On...", "|", "&About Pennivox...", "|",
                          "Show &Tip of the Day...", "|", "Savorant on the web..."}));
    const std::pair<QAction*, const char*> shortcuts[] = {{form->ui.mnuSaveRecord, "Ctrl+S"},
                                                          {form->ui.mnuPrint, "Ctrl+P"},
                                                          {form->ui.mnuCut, "Ctrl+X"},
                                                          {form->ui.mnuCopy, "Ctrl+C"},
                                                          {form->ui.mnuPaste, "Ctrl+V"}};
    for (const auto& [action, keys] : shortcuts)
        QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(keys)));
}

// Ctrl+X, C and V run the Edit menu's items, never the box's own clipboard keys.
void tst_frmRebate::clipboardKeysReachTheMenu()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    f.box(14)->SetText(QStringLiteral("Widget"));
    f.box(14)->SetFocus();
    f.box(14)->SetSelStart(0);
    f.box(14)->SetSelLength(6);
    QSignalSpy cut(form->ui.mnuCut, &QAction::triggered);
    QSignalSpy copy(form->ui.mnuCopy, &QAction::triggered);
    QSignalSpy paste(form->ui.mnuPaste, &QAction::triggered);
    // A known text is on the clipboard beforehand, so finding it empty at the end has to be the
    // work of the commands and not of a clipboard that was empty all along.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    press(Qt::Key_X, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    // Each key must run its item exactly once. The order of the presses matters too: Cut puts
    // "Widget" on the clipboard, Copy without a selection empties it, and Paste then has nothing
    // to insert. With the box's own keys "Widget" would be back in the box.
    QCOMPARE(cut.count(), 1);
    QCOMPARE(copy.count(), 1);
    QCOMPARE(paste.count(), 1);
    // The form's commands, not the box's: Cut took the selection, Copy with nothing selected
    // emptied the clipboard (the box's own Copy leaves it), so Paste added nothing.
    QCOMPARE(f.box(14)->Text(), QString());
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    // While an item is off its key does nothing, in the box neither.
    f.box(14)->SetText(QStringLiteral("Widget"));
    f.box(14)->SetSelStart(0);
    f.box(14)->SetSelLength(6);
    // The action is switched off, not removed. The key must not fall through to the editor's
    // built-in cut, which would empty the box while the trigger count stayed at 1.
    form->ui.mnuCut->setEnabled(false);
    press(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(cut.count(), 1);
    QCOMPARE(f.box(14)->Text(), QStringLiteral("Widget"));
}

void tst_frmRebate::disabledShortcutsDoNothing()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    QSignalSpy save(form->ui.mnuSaveRecord, &QAction::triggered);
    QSignalSpy print(form->ui.mnuPrint, &QAction::triggered);
    f.box(14)->SetFocus();
    // take() hands over the boxes recorded so far and empties the list, so the check below sees
    // what these two keys caused and nothing older.
    platform::MsgBoxScript::take();
    press(Qt::Key_S, Qt::ControlModifier);
    press(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(save.count(), 0);
    QCOMPARE(print.count(), 0);
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    QCOMPARE(RecordFormFixture::rows(), 0);
    // A change turns Save on, and Ctrl+S saves.
    f.fillNeeded();
    f.box(14)->SetFocus();
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(save.count(), 1);
    QCOMPARE(RecordFormFixture::rows(), 1);
}

void tst_frmRebate::zoomBoxOnAltZ()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    f.box(14)->SetText(QStringLiteral("Widget"));
    // Filling the box has marked the record as changed. The mark is reset by hand so that finding
    // it set afterwards proves that the text returned by the zoom box marks the record too.
    form->mbDirty = false;
    // Queued before the key is pressed, because the press does not return until the zoom box has
    // closed. The timer fires inside the box's own event loop, where the lambda edits the text and
    // clicks OK. Set after the press, it would come too late.
    QTimer::singleShot(0, [] {
        auto* zoom = platform::Forms::FindAs<frmZoomBox>(formnames::frmZoomBox);
        QVERIFY(zoom && zoom->isVisible());
        QCOMPARE(zoom->txtText->Text(), QStringLiteral("Widget"));
        zoom->txtText->SetText(QStringLiteral("Widget, blue"));
        zoom->btnOK->click();
    });
    f.box(14)->SetFocus();
    press(Qt::Key_Z, Qt::AltModifier);
    QCOMPARE(f.box(14)->Text(), QStringLiteral("Widget, blue"));
    QVERIFY(form->mbDirty);
    QVERIFY(!modUtilities::IsFormLoaded(formnames::frmZoomBox));
    // On a button there is nothing to zoom.
    form->ui.cmdCancel->setFocus();
    press(Qt::Key_Z, Qt::AltModifier);
    QVERIFY(!modUtilities::IsFormLoaded(formnames::frmZoomBox));
}

void tst_frmRebate::toolbarAndWindowItems()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    // Hidden by the frame's own item: the form's mark still says shown.
    frmMDI::Instance()->ui.mnuViewToolbar->trigger();
    QVERIFY(!frameBar().isVisible());
    // The mark belongs to the form's item and is not kept in step with the bar, which leaves the
    // two apart here.
    QVERIFY(form->ui.mnuToolbar->isChecked());
    form->ui.mnuToolbar->trigger();
    // The item flips its own mark and gives the bar that state; it does not flip the bar. From
    // mark on and bar hidden, the first trigger gives mark off and bar still hidden, the second
    // gives both on.
    QVERIFY(!form->ui.mnuToolbar->isChecked());
    QVERIFY(!frameBar().isVisible());
    form->ui.mnuToolbar->trigger();
    QVERIFY(form->ui.mnuToolbar->isChecked());
    QVERIFY(frameBar().isVisible());

    // Cascade lays the windows one over the other, as the frame's own item does.
    QMdiSubWindow* sub = form->subWindow();
    // Moves the form off its place first, so that the positions checked below come from the
    // cascade.
    sub->move(300, 200);
    form->ui.mnuCascade->trigger();
    const QList<QMdiSubWindow*> windows = platform::Form::MdiArea()->subWindowList();
    // The switchboard and the record form. The first window goes to the corner and the second lies
    // further right and down; tiled vertically they stand side by side, so both tops are 0.
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows[0]->pos(), QPoint(0, 0));
    QVERIFY(windows[1]->pos().x() > 0 && windows[1]->pos().y() > 0);
    form->ui.mnuTileVertically->trigger();
    QCOMPARE(windows[0]->pos().y(), 0);
    QCOMPARE(windows[1]->pos().y(), 0);
}

void tst_frmRebate::helpCommands()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    platform::Help::StartRecording();
    // A failing check returns from the function at once, so the cleanup hangs on a scope guard.
    // Without it the recording and the help file name would stay set for the tests that follow.
    const auto stop = qScopeGuard([] {
        platform::Help::StopRecording();
        platform::App::SetHelpFile(QString());
    });
    platform::App::SetHelpFile(QString());
    platform::MsgBoxScript::take();
    form->ui.mnuContents->trigger();
    form->ui.mnuSearchForHelpOn->trigger();
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 2);
    for (const Shown& box : shown) {
        QCOMPARE(box.text, QStringLiteral("Unable to display Help Contents. There is no Help "
                                          "associated with this project."));
        QCOMPARE(box.style, 64);
        // A notice from a help command carries the form's caption as its title, whereas a logged
        // failure is titled "Pennivox Error".
        QCOMPARE(box.title, QStringLiteral("Rebate Form - [New Record]"));
    }
    QCOMPARE(f.status(), QStringLiteral("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    // F1 without a help file does nothing.
    f.box(14)->SetFocus();
    press(Qt::Key_F1);
    QVERIFY(platform::Help::Recorded().isEmpty());

    // Any path will do for the name, since the calls are recorded and no viewer is started.
    platform::App::SetHelpFile(f.app.file(QStringLiteral("pennivox.hlp")));
    form->ui.mnuContents->trigger();
    form->ui.mnuSearchForHelpOn->trigger();
    press(Qt::Key_F1);
    const QList<platform::Help::Call> calls = platform::Help::Recorded();
    // Contents, search and one F1. The F1 pressed earlier, while no help file was set, must not
    // have left a call.
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls[0].command, int(platform::Help::HELP_CONTENTS));
    QCOMPARE(calls[1].command, int(platform::Help::HELP_PARTIALKEY));
    // The search opens with an empty keyword, so no entry is chosen beforehand. F1 below passes
    // the form's own topic number, the same 5000 that HelpContextID returns.
    QCOMPARE(calls[1].keyword, QString());
    QCOMPARE(calls[2].command, int(platform::Help::HELP_CONTEXT));
    QCOMPARE(calls[2].context, 5000);
    QCOMPARE(calls[0].parent.data(), form);
    QCOMPARE(calls[1].parent.data(), form);

    // A failing help call is logged under the form's name, at its item.
    platform::Help::StopRecording();
    QStringList texts;
    // The replacement backend notes the status text at the moment of the call. That is the one
    // chance to see "Loading help file...", because after the error the label is back at
    // "Ready...".
    platform::Help::SetBackend([&](const platform::Help::Call&) {
        texts << f.status();
        throw platform::Error(53, QStringLiteral("File not found"), QStringLiteral("Help"));
    });
    form->ui.mnuSearchForHelpOn->trigger();
    form->ui.mnuContents->trigger();
    // The backend lambda refers to local variables of this test, so it has to be taken out before
    // they go out of scope.
    platform::Help::SetBackend({});
    QCOMPARE(texts, QStringList({"Loading help file...", "Loading help file..."}));
    QCOMPARE(platform::MsgBoxScript::take().size(), 2);
    // The log gives the failing item as location and the form as source. The tabs and the CR LF
    // are part of the log format being checked.
    QVERIFY(f.log().contains(QStringLiteral("Error Location:\t\tmnuSearchForHelpOn_Click\r\n")));
    QVERIFY(f.log().contains(QStringLiteral("Error Location:\t\tmnuContents_Click\r\n")));
    QVERIFY(f.log().contains(QStringLiteral("Error Source:\t\tfrmRebate\r\n")));
    QCOMPARE(f.status(), QStringLiteral("Ready..."));
}

void tst_frmRebate::placeRestoredAndWritten_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("nothing stored") << ""
                                    << "" << 1095 << 330;
    QTest::newRow("stored") << "1500"
                            << "600" << 1500 << 600;
    // "left" is no number and "1e999" is beyond the range of a double. Both have to fall back to
    // the default place, exactly as if nothing were stored.
    QTest::newRow("no numbers") << "left"
                                << "1e999" << 1095 << 330;
}

void tst_frmRebate::placeRestoredAndWritten()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(int, x);
    QFETCH(int, y);
    RecordFormFixture f;
    // An empty left stands for the row without settings. The rows give both values or neither, so
    // testing one of them is enough.
    if (!left.isEmpty()) {
        appsettings::SaveSetting(QStringLiteral("RebateLeft"), left);
        appsettings::SaveSetting(QStringLiteral("RebateTop"), top);
    }
    frmRebate* form = f.record();
    QCOMPARE(form->Left(), x);
    QCOMPARE(form->Top(), y);
    // The new place is written when the form closes, even by the command that throws the record
    // away, and it is stored as plain whole-number text. The second opening below reads it back.
    form->Move(2250, 750);
    form->ui.mnuCloseWOSave->trigger();
    QCOMPARE(appsettings::Setting(QStringLiteral("RebateLeft"), {}), QStringLiteral("2250"));
    QCOMPARE(appsettings::Setting(QStringLiteral("RebateTop"), {}), QStringLiteral("750"));

    // A minimised window keeps the place stored.
    form = f.record();
    QCOMPARE(form->Left(), 2250);
    form->SetWindowState(platform::vbMinimized);
    form->ui.mnuCloseWOSave->trigger();
    QCOMPARE(appsettings::Setting(QStringLiteral("RebateLeft"), {}), QStringLiteral("2250"));
}

void tst_frmRebate::statusTextsOfButtons()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    // The change switches OK on; a disabled button could not take the focus in the first turn of
    // the loop.
    f.box(14)->SetText(QStringLiteral("Widget"));
    const std::pair<QWidget*, const char*> controls[] = {
        {form->ui.cmdOK, "Save and close..."},
        {form->ui.cmdCancel, "Close without saving..."},
        {form->ui.chkFields[21], "Rejection status..."},
        {form->ui.cmdDial, "Ready..."},
    };
    for (const auto& [control, text] : controls) {
        // A control can take the focus only while its tab is in front. The Rejected check box
        // needs tab 3 and the Dial button tab 2; OK and Cancel lie outside the panels and work
        // with either.
        form->ui.tbsTabs->Item(control == form->ui.chkFields[21] ? 3 : 2)->SetSelected(true);
        f.box(14)->SetText(QStringLiteral("other"));
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.status(), QString::fromLatin1(text));
    }
    // The edit buttons keep what the label showed.
    form->ui.tbsTabs->Item(2)->SetSelected(true);
    // These buttons write nothing to the status line, so the previous text stays. After Dial that
    // is "Ready..."; after box 7 it is that box's own text, and the second button leaves it
    // standing.
    form->ui.cmdEditEmail->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.status(), QStringLiteral("Ready..."));
    f.box(7)->SetFocus();
    form->ui.cmdEditWeb->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.status(), QStringLiteral("Contact email address..."));
}

void tst_frmRebate::rejectedBoxMarksTheRecord()
{
    RecordFormFixture f;
    insertRebate(f, Key);
    frmRebate* form = f.record(Key);
    QVERIFY(!form->mbDirty);
    // The check box is on the third tab, so that tab has to be in front before a mouse click can
    // reach it.
    form->ui.tbsTabs->Item(3)->SetSelected(true);
    QTest::mouseClick(form->ui.chkFields[21], Qt::LeftButton);
    QVERIFY(form->ui.chkFields[21]->isChecked());
    QVERIFY(form->mbDirty);
    QVERIFY(form->ui.cmdOK->isEnabled() && frameButton("Save"));
    form->mnuSaveRecord_Click();
    QCOMPARE(RecordFormFixture::column(Key, "Rejected").toInt(), 1);
}

void tst_frmRebate::recordRules_data()
{
    // Each row gives the box texts by box number, the tab the save starts from, and the title, tab
    // and focus expected. An empty title means that the rules are kept and the record is written.
    QTest::addColumn<Fields>("boxes");
    QTest::addColumn<int>("fromTab");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("focus");
    // Several rules are broken at once here; the rebate name is checked first, so it is the one
    // reported.
    QTest::newRow("every box empty") << Fields{} << 1 << "Missing Rebate Name"
                                     << "Rebate Info" << 20;
    QTest::newRow("no product, from its own tab")
        << Fields{{"20", "Acme"}} << 1 << "Missing Product Name"
        << "Product Info" << 14;
    // Box 5, the date sent, is filled and box 9, the date due, is not. The box at fault lies on
    // another tab, so this row also covers the switch.
    QTest::newRow("sent, no due date, from Product Info")
        << Fields{{"5", "3/4/2005"}} << 1 << "Missing Date Due"
        << "Rebate Info" << 9;
    // A followup postage of $1.50 in box 12 calls for a date in box 11. A postage of $0.00 does
    // not, as fieldTransfer shows.
    QTest::newRow("followup postage, from Rebate Info")
        << Fields{{"12", "$1.50"}} << 2 << "Missing Followup Date"
        << "Followup Info" << 11;
    // Sent on March 5 and received on March 4. The due date and the amount received are filled in
    // so that no earlier rule speaks, and the focus goes to the received date, not to the sent
    // one.
    QTest::newRow("sent after received, from Followup Info")
        << Fields{{"5", "3/5/2005"}, {"9", "3/6/2005"}, {"10", "3/4/2005"}, {"8", "$5.00"}} << 3
        << "Dates Invalid"
        << "Rebate Info" << 10;
    // Sent, due, received and followup all fall on March 4, so the comparisons allow equality.
    // "03/04/2005" is the same day written with zeros, which shows that dates and not texts are
    // compared. An amount received of $0.00 counts as filled in.
    QTest::newRow("equal dates pass")
        << Fields{{"5", "3/4/2005"}, {"9", "03/04/2005"}, {"10", "3/4/2005"},
                  {"8", "$0.00"},    {"11", "3/4/2005"},  {"6", "$0.00"}}
        << 1 << ""
        << "Product Info" << 14;
    // A single space is enough for the name, because the rule looks for an empty text without
    // trimming. A postage of $0.00 does not call for a date sent.
    QTest::newRow("a blank name and zero postage pass")
        << Fields{{"20", " "}, {"6", "$0.00"}} << 1 << ""
        << "Product Info" << 14;
}

// Only the first failing rule speaks: its text and title with a beep, its tab brought to the
// front unless it is already, the focus in its box, nothing written.
void tst_frmRebate::recordRules()
{
    QFETCH(Fields, boxes);
    QFETCH(int, fromTab);
    QFETCH(QString, title);
    QFETCH(QString, tab);
    QFETCH(int, focus);
    RecordFormFixture f;
    frmRebate* form = f.record();
    // True for the rows whose rule lies beyond the two name rules. They need the required boxes
    // filled, or a missing name would be reported in place of the rule under test. The rows about
    // the names leave those boxes empty, and the product row gets the rebate name alone.
    const bool needed = !title.isEmpty() && title != QLatin1String("Missing Rebate Name") &&
                        title != QLatin1String("Missing Product Name");
    if (needed || title.isEmpty())
        f.fillNeeded();
    if (title == QLatin1String("Missing Product Name"))
        f.box(20)->SetText(QStringLiteral("Acme"));
    // Runs after the filling, so a row can replace a needed text, as the blank name does.
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
        f.box(it.key().toInt())->SetText(it.value().toString());
    form->ui.tbsTabs->Item(fromTab)->SetSelected(true);
    // Cancel lies outside the panels, so the focus found in a box afterwards was put there by the
    // failing rule and not by the switch to the starting tab.
    form->ui.cmdCancel->setFocus();
    // Created after the starting tab is selected, so it counts just the switch that the save
    // makes.
    QSignalSpy clicks(form->ui.tbsTabs, &platform::TabStrip::Click);
    platform::MsgBoxScript::start();
    form->mnuSaveRecord_Click();
    const QList<Shown> shown = platform::MsgBoxScript::shown();
    if (title.isEmpty()) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(RecordFormFixture::rows(), 1);
        QCOMPARE(f.formTab(), form->ui.tbsTabs->Item(fromTab)->Caption());
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, title);
    QCOMPARE(shown[0].style, 48);
    QCOMPARE(platform::MsgBoxScript::beeps(), 1);
    QCOMPARE(f.formTab(), tab);
    // A rule whose box is already on the tab in front must not raise another Click. The product
    // row starts on Product Info and expects 0; the followup row starts on Rebate Info and expects
    // 1.
    QCOMPARE(clicks.count(), form->ui.tbsTabs->Item(fromTab)->Caption() == tab ? 0 : 1);
    QCOMPARE(focused(), f.box(focus)->editor());
    QCOMPARE(f.status(), QStringLiteral("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    QCOMPARE(RecordFormFixture::rows(), 0);
    // The key is given out after the rules have passed, so a refused save leaves the record
    // without one and still new.
    QVERIFY(form->RebateKeyText().isEmpty());
}

void tst_frmRebate::newKeyFromTheClock()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    f.fillNeeded();
    form->mnuSaveRecord_Click();
    QCOMPARE(form->RebateKeyText(), ClockKey);
    QCOMPARE(RecordFormFixture::rows(), 1);
    // A second save from the same form edits the same row, under the same key.
    f.clock.advance(5);
    f.box(14)->SetText(QStringLiteral("Gadget"));
    form->mnuSaveRecord_Click();
    QCOMPARE(form->RebateKeyText(), ClockKey);
    QCOMPARE(RecordFormFixture::rows(), 1);
    QCOMPARE(RecordFormFixture::column(ClockKey, "ProductName").toString(),
             QStringLiteral("Gadget"));
}

// A key already taken moves to the next free second: in the box, the handshake and the lists.
void tst_frmRebate::takenKeyMovesOn()
{
    RecordFormFixture f;
    // Occupies the very second the fixture's clock stands at. The clock is not advanced in this
    // test, so the form's first choice of key is certain to be taken.
    insertRebate(f, ClockKey);
    frmRebate* form = f.record();
    f.fillNeeded();
    f.box(14)->SetText(QStringLiteral("Second widget"));
    form->cmdOK_Click();
    const QString moved = QStringLiteral("20261218120001");
    QCOMPARE(RecordFormFixture::column(moved, "ProductName").toString(),
             QStringLiteral("Second widget"));
    // The row that held the key first keeps its product, so the clash led to a new row and did not
    // overwrite the old one.
    QCOMPARE(RecordFormFixture::column(ClockKey, "ProductName").toString(),
             QStringLiteral("Widget"));
    QVERIFY(SwitchboardFixture::selectedKeysOf(f.board->GetCurrentLV()).contains(moved));

    form = f.record();
    f.fillNeeded();
    form->mnuSaveRecord_Click();
    // By now the keys ending in 00 and 01 are both in use, so the search has to go on past more
    // than one taken second.
    QCOMPARE(form->RebateKeyText(), QStringLiteral("20261218120002"));
    // The handshake must carry the key after the move; with the first choice the switchboard would
    // look for the wrong rebate.
    QCOMPARE(modMain::gstrSavedRebateID, form->RebateKeyText());
}

void tst_frmRebate::saveAndStay()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    f.fillNeeded();
    QVERIFY(form->mbDirty && form->ui.cmdOK->isEnabled());
    f.box(14)->SetFocus();
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(platform::Forms::Find(formnames::frmRebate));
    QVERIFY(!form->mbDirty);
    QVERIFY(!form->ui.cmdOK->isEnabled() && !form->ui.mnuSaveRecord->isEnabled() &&
            !frameButton("Save"));
    // The new record now exists in the table, so Delete and Print come on without the form being
    // reopened.
    QVERIFY(form->ui.cmdDelete->isEnabled() && frameButton("Delete"));
    QVERIFY(form->ui.mnuPrint->isEnabled() && frameButton("Print"));
    // The flag and the key are left for the switchboard. They stay set here because the form keeps
    // the focus; the activation further down reads them, updates the lists and clears the flag.
    QVERIFY(modMain::gbRebateSaved);
    QCOMPARE(modMain::gstrSavedRebateID, ClockKey);
    QCOMPARE(f.status(), QStringLiteral("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    // The switchboard's next activation takes the saved rebate into its lists.
    QVERIFY(!SwitchboardFixture::keysOf(f.board->ui.lvAll).contains(ClockKey));
    platform::Form::MdiArea()->setActiveSubWindow(f.board->subWindow());
    QVERIFY(SwitchboardFixture::keysOf(f.board->ui.lvAll).contains(ClockKey));
    // No date sent has been entered, so the rebate counts as unsent. saveAndClose fills in dates
    // to get a pending one.
    QVERIFY(SwitchboardFixture::keysOf(f.board->ui.lvUnsent).contains(ClockKey));
    QVERIFY(!modMain::gbRebateSaved);
}

void tst_frmRebate::saveAndClose_data()
{
    // The first column is the switchboard's tab before the save and the second the one expected
    // after it. All already lists the rebate and stays in front; New, Unsent and Statistics give
    // way to Pending. The form's own tab varies to show that it plays no part.
    QTest::addColumn<QString>("boardTab");
    QTest::addColumn<QString>("shownTab");
    QTest::addColumn<int>("formTab");
    QTest::newRow("from New, Product Info") << "New"
                                            << "Pending" << 1;
    QTest::newRow("from All, Rebate Info") << "All"
                                           << "All" << 2;
    QTest::newRow("from Pending, Followup Info") << "Pending"
                                                 << "Pending" << 3;
    QTest::newRow("from Unsent") << "Unsent"
                                 << "Pending" << 2;
    QTest::newRow("from Statistics") << "Statistics"
                                     << "Pending" << 1;
}

// Save and close of a new pending rebate: the form goes, the rebate stands selected in the list
// the switchboard shows it in.
void tst_frmRebate::saveAndClose()
{
    QFETCH(QString, boardTab);
    QFETCH(QString, shownTab);
    QFETCH(int, formTab);
    RecordFormFixture f;
    f.board->ui.tbsSwitch->Item(boardTab)->SetSelected(true);
    // A QPointer turns null when its object is destroyed, so the test can tell a deleted form from
    // one that is just closed.
    QPointer<frmRebate> form = f.record();
    f.fillNeeded();
    // Sent before and due after the fixture's clock of 18 December 2026, which makes the rebate a
    // pending one.
    f.box(5)->SetText(QStringLiteral("12/1/2026"));
    f.box(9)->SetText(QStringLiteral("1/26/2027"));
    form->ui.tbsTabs->Item(formTab)->SetSelected(true);
    QTest::mouseClick(form->ui.cmdOK, Qt::LeftButton);
    // A deferred delete waits for an event loop and the test runs none at this level, so the
    // pending deletions are carried out by hand before the pointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form);
    QVERIFY(!platform::Forms::Find(formnames::frmRebate));
    QCOMPARE(f.SwitchboardFixture::selectedTab(), shownTab);
    QCOMPARE(SwitchboardFixture::selectedKeysOf(f.board->GetCurrentLV()), QStringList{ClockKey});
    QVERIFY(SwitchboardFixture::keysOf(f.board->ui.lvPending).contains(ClockKey));
    // The handshake was set with the write: the switchboard's activation as the form went has
    // taken it.
    QVERIFY(!modMain::gbRebateSaved);
    // The date typed as 1/26/2027 is stored in ISO form.
    QCOMPARE(RecordFormFixture::column(ClockKey, "DateDue").toString(),
             QStringLiteral("2027-01-26"));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    QVERIFY(!frameBar().Buttons(QStringLiteral("Save")).Visible());
    // A record form opened next counts as unchanged.
    QVERIFY(!f.record()->mbDirty);
}

void tst_frmRebate::closingWithoutSaving_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stored");
    // Three ways to close times two kinds of record give six rows. The const char* passed for the
    // first column is stored by Qt Test as a QString, which matches the column's type.
    for (const char* how : {"Cancel", "Close without Saving", "close box"})
        for (bool stored : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                QLatin1String(how), stored ? QStringLiteral("stored") : QStringLiteral("new"))))
                << how << stored;
}

void tst_frmRebate::closingWithoutSaving()
{
    QFETCH(QString, how);
    QFETCH(bool, stored);
    RecordFormFixture f;
    if (stored)
        insertRebate(f, Key);
    frmRebate* form = f.record(stored ? Key : QString());
    // Runs for the stored record too, and the product text after it differs from the stored one,
    // so the form holds a real change in every row.
    f.fillNeeded();
    f.box(14)->SetText(QStringLiteral("Changed"));
    QVERIFY(form->mbDirty);
    platform::MsgBoxScript::take();
    if (how == QLatin1String("Cancel"))
        QTest::mouseClick(form->ui.cmdCancel, Qt::LeftButton);
    else if (how == QLatin1String("close box"))
        form->subWindow()->close();
    else
        form->ui.mnuCloseWOSave->trigger();
    QVERIFY(!platform::Forms::Find(formnames::frmRebate));
    // Unsaved changes are dropped without a question, whichever way the form is closed.
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    QCOMPARE(RecordFormFixture::rows(), stored ? 1 : 0);
    if (stored)
        QCOMPARE(RecordFormFixture::column(Key, "ProductName").toString(),
                 QStringLiteral("Widget"));
    // The handshake stays off, so the switchboard has no reason to take anything into its lists.
    QVERIFY(!modMain::gbRebateSaved);
    QVERIFY(!frameBar().Buttons(QStringLiteral("Save")).Visible());
}

// What a save hands the record for empty and zero boxes.
void tst_frmRebate::fieldTransfer()
{
    RecordFormFixture f;
    insertRebate(f, Key,
                 {{"PostagePrice", 0.55},
                  {"CouponAmount", 2.0},
                  {"AmountReceived", 5.0},
                  {"DateReceived", "2026-12-01"},
                  {"Email", "x@y.com"},
                  {"FollowupPostage", 0.5}});
    frmRebate* form = f.record(Key);
    QCOMPARE(f.box(6)->Text(), QStringLiteral("$0.55"));
    // Boxes of two kinds are emptied. The amounts in 3, 6 and 8 are stored as 0, while the email
    // in 7 and the received date in 10 become Null.
    for (int cleared : {3, 6, 7, 8, 10})
        f.box(cleared)->SetText(QString());
    f.box(12)->SetText(QStringLiteral("$0.00")); // without a followup date: 0
    // A lone space is content: it is stored as it stands, neither trimmed nor turned into Null.
    f.box(17)->SetText(QStringLiteral(" "));
    form->mnuSaveRecord_Click();
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    const auto column = [](const char* name) { return RecordFormFixture::column(Key, name); };
    QCOMPARE(column("PostagePrice").toDouble(), 0.0);
    QCOMPARE(column("CouponAmount").toDouble(), 0.0);
    QCOMPARE(column("AmountReceived").toDouble(), 0.0);
    QCOMPARE(column("FollowupPostage").toDouble(), 0.0);
    QVERIFY(column("Email").isNull());
    QVERIFY(column("DateReceived").isNull());
    QCOMPARE(column("Remarks").toString(), QStringLiteral(" "));
    // A box left alone survives the trip from number to "$1234.50" and back to the same number.
    QCOMPARE(column("PurchasePrice").toDouble(), 1234.5);
    QCOMPARE(column("Rejected").toInt(), 0);
    QCOMPARE(column("Deleted").toInt(), 0);

    f.box(11)->SetText(QStringLiteral("12/10/2026"));
    f.box(12)->SetText(QStringLiteral("$1.50"));
    f.box(5)->SetText(QStringLiteral("12/1/2026"));
    f.box(9)->SetText(QStringLiteral("1/26/2027"));
    form->mnuSaveRecord_Click();
    // With a followup date in box 11 the postage typed beside it is stored as the number 1.5; the
    // first save stored 0 for the same box.
    QCOMPARE(column("FollowupPostage").toDouble(), 1.5);
    QCOMPARE(column("FollowupDate").toString(), QStringLiteral("2026-12-10"));
}

// The boxes break lines with LF; the record gets CR LF, and a stored LF or CR loads as a break.
void tst_frmRebate::lineBreaksBothWays()
{
    RecordFormFixture f;
    insertRebate(f, Key, {{"Remarks", "one\ntwo\rthree"}});
    frmRebate* form = f.record(Key);
    // A lone LF and a lone CR each come in as one break, so the box shows three lines.
    QCOMPARE(f.box(17)->Text(), QStringLiteral("one\ntwo\nthree"));
    f.box(0)->SetText(QStringLiteral("1 Main St\nSpringfield"));
    form->mnuSaveRecord_Click();
    QCOMPARE(RecordFormFixture::column(Key, "Address").toString(),
             QStringLiteral("1 Main St\r\nSpringfield"));
    // The remarks were not edited, but the save writes them from their box, so the mixed breaks
    // loaded above come out as CR LF throughout.
    QCOMPARE(RecordFormFixture::column(Key, "Remarks").toString(),
             QStringLiteral("one\r\ntwo\r\nthree"));
}

// The record object cannot be made on the Statistics tab: the failure is logged, the form stays.
void tst_frmRebate::failedOpen()
{
    RecordFormFixture f;
    insertRebate(f, Key);
    f.board->ui.tbsSwitch->Item(QStringLiteral("Statistics"))->SetSelected(true);
    modMain::gbNewRebate = false;
    platform::MsgBoxScript::take();
    // Opened directly and not through the fixture's record(), because the load is meant to fail
    // here. The pointer is also handed to the fixture, which then knows this form as its own.
    frmRebate* form = f.form = platform::Forms::GetAs<frmRebate>(formnames::frmRebate);
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Pennivox Error"));
    QCOMPARE(shown[0].style, 48);
    QVERIFY(f.log().contains(QStringLiteral("Error Location:\t\tForm_Load\r\n")));
    QVERIFY(f.log().contains(QStringLiteral("Error Source:\t\tfrmRebate\r\n")));
    // The failure is dealt with inside the load, so the form counts as loaded and can still be
    // shown and closed.
    QVERIFY(form->isLoaded());
    QCOMPARE(f.status(), QStringLiteral("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    form->Show();
    QVERIFY(form->isVisible());
    // Without a record object nothing can be saved, and the form still closes.
    form->ui.mnuCloseWOSave->trigger();
    QVERIFY(!platform::Forms::Find(formnames::frmRebate));
}

void tst_frmRebate::failedSaveAndClose()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    f.fillNeeded();
    // Set after the form is open and filled, so the save is the first write to meet the triggers.
    refuseWrites();
    platform::MsgBoxScript::take();
    form->cmdOK_Click();
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    // The engine's own words come at the start of the message, which is why the trigger's text can
    // be recognised there.
    QVERIFY(shown[0].text.startsWith(QStringLiteral("forced failure")));
    QVERIFY(f.log().contains(QStringLiteral("Error Location:\t\tcmdOK_Click\r\n")));
    QVERIFY(form->isLoaded() && form->isVisible());
    // OK stays on and the boxes keep their texts, so the user can try again without typing
    // anything anew.
    QVERIFY(form->ui.cmdOK->isEnabled());
    QCOMPARE(f.box(14)->Text(), QStringLiteral("Widget"));
    // The label keeps the step at which the save stopped, while the mouse pointer does go back to
    // normal.
    QCOMPARE(f.status(), QStringLiteral("Saving..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    // The flag is raised with a successful write. If it were set here, the switchboard would look
    // for a rebate that has no row.
    QVERIFY(!modMain::gbRebateSaved);
    QCOMPARE(RecordFormFixture::rows(), 0);
    QVERIFY(frameBar().Buttons(QStringLiteral("Save")).Visible());
}

void tst_frmRebate::failedSaveAndStay()
{
    RecordFormFixture f;
    // The stored row has to go in before refuseWrites, whose triggers would turn this insert away
    // too. The save below is then an UPDATE, where failedSaveAndClose tries an INSERT.
    insertRebate(f, Key);
    frmRebate* form = f.record(Key);
    f.box(14)->SetText(QStringLiteral("Changed"));
    refuseWrites();
    platform::MsgBoxScript::take();
    form->mnuSaveRecord_Click();
    QCOMPARE(platform::MsgBoxScript::take().size(), 1);
    // The save that keeps the form open logs under its own location, so the log tells it from a
    // failed OK.
    QVERIFY(f.log().contains(QStringLiteral("Error Location:\t\tmnuSaveRecord\r\n")));
    QVERIFY(form->mbDirty);
    QVERIFY(form->ui.cmdOK->isEnabled() && frameButton("Save"));
    QCOMPARE(f.status(), QStringLiteral("Preparing to save..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    QVERIFY(!modMain::gbRebateSaved);
    QCOMPARE(RecordFormFixture::column(Key, "ProductName").toString(), QStringLiteral("Widget"));
}

// The engine answering busy is tried once more in a save; a second busy answer is logged.
void tst_frmRebate::busyEngineRetriedOnce()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    f.fillNeeded();
    // One busy answer: the first attempt fails, the second writes the row, and the user sees no
    // message.
    busyWrites(1);
    platform::MsgBoxScript::take();
    form->mnuSaveRecord_Click();
    QVERIFY(platform::MsgBoxScript::take().isEmpty());
    QCOMPARE(RecordFormFixture::rows(), 1);
    QVERIFY(!form->mbDirty);

    f.box(14)->SetText(QStringLiteral("Changed"));
    // Two busy answers use up both attempts, so the save gives up. A third attempt would have
    // succeeded, and the old product name in the row shows that none was made.
    busyWrites(2);
    form->mnuSaveRecord_Click();
    QCOMPARE(platform::MsgBoxScript::take().size(), 1);
    QVERIFY(f.log().contains(QStringLiteral("Error Location:\t\tmnuSaveRecord\r\n")));
    QCOMPARE(RecordFormFixture::column(ClockKey, "ProductName").toString(),
             QStringLiteral("Widget"));
}

// A text that is no amount where a rule reads one (it escaped its check): the save and close
// logs the failure and writes nothing.
void tst_frmRebate::unreadableTextInTheRules()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    f.fillNeeded();
    f.box(6)->SetText(QStringLiteral("abc"));
    // With the focus on a button there is no focused box to check before the rules run, so the
    // unreadable text gets as far as the postage rule.
    form->ui.cmdCancel->setFocus();
    platform::MsgBoxScript::take();
    form->cmdOK_Click();
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    // The text is reported as an error and not as a broken rule, so the title is the general one.
    QCOMPARE(shown[0].title, QStringLiteral("Pennivox Error"));
    QVERIFY(f.log().contains(QStringLiteral("Error Location:\t\tcmdOK_Click\r\n")));
    QCOMPARE(RecordFormFixture::rows(), 0);
    QVERIFY(form->isVisible());
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
}

// A box that refuses to be left stops a click on OK, its access key and a switch of tabs.
void tst_frmRebate::refusedBoxStopsCommands()
{
    RecordFormFixture f;
    int checks = 0;
    frmRebate* form = recordWithRefusingBox(f, checks);
    platform::MsgBoxScript::take();

    QTest::mouseClick(form->ui.cmdOK, Qt::LeftButton);
    // The counter goes up by one for each command from here on, so the box is asked exactly once
    // per attempt. The click on OK never reaches the save, because the focus could not move to the
    // button.
    QCOMPARE(checks, 1);
    press(Qt::Key_O, Qt::AltModifier);
    QTest::qWait(250); // a button's access key clicks once its animation ends
    QCOMPARE(checks, 2);
    QCOMPARE(focused(), f.box(14)->editor());
    // The tab bar changes its index before the box is asked, so after the refusal the strip has to
    // return to Product Info, or the tab and the visible panel would no longer agree.
    form->ui.tbsTabs->tabBar()->setCurrentIndex(1);
    QCOMPARE(checks, 3);
    QCOMPARE(f.formTab(), QStringLiteral("Product Info"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(checks, 4);
    QCOMPARE(f.formTab(), QStringLiteral("Product Info"));
    QVERIFY(form->ui.picTabs[0]->isVisible() && !form->ui.picTabs[1]->isVisible());
    QCOMPARE(focused(), f.box(14)->editor());
    QVERIFY(platform::Forms::Find(formnames::frmRebate));
    QCOMPARE(RecordFormFixture::rows(), 0);
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
}

// The save commands that move no focus check the focused box first; a refusal saves nothing.
void tst_frmRebate::savesWithoutFocusMoveCheckTheBox()
{
    RecordFormFixture f;
    int checks = 0;
    frmRebate* form = recordWithRefusingBox(f, checks);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(checks, 1);
    // A toolbar button takes no focus and so causes no check by itself. The frame's handler is
    // called directly with the Save button, and the check has to come from the command.
    frmMDI::Instance()->tbToolBar_ButtonClick(&frameBar().Buttons(QStringLiteral("Save")));
    QCOMPARE(checks, 2);
    form->ui.mnuSaveRecordAndCloseForm->trigger();
    QCOMPARE(checks, 3);
    QCOMPARE(RecordFormFixture::rows(), 0);
    // The refusal comes before the save starts, so the label does not stop at "Preparing to
    // save..." as it does after a failed write.
    QCOMPARE(f.status(), QStringLiteral("Ready..."));
    QCOMPARE(focused(), f.box(14)->editor());
    QVERIFY(platform::Forms::Find(formnames::frmRebate));
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
}

void tst_frmRebate::cancelSkipsTheCheck()
{
    RecordFormFixture f;
    int checks = 0;
    frmRebate* form = recordWithRefusingBox(f, checks);
    QTest::mouseClick(form->ui.cmdCancel, Qt::LeftButton);
    // Had the box been asked it would have refused, and the form could not have been left with a
    // bad text in it. A count of 0 shows that Cancel goes round the check.
    QCOMPARE(checks, 0);
    QVERIFY(!platform::Forms::Find(formnames::frmRebate));
}

// A real box over the form: when it has gone the status label says "Ready...".
void tst_frmRebate::realMessageBoxLeavesReady()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    // Turns the scripted answers off, so the rule's message opens a real window. The last line
    // turns them on again for whatever runs later.
    platform::MsgBoxScript::stop();
    f.box(14)->SetFocus();
    // Queued first, because the save does not return while the message is open. The timer fires in
    // the message's event loop and closes it there; without it the test would hang.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    form->mnuSaveRecord_Click();
    // The record is empty, so the missing rebate name is what is reported and the focus lands in
    // box 20 on the second tab.
    QCOMPARE(focused(), f.box(20)->editor());
    QCOMPARE(f.status(), QStringLiteral("Ready..."));
    // Events still queued when the box closes could bring back box 20's own status text. The label
    // is compared once before and once after they are handled.
    QCoreApplication::processEvents();
    QCOMPARE(f.status(), QStringLiteral("Ready..."));
    platform::MsgBoxScript::start();
}

// Starts a QApplication, which widgets need, and then runs the slots. The .moc include after it is
// required because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_frmRebate)
#include "tst_frmRebate.moc"
