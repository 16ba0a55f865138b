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

void follow(QAction* follower, const QAction* main)
{
    follower->setEnabled(main->isEnabled());
}

} // namespace

void frmSwitchboard::tbsSwitch_Click()
{
    try {
        ShowCurrentPanel();
        setFramePrintToolTip(QStringLiteral("Print selected record(s)"));
        const QString caption = tbsSwitch->SelectedItem()->Caption();
        if (caption == QLatin1String("Statistics")) {
            DisableToolbarButtons();
            DisableListCommands();
            ShowStatistics();
            setFramePrintButton(true);
            setFramePrintToolTip(QStringLiteral("Print statistics"));
            return;
        }
        ListView* list = GetCurrentLV();
        UpdateToolbarButtons();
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
        if (xToolbar->Buttons(QStringLiteral("Details")).action()->isChecked())
            modUtilities::SizeListColumns(list);
        UpdateViewMenus(list->View());
        if (caption == QLatin1String("New") || Timer1->enabled())
            return;
        platform::DoEvents();
        list->setVisible(false);
        const auto lists = statusLists();
        for (size_t i = 0; i < lists.size(); ++i) {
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
platform::ToolbarButton* framePrintButton()
{
    auto* frame = qobject_cast<frmMDI*>(modMain::gfrmMDI.data());
    return frame ? &frame->tbToolBar->Buttons(QStringLiteral("Print")) : nullptr;
}
} // namespace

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

void frmSwitchboard::EnableRecordCommands()
{
    enableItem(mnuEditRebate, true);
    follow(mnuPopupOpen, mnuEditRebate);
    enableItem(mnuDeleteRebate, true);
    follow(mnuPopupDelete, mnuDeleteRebate);
    enableItem(mnuPrintSelected, true);
    enableItem(mnuPrintPreview, true);
    follow(mnuPopupPrint, mnuPrintSelected);
    setFramePrintButton(mnuPrintSelected->isEnabled());
}

void frmSwitchboard::DisableRecordCommands()
{
    enableItem(mnuEditRebate, false);
    follow(mnuPopupOpen, mnuEditRebate);
    enableItem(mnuDeleteRebate, false);
    follow(mnuPopupDelete, mnuDeleteRebate);
    enableItem(mnuPrintSelected, false);
    enableItem(mnuPrintPreview, false);
    follow(mnuPopupPrint, mnuPrintSelected);
    setFramePrintButton(mnuPrintSelected->isEnabled());
}

void frmSwitchboard::EnableListCommands()
{
    enableItem(mnuArrangeAll, true);
    enableItem(mnuDeleteRebate, true);
    follow(mnuPopupDelete, mnuDeleteRebate);
    enableItem(mnuDetails, true);
    enableItem(mnuEditRebate, true);
    follow(mnuPopupOpen, mnuEditRebate);
    for (QAction* item :
         {mnuInvertSelection, mnuLargeIcons, mnuList, mnuRefresh, mnuSelectAll, mnuSmallIcons,
          mnuSortAscending, mnuSortDescending, mnuPrintSelected, mnuPrintPreview})
        enableItem(item, true);
    follow(mnuPopupPrint, mnuPrintSelected);
}

void frmSwitchboard::DisableListCommands()
{
    for (QAction* item :
         {mnuArrangeAll, mnuDeleteRebate, mnuDetails, mnuEditRebate, mnuInvertSelection,
          mnuLargeIcons, mnuList, mnuRefresh, mnuSelectAll, mnuSmallIcons, mnuSortAscending,
          mnuSortDescending, mnuPrintSelected, mnuPrintPreview})
        enableItem(item, false);
}
