// The switchboard's commands on rebates and views, its list events and its soft delete.
#include "core/cLogErr.h"
#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "frmSwitchboard.h"
#include "platform/dao/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"
#include "platform/toolbar.h"

#include <QAction>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

using platform::ListItem;
using platform::ListView;

namespace {

// The text stops in mid-sentence. Each of the three callers adds its own ending, leading space
// included, such as " create a new record."
const QString UnsavedText =
    QStringLiteral("Please save the current rebate record before attempting to");

platform::Form* recordForm()
{
    return platform::Forms::Find(formnames::frmRebate);
}

bool isDirty(platform::Form* form)
{
    // The cast gives null both for a null form and for one that does not implement
    // RecordFormState; either counts as having no unsaved changes.
    const auto* state = dynamic_cast<const RecordFormState*>(form);
    return state && state->IsDirty();
}

QString shownKey(platform::Form* form)
{
    // Without a form, or with one that has no key box, the text is empty. DeleteSelectedRebates
    // looks the result up among the deleted keys to decide whether the form has to close.
    auto* box = dynamic_cast<RebateKeyBox*>(form);
    return box ? box->RebateKeyText() : QString();
}

// The record form comes to the front of the child windows as it is.
void bringToFront(platform::Form* form)
{
    form->Show(platform::vbModeless);
}

void showRecordForm()
{
    if (platform::Form* form = platform::Forms::Get(formnames::frmRebate))
        form->Show(platform::vbModeless);
}

} // namespace

// Connects an item to a command that runs inside IgnoreFailure. The member pointer is copied into
// the lambda, as the parameter is gone by the time the item is picked; this as the context ends
// the connection with the window.
void frmSwitchboard::quietly(QAction* item, void (frmSwitchboard::*command)())
{
    connect(item, &QAction::triggered, this,
            [this, command] { platform::IgnoreFailure([&] { (this->*command)(); }); });
}

