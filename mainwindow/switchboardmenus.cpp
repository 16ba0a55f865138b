// The switchboard's menus, shortcut menus, toolbar buttons and pictures.
#include "frmSwitchboard.h"
#include "platform/form.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

using platform::TwipsToPixels;

namespace {

// Adds an action that the menu owns. The default key sequence is empty, and then no shortcut is
// set.
QAction* item(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Setting the starting mark makes Qt emit toggled, not triggered, so it runs no command connected
// to triggered.
QAction* checkItem(QMenu* menu, const QString& caption, bool checked)
{
    QAction* action = item(menu, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

// Fills the two picture lists from the program's resources, each picture under the key by which it
// is asked for. The seven status pictures go into both lists, the toolbar's own only into the
// small one.
void frmSwitchboard::loadImages()
{
    const std::pair<const char*, const char*> status[] = {
        {"New", "status-new"},           {"Unsent", "status-unsent"},
        {"Pending", "status-pending"},   {"Overdue", "status-overdue"},
        {"Paid", "status-paid"},         {"Followup", "status-followup"},
        {"Rejected", "status-rejected"},
    };
    for (const auto& [key, file] : status) {
        const QString path = QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(file));
        ActiveXImageList.add(QLatin1String(key), path);
        xImageListSmall.add(QLatin1String(key), path);
    }
    // The toolbar's pictures share the small list; "New" is the status picture above.
    const std::pair<const char*, const char*> buttons[] = {
        {"Delete", "tb-delete"}, {"Large", "tb-large"},     {"Small", "tb-small"},
        {"List", "tb-list"},     {"Details", "tb-details"}, {"Arrange All", "tb-arrange"},
        {"AZ", "tb-az"},         {"ZA", "tb-za"},           {"Find", "tb-find"},
    };
    // These keys must match those in buildToolbar's table letter for letter, since SetImage is
    // given the same text: the Arrange All button there needs Arrange All here.
    for (const auto& [key, file] : buttons)
        xImageListSmall.add(QLatin1String(key),
                            QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(file)));
}

// Creates the menu bar's items and the two shortcut menus, then connects them. Each run would add
// a further set of menus to the bar, so it has to run just once for a window.
void frmSwitchboard::buildMenus()
{
    QMenuBar* bar = menuBar();

    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuNewRebate =
        item(mnuFile, QStringLiteral("&New Rebate..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFile->addSeparator();
    mnuPrintPreview = item(mnuFile, QStringLiteral("&View Selected Rebates in Word Processor"));
    mnuPrintSelected = item(mnuFile, QStringLiteral("Print &Selected Rebates..."));
    mnuFile->addSeparator();
    mnuPrintPrevewStats = item(mnuFile, QStringLiteral("View Statistics in &Word Processor"));
    mnuPrintStats =
        item(mnuFile, QStringLiteral("&Print Statistics..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFile->addSeparator();
    mnuExit = item(mnuFile, QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEditRebate =
        item(mnuEdit, QStringLiteral("Edit &Rebate..."), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // Edit and Delete start disabled. A disabled action ignores its shortcut too, so Ctrl+Insert
    // and Del do nothing through these items until the record commands are enabled, as by a click
    // on a list item or by opening the Edit menu with an item selected.
    mnuEditRebate->setEnabled(false);
    mnuEdit->addSeparator();
    mnuDeleteRebate =
        item(mnuEdit, QStringLiteral("&Delete Rebate(s)"), QKeySequence(Qt::Key_Delete));
    mnuDeleteRebate->setEnabled(false);
    mnuEdit->addSeparator();
    mnuFind = item(mnuEdit, QStringLiteral("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuEdit->addSeparator();
    mnuSelectAll = item(mnuEdit, QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuInvertSelection =
        item(mnuEdit, QStringLiteral("&Invert Selection"), QKeySequence(Qt::CTRL | Qt::Key_I));

    mnuView = bar->addMenu(QStringLiteral("&View"));
    mnuSavorantWeb = item(mnuView, QStringLiteral("Savorant on the Web..."));
    mnuView->addSeparator();
    // Both bars start marked as shown. connectHelpCommands carries a mark over to its bar on a
    // click only, so these starting values have to agree with how the bars start.
    mnuStatusBar = checkItem(mnuView, QStringLiteral("Status &Bar"), true);
    mnuToolbar = checkItem(mnuView, QStringLiteral("&Toolbar"), true);
    mnuView->addSeparator();
    // The four view items start unmarked, and setView calls UpdateViewMenus after each change. No
    // action group is made here, so Qt itself does not keep them to one mark at a time.
    mnuLargeIcons = checkItem(mnuView, QStringLiteral("Large &Icons"), false);
    mnuSmallIcons = checkItem(mnuView, QStringLiteral("&Small Icons"), false);
    mnuList = checkItem(mnuView, QStringLiteral("&List"), false);
    mnuDetails = checkItem(mnuView, QStringLiteral("&Details"), false);
    mnuView->addSeparator();
    mnuSortAscending = item(mnuView, QStringLiteral("Sort &Ascending"));
    mnuSortDescending = item(mnuView, QStringLiteral("Sort &Descending"));
    mnuArrangeAll = item(mnuView, QStringLiteral("Arra&nge All"));
    mnuView->addSeparator();
    mnuRefresh = item(mnuView, QStringLiteral("&Refresh"), QKeySequence(Qt::Key_F5));
    mnuView->addSeparator();
    mnuOptions = item(mnuView, QStringLiteral("&Options..."));

    mnuWindow = bar->addMenu(QStringLiteral("&Window"));
    connect(mnuWindow, &QMenu::aboutToShow, this, [this] {
        // The open child windows; picking one brings it to the front.
        mnuWindow->clear();
        // For three child windows with the second active, this makes three entries and marks the
        // second. Without an MDI area the menu stays empty.
        QMdiArea* area = Form::MdiArea();
        if (!area)
            return;
        for (QMdiSubWindow* child : area->subWindowList()) {
            QAction* entry = mnuWindow->addAction(child->windowTitle());
            entry->setCheckable(true);
            entry->setChecked(child == area->activeSubWindow());
            connect(entry, &QAction::triggered, area,
                    [area, child] { area->setActiveSubWindow(child); });
        }
    });

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuIntroducing = item(mnuHelp, QStringLiteral("&Intoducing Pennivox"));
    mnuContents = item(mnuHelp, QStringLiteral("&Contents..."));
    mnuSearchForHelpOn = item(mnuHelp, QStringLiteral("&Search For Help On..."));
    mnuHelp->addSeparator();
    mnuAbout = item(mnuHelp, QStringLiteral("&About Pennivox..."));
    mnuSubmitSuggestion = item(mnuHelp, QStringLiteral("Su&bmit a Suggestion..."));
    mnuHelp->addSeparator();
    mnuTipOfTheDay = item(mnuHelp, QStringLiteral("Show &Tip of the Day..."));
    mnuHelp->addSeparator();
    mnuSavorantOnTheWeb = item(mnuHelp, QStringLiteral("&Savorant on the web..."));

    // The shortcut menus belong to the window, not the menu bar, and appear on a right click:
    // mnuPopup on the status lists, mnuPopupNew on lvNew. Their items carry no shortcuts, because
    // the same keys on two enabled actions of one window are ambiguous to Qt and would trigger
    // neither.
    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopupOpen = item(mnuPopup, QStringLiteral("&Open..."));
    mnuPopup->addSeparator();
    mnuPopupPrint = item(mnuPopup, QStringLiteral("&Print..."));
    mnuPopup->addSeparator();
    mnuPopupDelete = item(mnuPopup, QStringLiteral("&Delete"));
    mnuPopup->addSeparator();
    mnuPopupFind = item(mnuPopup, QStringLiteral("&Find..."));
    mnuPopup->addSeparator();
    mnuPopupSelectAll = item(mnuPopup, QStringLiteral("&Select All"));
    mnuPopupInvertSelection = item(mnuPopup, QStringLiteral("&Invert Selection"));
    mnuPopup->addSeparator();
    QMenu* popupView = mnuPopup->addMenu(QStringLiteral("&View"));
    mnuPopupLargeIcons = checkItem(popupView, QStringLiteral("&Large Icons"), false);
    mnuPopupSmallIcons = checkItem(popupView, QStringLiteral("&Small Icons"), false);
    mnuPopupList = checkItem(popupView, QStringLiteral("&List"), false);
    mnuPopupDetails = checkItem(popupView, QStringLiteral("&Details"), false);
    mnuPopup->addSeparator();
    mnuPopupAscending = item(mnuPopup, QStringLiteral("Sort &Ascending"));
    mnuPopupDescending = item(mnuPopup, QStringLiteral("Sort D&escending"));
    mnuPopupArrangeAll = item(mnuPopup, QStringLiteral("Arra&nge All"));

    mnuPopupNew = new QMenu(QStringLiteral("PopupNew"), this);
    mnuCreateNewRebate = item(mnuPopupNew, QStringLiteral("&Create New Rebate..."));

    // The connections come last, since they need the actions created above.
    connectMenuCommands();
}

void frmSwitchboard::buildToolbar()
{
    using platform::tbrButtonGroup;
    using platform::tbrSeparator;
    xToolbar->SetImageList(&xImageListSmall);
    struct Button {
        const char* key;
        const char* tip;
        int style;
    };
    // The order here is the order on the toolbar. Large to Details share the group style, as a
    // list has one view at a time; Arrange All is a plain command and stands outside the group.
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
        // A button's key is also its picture's key in the small list. Separators have no picture
        // and skip this.
        if (b.style != tbrSeparator)
            button.SetImage(QLatin1String(b.key));
    }
    // The partner link stands on the toolbar just after the buttons.
    auto* gap = new QWidget(xToolbar);
    // At 96 dots to the inch 105 twips are 7 pixels, an inch being 1440 twips. The spacer goes in
    // after the loop and before the link, because widgets are appended in the order of the calls.
    gap->setFixedWidth(TwipsToPixels(105));
    xToolbar->addWidget(gap);
    xToolbar->addWidget(txtSVTLink);
    // One signal serves all the buttons, so the handler has to tell them apart.
    connect(xToolbar, &platform::Toolbar::ButtonClick, this, &frmSwitchboard::xToolbar_ButtonClick);
}
