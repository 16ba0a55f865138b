// The switchboard's controls, menus and pictures as designed.
#include "mainwindow/frmSwitchboard_ui.h"

#include "mainwindow/frmSwitchboard.h"
#include "platform/listview.h"
#include "platform/tabstrip.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

#include <QAction>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

using platform::ListView;
using platform::TwipsToPixels;

namespace {

// Adds one entry to the menu, which owns the action, so the pointers kept in the struct are never
// deleted through it. With the default empty shortcut none is set, and the entry answers to the
// mouse and its & letter alone.
QAction* item(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Builds on item() for entries that carry a tick. Checkable is set first, because a checked state
// counts only on a checkable action. Nothing is connected yet, so setting the first state runs no
// command.
QAction* checkItem(QMenu* menu, const QString& caption, bool checked)
{
    QAction* action = item(menu, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

// The order matters: the pictures are loaded before setupControls hands the image lists to the
// list views, and xToolbar and the Statistics page's panel are null until setupControls has made
// them, so the toolbar and statistics steps come last.
void frmSwitchboardUi::setupUi(frmSwitchboard& form)
{
    Timer1 = new platform::Timer(&form);
    Timer1->setInterval(1);
    loadImages();
    setupControls(form);
    setupMenus(form);
    setupToolbar();
    setupStatisticsPage();
}

// Index i is the list of tab i + 2, as tabs count from 1 and the New tab comes first: index 0 is
// Unsent on tab 2, index 6 is All on tab 8. Before setupControls has run, the entries are null.
std::array<ListView*, 7> frmSwitchboardUi::statusLists() const
{
    return {lvUnsent, lvPending, lvOverdue, lvPaid, lvFollowup, lvRejected, lvAll};
}

// Here index i is the list of tab i + 1 and lies on panel picLVBack[i]. The Statistics tab has a
// panel but no list, hence eight entries for nine tabs.
std::array<ListView*, 8> frmSwitchboardUi::allLists() const
{
    return {lvNew, lvUnsent, lvPending, lvOverdue, lvPaid, lvFollowup, lvRejected, lvAll};
}

void frmSwitchboardUi::loadImages()
{
    const std::pair<const char*, const char*> status[] = {
        {"New", "status-new"},           {"Unsent", "status-unsent"},
        {"Pending", "status-pending"},   {"Overdue", "status-overdue"},
        {"Paid", "status-paid"},         {"Followup", "status-followup"},
        {"Rejected", "status-rejected"},
    };
    // Each status picture goes into both image lists under one key, so the same key serves an item
    // in large and in small icons. "Followup" is loaded from :/pictures/status-followup.svg; note
    // that its key is not the caption of its tab, "Active Followups".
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
    for (const auto& [key, file] : buttons)
        xImageListSmall.add(QLatin1String(key),
                            QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(file)));
}

// Makes the widgets in stacking order: siblings made later lie above earlier ones, so the panels
// must follow the tab strip or it would cover them. Positions are in twips, 1440 to the inch,
// which makes the designed window of 7950 by 6330 about 5.5 by 4.4 inches.
void frmSwitchboardUi::setupControls(frmSwitchboard& form)
{
    auto* client = new QWidget(&form);
    form.setCentralWidget(client);
    form.resize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));

    xToolbar = new platform::Toolbar(client);
    platform::PlaceInTwips(xToolbar, 0, 0, DesignWidth, 360);

    // A read-only, frameless line edit dressed as a web link. It is a child of the toolbar, not of
    // the client area, so it moves and hides with the toolbar.
    txtSVTLink = new QLineEdit(QStringLiteral("Savorant"), xToolbar);
    txtSVTLink->setObjectName(QStringLiteral("txtSVTLink"));
    txtSVTLink->setReadOnly(true);
    txtSVTLink->setFrame(false);
    // A click hands the focus to the tab strip: the link never keeps it, nor gets it by Tab.
    txtSVTLink->setFocusPolicy(Qt::NoFocus);
    txtSVTLink->setFixedSize(TwipsToPixels(1950), TwipsToPixels(285));
    QFont linkFont(QStringLiteral("MS Sans Serif"));
    linkFont.setPointSizeF(8.25);
    linkFont.setUnderline(true);
    txtSVTLink->setFont(linkFont);
    txtSVTLink->setCursor(Qt::PointingHandCursor);
    // The palette is a copy, so it has to be set back after the changes. Taking the button colour
    // as the field's base lets the field blend into the toolbar instead of showing as a white box.
    QPalette linkColours = txtSVTLink->palette();
    linkColours.setColor(QPalette::Text, Qt::blue);
    linkColours.setColor(QPalette::Base, linkColours.color(QPalette::Button));
    txtSVTLink->setPalette(linkColours);
    txtSVTLink->setAccessibleName(txtSVTLink->text());

    picSwitchboard = new QLabel(client);
    picSwitchboard->setObjectName(QStringLiteral("picSwitchboard"));
    // Placed before the picture is made, since the pixmap is drawn at the label's size. QIcon may
    // return a pixmap smaller than asked for, and the scaled contents then stretch it to fill the
    // label.
    platform::PlaceInTwips(picSwitchboard, 165, 450, 7635, 1140);
    picSwitchboard->setPixmap(
        QIcon(QStringLiteral(":/pictures/banner.svg")).pixmap(picSwitchboard->size()));
    picSwitchboard->setScaledContents(true);
    picSwitchboard->setCursor(Qt::PointingHandCursor);
    picSwitchboard->setToolTip(QStringLiteral(
        "Pennivox is brought to you by Savorant. Click here to visit their web site for "
        "information on freebies, coupons, rebates, refunds, and more..."));
    picSwitchboard->setAccessibleName(picSwitchboard->toolTip());

    tbsSwitch = new platform::TabStrip(client);
    tbsSwitch->setObjectName(QStringLiteral("tbsSwitch"));
    tbsSwitch->Move(165, 1725, 7635, 4395);
    // The order of this table is a rule for the rest of the window: tab n belongs to panel n - 1
    // and, up to tab 8, to list n - 1. A tab inserted here shifts all later numbers, so the list
    // names, the column titles and the fixed tab number of the scroll bar's name must follow.
    const std::pair<const char*, const char*> tabs[] = {
        {"New", "Create a new rebate record"},
        {"Unsent", "View rebates requests you have not yet mailed"},
        {"Pending", "View rebates which are not yet due payment"},
        {"Overdue", "View rebates for which you have not received payment"},
        {"Paid", "View paid rebates"},
        {"Active Followups", "View rebates for which you have generated a follow up letter"},
        {"Rejected", "View rebates which were rejected"},
        {"All", "View all rebates"},
        {"Statistics", "View statistics"},
    };
    for (const auto& [caption, tip] : tabs)
        tbsSwitch->Add(QLatin1String(caption), QLatin1String(caption))
            ->SetToolTipText(QLatin1String(tip));
    // Narrow tabs, so that all nine fit the window's width as designed.
    tbsSwitch->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 5px; border: 1px solid #a0a0a0; border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px; background: #e4e4e4; }"
        "QTabBar::tab:selected { background: #f6f6f6; }"
        "QTabBar::tab:!selected { margin-top: 2px; }"));

    const char* const listNames[] = {"lvNew",  "lvUnsent",   "lvPending",  "lvOverdue",
                                     "lvPaid", "lvFollowup", "lvRejected", "lvAll"};
    std::array<ListView*, 8> lists{};
    // One panel and one list for each tab but Statistics. The list takes its accessible name from
    // the tab, whose items count from 1: i = 5 is lvFollowup and reads Item(6), "Active
    // Followups".
    for (int i = 0; i < 8; ++i) {
        picLVBack[i] = new QWidget(client);
        // All panels share this object name, so a search by name can't tell them apart; the index
        // in picLVBack does.
        picLVBack[i]->setObjectName(QStringLiteral("picLVBack"));
        // All eight panels take the same place within the tab strip, one over another: the right
        // edge is 270 + 7440 = 7710 against the strip's 7800, the bottom 2175 + 3870 = 6045
        // against 6120. Nothing in this loop chooses which one is seen.
        platform::PlaceInTwips(picLVBack[i], 270, 2175, 7440, 3870);
        lists[i] = new ListView(picLVBack[i]);
        lists[i]->setObjectName(QLatin1String(listNames[i]));
        // Only lvAll, the last one, is 15 twips taller than the others.
        lists[i]->Move(0, 0, 7410, i == 7 ? 3840 : 3825);
        lists[i]->SetIcons(&ActiveXImageList);
        lists[i]->SetSmallIcons(&xImageListSmall);
        // Named as the tab that shows it.
        lists[i]->SetAccessibleName(tbsSwitch->Item(i + 1)->Caption());
    }
    // The named members must be filled before statusLists() is called below, because it reads them
    // and would otherwise return null pointers.
    lvNew = lists[0];
    lvUnsent = lists[1];
    lvPending = lists[2];
    lvOverdue = lists[3];
    lvPaid = lists[4];
    lvFollowup = lists[5];
    lvRejected = lists[6];
    lvAll = lists[7];

    // The New list gets its own two columns and is left out of the loop below, so multiple
    // selection isn't switched on for it.
    lvNew->ColumnHeaders().Add(QStringLiteral("Item"), 1440);
    lvNew->ColumnHeaders().Add(QStringLiteral("Description"), 2440);
    // Titles of the third column, by index in statusLists(): index 2 is lvOverdue with "Date Due",
    // index 3 lvPaid with "Date Paid". The two arrays have to change together.
    const char* const dateColumns[] = {"Date Sent",     "Date Sent", "Date Due", "Date Paid",
                                       "Followup Date", "Date Sent", "Date Sent"};
    const std::array<ListView*, 7> status = statusLists();
    for (int i = 0; i < 7; ++i) {
        ListView* list = status[i];
        list->SetMultiSelect(true);
        list->ColumnHeaders().Add(QStringLiteral("Rebate"), 1440);
        list->ColumnHeaders().Add(QStringLiteral("Product Purchased"), 1440);
        list->ColumnHeaders().Add(QLatin1String(dateColumns[i]), 1000);
        // Zero width keeps the key out of sight while each row still carries it. The four columns
        // stand in the order of RebateRow's texts: item text, product, status date, RebateID.
        list->ColumnHeaders().Add(QStringLiteral("RebateID"), 0);
    }
    // The order of the status lists above is the tab order but for All, which is last.
    static_assert(sizeof(dateColumns) / sizeof(*dateColumns) == 7);

    // The Statistics tab nests its widgets: the bordered panel (index 8) holds a plain widget,
    // which holds both the page (index 9) and the scroll bar. As the bar is the page's sibling and
    // not its child, moving the page leaves the bar in place.
    auto* statsPanel = new QFrame(client);
    statsPanel->setObjectName(QStringLiteral("picLVBack"));
    statsPanel->setFrameShape(QFrame::Box);
    picLVBack[8] = statsPanel;
    platform::PlaceInTwips(statsPanel, 285, 2190, 7410, 3810);
    // The page and the scroll bar lie inside the border, which nothing then covers.
    auto* inside = new QWidget(statsPanel);
    // A layout on a QFrame works within its border, so with zero margins the inner widget fills
    // just the space that the border leaves, at whatever size the panel has.
    auto* insideLayout = new QVBoxLayout(statsPanel);
    insideLayout->setContentsMargins(0, 0, 0, 0);
    insideLayout->addWidget(inside);
    picLVBack[9] = new QWidget(inside);
    picLVBack[9]->setObjectName(QStringLiteral("picLVBack"));
    // At 3855 twips the page is taller than its panel of 3810, so its foot can lie out of view. It
    // ends at 15 + 7020 = 7035, leaving the scroll bar free room from 7080 to 7350.
    platform::PlaceInTwips(picLVBack[9], 15, 0, 7020, 3855);
    for (QWidget* white : {picLVBack[8], picLVBack[9]}) {
        // A plain child widget doesn't paint its own background unless auto-fill is on; without it
        // the white set below would not show on the page.
        white->setAutoFillBackground(true);
        QPalette p = white->palette();
        p.setColor(QPalette::Window, Qt::white);
        white->setPalette(p);
    }
    VScroll1 = new QScrollBar(Qt::Vertical, inside);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(tbsSwitch->Item(9)->Caption());
    platform::PlaceInTwips(VScroll1, 7080, 0, 270, 3795);
    // Starts hidden; an explicit hide() also keeps it from appearing when its parent is shown.
    VScroll1->hide();

    sbStatusBar = new QStatusBar(client);
    sbStatusBar->setSizeGripEnabled(false);
    // A child of the client area placed by hand, not installed as the form's own status bar. Its
    // top is 6330 - 285 = 6045, exactly where the list panels end.
    platform::PlaceInTwips(sbStatusBar, 0, DesignHeight - 285, DesignWidth, 285);
}