void frmSwitchboard::connectMenuCommands()
{
    // Nothing around these handlers catches an exception, and none may travel into Qt's event
    // loop, so a handler connected this way has to deal with its own failures. Delete goes through
    // quietly because its checks and its question run before the try block in
    // DeleteSelectedRebates.
    const auto on = [this](QAction* action, void (frmSwitchboard::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    on(ui.mnuNewRebate, &frmSwitchboard::mnuNewRebate_Click);
    on(ui.mnuEditRebate, &frmSwitchboard::mnuEditRebate_Click);
    quietly(ui.mnuDeleteRebate, &frmSwitchboard::mnuDeleteRebate_Click);
    on(ui.mnuFind, &frmSwitchboard::mnuFind_Click);
    on(ui.mnuRefresh, &frmSwitchboard::mnuRefresh_Click);
    on(ui.mnuSelectAll, &frmSwitchboard::mnuSelectAll_Click);
    on(ui.mnuInvertSelection, &frmSwitchboard::mnuInvertSelection_Click);
    on(ui.mnuLargeIcons, &frmSwitchboard::mnuLargeIcons_Click);
    on(ui.mnuSmallIcons, &frmSwitchboard::mnuSmallIcons_Click);
    on(ui.mnuList, &frmSwitchboard::mnuList_Click);
    on(ui.mnuDetails, &frmSwitchboard::mnuDetails_Click);
    on(ui.mnuSortAscending, &frmSwitchboard::mnuSortAscending_Click);
    on(ui.mnuSortDescending, &frmSwitchboard::mnuSortDescending_Click);
    on(ui.mnuArrangeAll, &frmSwitchboard::mnuArrangeAll_Click);
    // aboutToShow fires before the menu appears, so both handlers can set which items are enabled
    // from the tab and selection of that moment.
    connect(ui.mnuEdit, &QMenu::aboutToShow, this, &frmSwitchboard::mnuEdit_Click);
    connect(ui.mnuFile, &QMenu::aboutToShow, this, &frmSwitchboard::mnuFile_Click);

    connect(ui.mnuPopupOpen, &QAction::triggered, this, [this] {
        platform::IgnoreFailure([this] {
            if (const ListView* list = GetCurrentLV(); list && list->ListItems().Count() > 0)
                OpenSelectedRebate();
        });
    });
    quietly(ui.mnuPopupDelete, &frmSwitchboard::mnuDeleteRebate_Click);
    quietly(ui.mnuPopupFind, &frmSwitchboard::mnuFind_Click);
    quietly(ui.mnuPopupSelectAll, &frmSwitchboard::mnuSelectAll_Click);
    quietly(ui.mnuPopupInvertSelection, &frmSwitchboard::mnuInvertSelection_Click);
    quietly(ui.mnuPopupLargeIcons, &frmSwitchboard::mnuLargeIcons_Click);
    quietly(ui.mnuPopupSmallIcons, &frmSwitchboard::mnuSmallIcons_Click);
    quietly(ui.mnuPopupList, &frmSwitchboard::mnuList_Click);
    quietly(ui.mnuPopupDetails, &frmSwitchboard::mnuDetails_Click);
    quietly(ui.mnuPopupAscending, &frmSwitchboard::mnuSortAscending_Click);
    quietly(ui.mnuPopupDescending, &frmSwitchboard::mnuSortDescending_Click);
    quietly(ui.mnuPopupArrangeAll, &frmSwitchboard::mnuArrangeAll_Click);
    quietly(ui.mnuCreateNewRebate, &frmSwitchboard::mnuNewRebate_Click);

    connect(ui.mnuWindow, &QMenu::aboutToShow, this, [this] {
        // The open child windows; picking one brings it to the front.
        ui.mnuWindow->clear();
        // The entries are made anew at every opening, so titles and the active mark are current.
        // Clearing deletes the earlier entries, and their connections go with them.
        QMdiArea* area = Form::MdiArea();
        if (!area)
            return;
        for (QMdiSubWindow* child : area->subWindowList()) {
            QAction* entry = ui.mnuWindow->addAction(child->windowTitle());
            entry->setCheckable(true);
            entry->setChecked(child == area->activeSubWindow());
            connect(entry, &QAction::triggered, area,
                    [area, child] { area->setActiveSubWindow(child); });
        }
    });

    connectHelpCommands();
}

void frmSwitchboard::connectListEvents()
{
    for (ListView* list : ui.allLists()) {
        // The list pointer is copied into the lambda, because the loop variable is gone when a
        // click arrives. The inner lambda may use references, as it runs before the handler
        // returns.
        connect(list, &ListView::ColumnClick, this, [list](platform::ColumnHeader* column) {
            platform::IgnoreFailure([&] { modUtilities::SortListView(list, column); });
        });
    }
    connect(ui.lvNew, &ListView::DblClick, this,
            [this] { platform::IgnoreFailure([this] { mnuNewRebate_Click(); }); });
    connect(ui.lvNew, &ListView::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii == 32 || keyAscii == 13)
            platform::IgnoreFailure([this] { mnuNewRebate_Click(); });
    });
    connect(ui.lvNew, &ListView::MouseUp, this, [this](int button, int, int, int) {
        if (button == platform::vbRightButton)
            platform::IgnoreFailure([this] { ui.mnuPopupNew->popup(QCursor::pos()); });
    });
    for (ListView* list : ui.statusLists()) {
        connect(list, &ListView::DblClick, this, &frmSwitchboard::mnuEditRebate_Click);
        connect(list, &ListView::ItemClick, this, [this] { EnableRecordCommands(); });
        connect(list, &ListView::KeyPress, this,
                [this, list](int& keyAscii) { statusList_KeyPress(list, keyAscii); });
        connect(list, &ListView::MouseUp, this,
                [this, list](int button, int, int, int) { statusList_MouseUp(list, button); });
    }
}

