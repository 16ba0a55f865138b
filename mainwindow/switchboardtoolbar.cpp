// The switchboard's own toolbar, the view buttons and menu checks, and the visible panel.
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "frmSwitchboard.h"
#include "platform/listview.h"
#include "platform/runtime.h"
#include "platform/tabstrip.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

using platform::ListView;
using platform::TwipsToPixels;

namespace {

// The position is the list's view number: 0 is Large and 3 is Details. UpdateViewMenus keeps its
// menu items in the same order, so the two must change together.
const char* const kViewButtons[] = {"Large", "Small", "List", "Details"};

} // namespace

void frmSwitchboardUi::setupToolbar()
{
    using platform::tbrButtonGroup;
    using platform::tbrSeparator;
    xToolbar->SetImageList(&xImageListSmall);
    // The key serves twice: it finds the button later and names its picture in the image list.
    struct Button {
        const char* key;
        const char* tip;
        int style;
    };
    // xToolbar_ButtonClick and the enabling methods look buttons up by these keys, so a renamed
    // key must be changed there as well. The four view buttons form a group, in which pressing one
    // releases the others.
    const Button buttons[] = {
        {"New", "Create a new rebate record", platform::tbrDefault},
        {"", "", tbrSeparator},
        {"Delete", "Delete Selected Item(s)", platform::tbrDefault},
        {"", "", tbrSeparator},
        {"Large", "Large Icons", tbrButtonGroup},
        {"Small", "Small Icons", tbrButtonGroup},
        {"List", "List Icons", tbrButtonGroup},
        {"Details", "Details", tbrButtonGroup},
        {"Arrange All", "Arrange All Icons", platform::tbrDefault},
        {"", "", tbrSeparator},
        {"AZ", "Sort Ascending", platform::tbrDefault},
        {"ZA", "Sort Descending", platform::tbrDefault},
        {"", "", tbrSeparator},
        {"Find", "Find a Rebate", platform::tbrDefault},
    };
    for (const Button& b : buttons) {
        platform::ToolbarButton& button =
            xToolbar->AddButton(QLatin1String(b.key), QLatin1String(b.tip), b.style);
        if (b.style != tbrSeparator)
            button.SetImage(QLatin1String(b.key));
    }
    // The partner link stands on the toolbar just after the buttons.
    auto* gap = new QWidget(xToolbar);
    gap->setFixedWidth(TwipsToPixels(105));
    // Widgets stand in the order they are added, so the gap has to go in before the link.
    xToolbar->addWidget(gap);
    xToolbar->addWidget(txtSVTLink);
}

// Delete depends on the tab: off for New, and on for a list tab only if it has rows. The other
// buttons are simply turned on. Statistics is handled by DisableToolbarButtons instead.
void frmSwitchboard::UpdateToolbarButtons()
{
    platform::IgnoreFailure([this] {
        const QString caption = ui.tbsSwitch->SelectedItem()->Caption();
        if (caption == QLatin1String("New")) {
            ui.xToolbar->Buttons(QStringLiteral("Delete")).SetEnabled(false);
        } else if (caption != QLatin1String("Statistics")) {
            const ListView* list = GetCurrentLV();
            // A tab without a list counts as an empty one.
            ui.xToolbar->Buttons(QStringLiteral("Delete"))
                .SetEnabled(list && list->ListItems().Count() > 0);
        }
    });
    // Each button has its own guard, so a failure on one does not keep the rest disabled. Delete
    // is left out because its state was decided above.
    for (const char* key :
         {"New", "Large", "Small", "List", "Details", "AZ", "ZA", "Find", "Arrange All"})
        platform::IgnoreFailure([&] { ui.xToolbar->Buttons(QLatin1String(key)).SetEnabled(true); });
}

void frmSwitchboard::DisableToolbarButtons()
{
    for (const char* key :
         {"New", "Delete", "Large", "Small", "List", "Details", "AZ", "ZA", "Find", "Arrange All"})
        platform::IgnoreFailure(
            [&] { ui.xToolbar->Buttons(QLatin1String(key)).SetEnabled(false); });
}

// Presses the button of the given view; 2, for example, presses List. Nothing changes while the
// timer is enabled, and a number outside 0 to 3 is turned away because it would read past the
// table.
void frmSwitchboard::UpdateViewButtons(int view)
{
    if (ui.Timer1->enabled() || view < 0 || view > 3)
        return;
    platform::IgnoreFailure(
        [&] { ui.xToolbar->Buttons(QLatin1String(kViewButtons[view])).SetValue(true); });
}

