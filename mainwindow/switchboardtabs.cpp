// Tab switching and the states of the list and record commands.
#include "core/cLogErr.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "frmMDI.h"
#include "frmSwitchboard.h"
#include "platform/listview.h"
#include "platform/runtime.h"
#include "platform/tabstrip.h"
#include "platform/timer.h"
#include "platform/toolbar.h"

#include <QAction>

using platform::ListView;

namespace {

// A main item is written only when it differs; a follower always copies it.
void enableItem(QAction* item, bool on)
{
    if (item->isEnabled() != on)
        item->setEnabled(on);
}

// Copies the state the main item has at this moment, so it must be called after enableItem has set
// that item.
void follow(QAction* follower, const QAction* main)
{
    follower->setEnabled(main->isEnabled());
}

} // namespace

// Shows the chosen panel first, then sets the commands to suit it. Statistics has no list and
// leaves early; the other tabs go on to the view buttons, the column widths and the first
// arranging of their icons.
void frmSwitchboard::tbsSwitch_Click()
{
    try {
        ShowCurrentPanel();
        // Every switch starts from the record wording, because a visit to Statistics leaves its
        // own tip on the button.
        setFramePrintToolTip(QStringLiteral("Print selected record(s)"));
        const QString caption = ui.tbsSwitch->SelectedItem()->Caption();
        if (caption == QLatin1String("Statistics")) {
            DisableToolbarButtons();
            DisableListCommands();
            ShowStatistics();
            // DisableListCommands turns off the print menu items but does not touch the frame's
            // Print button, which here prints the figures. It is enabled only once ShowStatistics
            // has succeeded.
            setFramePrintButton(true);
            setFramePrintToolTip(QStringLiteral("Print statistics"));
            return;
        }
        // The list is used below without a null test, so every tab except Statistics must have
        // one.
        ListView* list = GetCurrentLV();
        UpdateToolbarButtons();
        // This also turns on the record commands, so it has to run before they are turned off for
        // the New tab or an empty list. In the reverse order Edit and Delete would stay enabled
        // with nothing to act on.
        EnableListCommands();
        if (caption == QLatin1String("New"))
            DisableRecordCommands();
        UpdateViewButtons(list->View());
        if (caption != QLatin1String("New")) {
            if (list->ListItems().Count() > 0)
                EnableRecordCommands();
            else
                DisableRecordCommands();
        }
        // Reads the button that UpdateViewButtons may just have pressed, so that call has to come
        // first.
        if (ui.xToolbar->Buttons(QStringLiteral("Details")).action()->isChecked())
            modUtilities::SizeListColumns(list);
        UpdateViewMenus(list->View());
        // While the timer is enabled the arranging is put off. The list's flag stays false, so a
        // later switch to the tab still does it.
        if (caption == QLatin1String("New") || ui.Timer1->enabled())
            return;
        platform::DoEvents();
        // Hidden while its icons move, so the steps in between are not seen.
        list->setVisible(false);
        const auto lists = ui.statusLists();
        for (size_t i = 0; i < lists.size(); ++i) {
            // Slot i of mbListArranged belongs to slot i of statusLists(). Each list is arranged
            // on its first visit only, which leaves icons the user has moved since where they are.
            if (lists[i] == list && !mbListArranged[i]) {
                mbListArranged[i] = true;
                ArrangeIcons(list);
            }
        }
        list->setVisible(true);
    } catch (const std::exception& failure) {
        LogError(failure, name(), QStringLiteral("tbsSwitch_Click"));
    }
}

// Gives the first list whose name matches exactly, or null when there is none.
ListView* frmSwitchboard::ListNamed(const QString& name) const
{
    for (ListView* list : ui.allLists())
        if (list->Name() == name)
            return list;
    return nullptr;
}

// Lines the icons up by switching automatic arrangement on, then ends with lvwNone so that they
// can be moved freely again. Views other than the two icon views are left alone, and a failure is
// swallowed.
void frmSwitchboard::ArrangeIcons(ListView* list)
{
    try {
        if (list->View() == platform::lvwIcon) {
            list->SetArrange(platform::lvwAutoLeft);
            list->SetArrange(platform::lvwAutoTop);
            list->SetArrange(platform::lvwNone);
        } else if (list->View() == platform::lvwSmallIcon) {
            list->SetArrange(platform::lvwAutoTop);
            list->SetArrange(platform::lvwNone);
        }
    } catch (...) {
    }
}