// Space (32) and Enter (13) open the selected rebate. With two or more selected, a box explains
// the limit and the key is set to zero through the reference, so the sender of the event gets the
// change.
void frmSwitchboard::statusList_KeyPress(ListView* list, int& keyAscii)
{
    platform::IgnoreFailure([&] {
        if (keyAscii != 32 && keyAscii != 13)
            return;
        if (CountSelectedItems(list) >= 2) {
            platform::MsgBox(
                QStringLiteral("You cannot open more than one rebate record at a time."),
                platform::vbInformation, QStringLiteral("Invalid Action"));
            keyAscii = 0;
            return;
        }
        if (list->ListItems().Count() > 0)
            OpenSelectedRebate();
    });
}

void frmSwitchboard::statusList_MouseUp(ListView* list, int button)
{
    platform::IgnoreFailure([&] {
        if (button != platform::vbRightButton)
            return;
        // Open is enabled for zero or one selected item. With zero it can still be picked, and
        // OpenSelectedRebate then returns at once. The state is set before popup shows the menu.
        ui.mnuPopupOpen->setEnabled(CountSelectedItems(list) < 2);
        ui.mnuPopup->popup(QCursor::pos());
    });
}

// Starts a new record. An open record form is unloaded first, unless it holds unsaved changes:
// then the user gets a message, the form comes forward as it is, and modMain::gbNewRebate keeps
// its value.
void frmSwitchboard::mnuNewRebate_Click()
{
    try {
        if (platform::Form* form = recordForm()) {
            if (isDirty(form)) {
                platform::MsgBox(UnsavedText + QStringLiteral(" create a new record."),
                                 platform::vbOKOnly, QStringLiteral("Unsaved Rebate"));
                bringToFront(form);
                return;
            }
            form->Unload();
        }
        modMain::gbNewRebate = true;
        showRecordForm();
    } catch (const std::exception& failure) {
        LogError(failure, name(), QStringLiteral("mnuNewRebate_Click"));
    }
}

// Nothing is caught here: mnuEditRebate_Click logs a failure, while the shortcut menu and
// statusList_KeyPress run this inside IgnoreFailure. The selection is checked before the hourglass
// goes on, and unsaved changes are checked before the open form is unloaded.
void frmSwitchboard::OpenSelectedRebate()
{
    // With no item selected there is no rebate to open.
    if (const ListView* list = GetCurrentLV(); !list || CountSelectedItems(list) == 0)
        return;
    platform::SetMousePointer(platform::MousePointer::Hourglass);
    platform::StatusLine::Set(QStringLiteral("Loading Rebate form..."));
    if (platform::Form* form = recordForm()) {
        if (isDirty(form)) {
            // The pointer goes back before the box, which waits for the user; otherwise the
            // hourglass would stay over the message.
            platform::SetMousePointer(platform::MousePointer::Default);
            platform::StatusLine::Set(QStringLiteral("Unsaved record..."));
            platform::MsgBox(UnsavedText + QStringLiteral(" edit another record."),
                             platform::vbOKOnly, QStringLiteral("Unsaved Rebate"));
            bringToFront(form);
            return;
        }
        form->Unload();
    }
    modMain::gbNewRebate = false;
    showRecordForm();
    platform::SetMousePointer(platform::MousePointer::Default);
    platform::StatusLine::Set(QStringLiteral("Ready..."));
}

void frmSwitchboard::mnuEditRebate_Click()
{
    try {
        const ListView* list = GetCurrentLV();
        // Double clicks on the status lists arrive here too, so the count test makes one on an
        // empty list do nothing.
        if (ui.tbsSwitch->SelectedItem()->Caption() != QLatin1String("Statistics") && list &&
            list->ListItems().Count() > 0)
            OpenSelectedRebate();
    } catch (const std::exception& failure) {
        LogError(failure, name(), QStringLiteral("mnuEditRebate_Click"));
    }
}