// Checks the item of the given view and clears the other three: view 2 leaves only mnuList
// checked. An unknown view keeps the present checks.
void frmSwitchboard::UpdateViewMenus(int view)
{
    const std::array<QAction*, 4> items = {ui.mnuLargeIcons, ui.mnuSmallIcons, ui.mnuList,
                                           ui.mnuDetails};
    const std::array<QAction*, 4> twins = {ui.mnuPopupLargeIcons, ui.mnuPopupSmallIcons,
                                           ui.mnuPopupList, ui.mnuPopupDetails};
    if (view >= 0 && view <= 3)
        for (int i = 0; i < 4; ++i)
            items[i]->setChecked(i == view);
    // The popup twins copy the menu items, so this runs even when the view was out of range.
    for (int i = 0; i < 4; ++i)
        twins[i]->setChecked(items[i]->isChecked());
}

void frmSwitchboard::ShowCurrentPanel()
{
    const platform::Tab* tab = ui.tbsSwitch->SelectedItem();
    // Tab numbers start at 1 and panels at 0, so tab 3 shows picLVBack[2]. With no tab selected
    // the 0 matches no panel and all of them are hidden.
    const int selected = tab ? tab->Index() : 0;
    // A focus in a panel about to hide would pass on to whatever comes next (the partner link
    // once took it, and Ctrl+A with it); it goes to the tab strip, and on to the shown list.
    const QWidget* focus = QApplication::focusWidget();
    bool moveFocus = false;
    // A separate pass before any panel is hidden, because hiding one that holds the focus makes Qt
    // move the focus on by itself.
    for (int i = 0; i < ui.tbsSwitch->Count(); ++i)
        if (selected != i + 1 && focus && ui.picLVBack[i]->isAncestorOf(focus))
            moveFocus = true;
    if (moveFocus)
        ui.tbsSwitch->setFocus();
    for (int i = 0; i < ui.tbsSwitch->Count(); ++i) {
        QWidget* panel = ui.picLVBack[i];
        if (selected == i + 1) {
            // isHidden tells whether the panel itself was hidden. isVisible would also be false
            // while the window is not yet on screen.
            if (panel->isHidden())
                panel->show();
        } else {
            panel->hide();
        }
    }
    // The list takes the focus only now that its panel is shown. Where there is no list, the focus
    // stays on the tab strip.
    if (moveFocus)
        if (ListView* list = GetCurrentLV())
            list->activeView()->setFocus();
}

// Hands each button to the handler of the matching menu command, so both ways act alike. An
// unknown key does nothing, and a failure in a handler ends here.
void frmSwitchboard::xToolbar_ButtonClick(platform::ToolbarButton* button)
{
    const QString key = button->Key();
    platform::IgnoreFailure([&] {
        if (key == QLatin1String("New"))
            mnuNewRebate_Click();
        else if (key == QLatin1String("Delete"))
            mnuDeleteRebate_Click();
        else if (key == QLatin1String("Large"))
            mnuLargeIcons_Click();
        else if (key == QLatin1String("Small"))
            mnuSmallIcons_Click();
        else if (key == QLatin1String("List"))
            mnuList_Click();
        else if (key == QLatin1String("Details")) {
            // The columns are sized after the switch to the details view, the one in which they
            // show.
            mnuDetails_Click();
            modUtilities::SizeListColumns(GetCurrentLV());
        } else if (key == QLatin1String("Arrange All"))
            mnuArrangeAll_Click();
        else if (key == QLatin1String("AZ"))
            mnuSortAscending_Click();
        else if (key == QLatin1String("ZA"))
            mnuSortDescending_Click();
        else if (key == QLatin1String("Find"))
            mnuFind_Click();
    });
}

// The bar counts in twips and the panel moves in pixels. The minus sign moves the page up as the
// bar goes down: at 15 twips to the pixel, a value of 300 puts the top at -20.
void frmSwitchboard::VScroll1_Change()
{
    ui.picLVBack[9]->move(ui.picLVBack[9]->x(), -ui.VScroll1->value() / platform::TwipsPerPixel);
}

void frmSwitchboard::txtSVTLink_Click()
{
    // Takes the focus off the link first. The two steps are guarded separately, so the page still
    // opens if the focus cannot be moved.
    platform::IgnoreFailure([this] { ui.tbsSwitch->setFocus(); });
    platform::IgnoreFailure([] { modUtilities::ShellOpen(modMain::gstrPartnerURL); });
}