int frmSwitchboard::CountSelectedItems(const ListView* list) const
{
    return list->SelectedCount();
}

namespace {
// Null while there is no frame, so callers must test it. The button belongs to the frame's
// toolbar.
platform::ToolbarButton* framePrintButton()
{
    frmMDI* frame = frmMDI::Instance();
    return frame ? &frame->ui.tbToolBar->Buttons(QStringLiteral("Print")) : nullptr;
}
} // namespace

// Does nothing without a frame, and a failure to set the button does not reach the caller.
void frmSwitchboard::setFramePrintButton(bool enabled)
{
    try {
        if (platform::ToolbarButton* print = framePrintButton())
            print->SetEnabled(enabled);
    } catch (...) {
    }
}

void frmSwitchboard::setFramePrintToolTip(const QString& toolTip)
{
    if (platform::ToolbarButton* print = framePrintButton())
        print->SetToolTipText(toolTip);
}

// Each popup item is updated after the menu item it copies, and the frame's Print button takes its
// state from the print item, so all of them agree.
void frmSwitchboard::EnableRecordCommands()
{
    enableItem(ui.mnuEditRebate, true);
    follow(ui.mnuPopupOpen, ui.mnuEditRebate);
    enableItem(ui.mnuDeleteRebate, true);
    follow(ui.mnuPopupDelete, ui.mnuDeleteRebate);
    enableItem(ui.mnuPrintSelected, true);
    enableItem(ui.mnuPrintPreview, true);
    follow(ui.mnuPopupPrint, ui.mnuPrintSelected);
    setFramePrintButton(ui.mnuPrintSelected->isEnabled());
}

// For a tab with no record to act on. tbsSwitch_Click calls it after EnableListCommands, whose
// record items it turns off again.
void frmSwitchboard::DisableRecordCommands()
{
    enableItem(ui.mnuEditRebate, false);
    follow(ui.mnuPopupOpen, ui.mnuEditRebate);
    enableItem(ui.mnuDeleteRebate, false);
    follow(ui.mnuPopupDelete, ui.mnuDeleteRebate);
    enableItem(ui.mnuPrintSelected, false);
    enableItem(ui.mnuPrintPreview, false);
    follow(ui.mnuPopupPrint, ui.mnuPrintSelected);
    setFramePrintButton(ui.mnuPrintSelected->isEnabled());
}

// Leaves the frame's Print button as it is; EnableRecordCommands or DisableRecordCommands sets
// that afterwards.
void frmSwitchboard::EnableListCommands()
{
    enableItem(ui.mnuArrangeAll, true);
    enableItem(ui.mnuDeleteRebate, true);
    follow(ui.mnuPopupDelete, ui.mnuDeleteRebate);
    enableItem(ui.mnuDetails, true);
    enableItem(ui.mnuEditRebate, true);
    follow(ui.mnuPopupOpen, ui.mnuEditRebate);
    for (QAction* item : {ui.mnuInvertSelection, ui.mnuLargeIcons, ui.mnuList, ui.mnuRefresh,
                          ui.mnuSelectAll, ui.mnuSmallIcons, ui.mnuSortAscending,
                          ui.mnuSortDescending, ui.mnuPrintSelected, ui.mnuPrintPreview})
        enableItem(item, true);
    follow(ui.mnuPopupPrint, ui.mnuPrintSelected);
}

void frmSwitchboard::DisableListCommands()
{
    for (QAction* item : {ui.mnuArrangeAll, ui.mnuDeleteRebate, ui.mnuDetails, ui.mnuEditRebate,
                          ui.mnuInvertSelection, ui.mnuLargeIcons, ui.mnuList, ui.mnuRefresh,
                          ui.mnuSelectAll, ui.mnuSmallIcons, ui.mnuSortAscending,
                          ui.mnuSortDescending, ui.mnuPrintSelected, ui.mnuPrintPreview})
        enableItem(item, false);
}