// Makes the entries with their shortcuts and first states only; no command is connected here, so
// an entry does nothing until the form connects it.
void frmSwitchboardUi::setupMenus(frmSwitchboard& form)
{
    QMenuBar* bar = form.menuBar();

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
    // Starts disabled, as does Delete below. A disabled action ignores its shortcut too, so the
    // Delete key does nothing through this menu until the entry is enabled.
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
    // Both ticks start on because setupControls leaves the two bars unhidden.
    mnuStatusBar = checkItem(mnuView, QStringLiteral("Status &Bar"), true);
    mnuToolbar = checkItem(mnuView, QStringLiteral("&Toolbar"), true);
    mnuView->addSeparator();
    // The four views aren't joined in a QActionGroup here, so ticking one doesn't clear the
    // others. Code that changes the view has to set all four, and their four twins in the popup
    // menu.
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

    // The popup menus hang on the form, which deletes them, and not on the menu bar. Their entries
    // repeat commands of the bar but take no shortcuts: Qt treats a key shared by two active
    // actions as ambiguous and triggers neither.
    mnuPopup = new QMenu(QStringLiteral("Popup"), &form);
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
    // The submenu belongs to mnuPopup and needs no member of its own; only its entries are kept,
    // for their ticks.
    QMenu* popupView = mnuPopup->addMenu(QStringLiteral("&View"));
    mnuPopupLargeIcons = checkItem(popupView, QStringLiteral("&Large Icons"), false);
    mnuPopupSmallIcons = checkItem(popupView, QStringLiteral("&Small Icons"), false);
    mnuPopupList = checkItem(popupView, QStringLiteral("&List"), false);
    mnuPopupDetails = checkItem(popupView, QStringLiteral("&Details"), false);
    mnuPopup->addSeparator();
    mnuPopupAscending = item(mnuPopup, QStringLiteral("Sort &Ascending"));
    mnuPopupDescending = item(mnuPopup, QStringLiteral("Sort D&escending"));
    mnuPopupArrangeAll = item(mnuPopup, QStringLiteral("Arra&nge All"));

    mnuPopupNew = new QMenu(QStringLiteral("PopupNew"), &form);
    mnuCreateNewRebate = item(mnuPopupNew, QStringLiteral("&Create New Rebate..."));
}