void frmSwitchboard::mnuDeleteRebate_Click()
{
    DeleteSelectedRebates();
}

// Marks the selected rebates as deleted in the database, where their rows stay, and then takes
// their items out of the lists. Whatever can stop it without a change comes first: no usable list,
// unsaved changes, nothing selected, or No to the question. The database is written before the
// form and the lists change, so a failed statement leaves both as they were.
void frmSwitchboard::DeleteSelectedRebates()
{
    ListView* list = GetCurrentLV();
    if (!list || list == ui.lvNew || list->ListItems().Count() == 0)
        return;
    if (platform::Form* form = recordForm(); form && isDirty(form)) {
        platform::MsgBox(UnsavedText + QStringLiteral(" delete other records."), platform::vbOKOnly,
                         QStringLiteral("Unsaved Rebate"));
        bringToFront(form);
        return;
    }
    const int selected = CountSelectedItems(list);
    if (selected == 0)
        return;
    const bool one = selected == 1;
    // vbDefaultButton2 puts the default on No, so pressing Enter at once deletes nothing.
    if (platform::MsgBox(
            one ? QStringLiteral("Are you sure you want to delete the selected rebate?")
                : QStringLiteral("Are you sure you want to delete the selected rebates?"),
            platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
            one ? QStringLiteral("Delete Rebate?") : QStringLiteral("Delete Rebates?")) ==
        platform::vbNo)
        return;

    try {
        // Whatever happens, the pointer and the status line return before a failure is told.
        platform::BusyScope busy(one ? QStringLiteral("Deleting record...")
                                     : QStringLiteral("Deleting records..."));
        // The keys are collected before any item is removed, since removal would alter the
        // selection being walked. A row's texts are the item text at 0, the product at 1, the date
        // at 2 and the RebateID at 3, hence SubItems(3).
        QStringList keys;
        for (const ListItem* item : list->SelectedItems())
            keys << item->SubItems(3);
        platform::dao::Database& db = *modMain::gdbMain;
        if (one) {
            db.Execute(QStringLiteral("UPDATE Rebates SET Deleted = 1 WHERE RebateID = ?"),
                       {keys.first()});
            // With no row there, nothing is marked and the item stays.
            if (db.RecordsAffected() == 0)
                keys.clear();
        } else {
            // One statement, the keys bound as one list: the marks land together or not at
            // all, so a failure half-way leaves the rows and the lists as they were. Every key
            // walked leaves the lists, found or not.
            db.Execute(QStringLiteral("UPDATE Rebates SET Deleted = 1 WHERE RebateID IN "
                                      "(SELECT value FROM json_each(?))"),
                       {platform::dao::JsonTextArray(keys)});
        }
        // A record form that shows one of them goes with it; it has no unsaved changes.
        if (platform::Form* form = recordForm(); form && keys.contains(shownKey(form)))
            form->Unload();
        // The keys leave every status list, All included, so a rebate shown in two lists leaves
        // both. After a single update that met no row, keys is empty and no item goes.
        DeleteIcons(keys);
    } catch (const std::exception& failure) {
        LogError(failure, name(), QStringLiteral("DeleteSelectedRebates()"));
    }
}

void frmSwitchboard::mnuFind_Click()
{
    platform::Form* find = platform::Forms::Get(formnames::frmFind);
    if (!find)
        return;
    // The last search text is put in before the window shows, because a modal Show returns only
    // once the window has closed. A failure in either step is dropped without a log entry.
    try {
        if (!modMain::gstrLastFind.isEmpty())
            if (auto* text = dynamic_cast<FindWindowText*>(find))
                text->SetFindText(modMain::gstrLastFind);
        // Already open without blocking (F7): it stays so and comes to the front.
        find->Show(find->isVisible() ? platform::vbModeless : platform::vbModal);
    } catch (...) {
    }
}

void frmSwitchboard::mnuRefresh_Click()
{
    platform::IgnoreFailure([this] { AddAllListItems(); });
}

// The four view commands meet here. The button and menu marks are taken from list->View() after
// the change, not from the argument, so they follow what the list reports.
void frmSwitchboard::setView(int view)
{
    platform::IgnoreFailure([&] {
        ListView* list = GetCurrentLV();
        if (!list)
            return;
        list->SetView(view);
        UpdateViewButtons(list->View());
        UpdateViewMenus(list->View());
        // The icon views are arranged once, not for good: automatic arranging goes on, DoEvents
        // lets pending events run meanwhile, and lvwNone turns it off again. List and Details skip
        // this.
        if (view == platform::lvwIcon || view == platform::lvwSmallIcon) {
            list->SetArrange(platform::lvwAutoLeft);
            list->SetArrange(platform::lvwAutoTop);
            platform::DoEvents();
            list->SetArrange(platform::lvwNone);
        }
    });
}

void frmSwitchboard::mnuLargeIcons_Click()
{
    setView(platform::lvwIcon);
}

void frmSwitchboard::mnuSmallIcons_Click()
{
    setView(platform::lvwSmallIcon);
}

void frmSwitchboard::mnuList_Click()
{
    setView(platform::lvwList);
}

void frmSwitchboard::mnuDetails_Click()
{
    setView(platform::lvwReport);
}

void frmSwitchboard::mnuArrangeAll_Click()
{
    platform::IgnoreFailure([this] {
        ListView* list = GetCurrentLV();
        if (!list)
            return;
        list->setVisible(false);
        ArrangeIcons(list);
        list->setVisible(true);
    });
}

void frmSwitchboard::mnuSortAscending_Click()
{
    platform::IgnoreFailure([this] {
        if (ListView* list = GetCurrentLV())
            list->SetSortOrder(platform::lvwAscending);
    });
}

void frmSwitchboard::mnuSortDescending_Click()
{
    platform::IgnoreFailure([this] {
        if (ListView* list = GetCurrentLV())
            list->SetSortOrder(platform::lvwDescending);
    });
}

void frmSwitchboard::mnuSelectAll_Click()
{
    platform::IgnoreFailure([this] {
        if (ListView* list = GetCurrentLV())
            modUtilities::SelectAllItems(list);
    });
}

void frmSwitchboard::mnuInvertSelection_Click()
{
    platform::IgnoreFailure([this] {
        if (ListView* list = GetCurrentLV())
            modUtilities::InvertSelection(list);
    });
}

// Brings the Edit items into line with the selection just before the menu opens. None selected
// disables the record commands and one enables them; two or more enable them but switch Edit
// Rebate off again, as only one record can be opened at a time. On the Statistics and New tabs the
// items keep their state.
void frmSwitchboard::mnuEdit_Click()
{
    platform::IgnoreFailure([this] {
        const QString caption = ui.tbsSwitch->SelectedItem()->Caption();
        if (caption == QLatin1String("Statistics") || caption == QLatin1String("New"))
            return;
        ListView* list = GetCurrentLV();
        int selected = 0;
        const int count = list->ListItems().Count();
        // Items count from 1. The walk stops at the second selected item, as more would not change
        // the outcome: with items 3, 7 and 9 selected it ends after 7.
        for (int i = 1; i <= count && selected < 2; ++i)
            if (list->ListItems().Item(i)->Selected())
                ++selected;
        if (selected == 0) {
            DisableRecordCommands();
        } else {
            EnableRecordCommands();
            if (selected >= 2)
                ui.mnuEditRebate->setEnabled(false);
        }
    });
}

void frmSwitchboard::mnuFile_Click()
{
    platform::IgnoreFailure([this] {
        const QString caption = ui.tbsSwitch->SelectedItem()->Caption();
        if (caption == QLatin1String("New") || caption == QLatin1String("Statistics")) {
            ui.mnuPrintSelected->setEnabled(false);
            ui.mnuPrintPreview->setEnabled(false);
        }
    });
}
