#pragma once

#include "platform/imagelist.h"
#include "platform/richtextbox.h"

#include <QSize>
#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class QStatusBar;
class QWidget;
class frmSwitchboard;

namespace platform {
class ListView;
class TabStrip;
class Timer;
class Toolbar;
} // namespace platform

// The switchboard's controls, menus and pictures, by the names the program gives them. setupUi
// makes them as designed; what they do is the form's (frmSwitchboard.h).
struct frmSwitchboardUi {
    // Design size of the window, by which it also centres itself at its first start.
    static constexpr int DesignWidth = 7950;
    static constexpr int DesignHeight = 6330;

    // frmSwitchboard_ui.cpp
    void setupUi(frmSwitchboard& form);
    // The seven status lists, All last; and the New list before them.
    std::array<platform::ListView*, 7> statusLists() const;
    std::array<platform::ListView*, 8> allLists() const;

    platform::Toolbar* xToolbar = nullptr;
    QLineEdit* txtSVTLink = nullptr;
    QLabel* picSwitchboard = nullptr;
    platform::TabStrip* tbsSwitch = nullptr;
    // One panel per tab (index 8 the Statistics panel); 9 is the Statistics page inside it.
    std::array<QWidget*, 10> picLVBack{};
    QScrollBar* VScroll1 = nullptr;
    QStatusBar* sbStatusBar = nullptr;
    platform::Timer* Timer1 = nullptr;
    // The hidden scratch document of every rich-text report; never shown.
    platform::RichTextBox RTF1;

    platform::ListView* lvNew = nullptr;
    platform::ListView* lvUnsent = nullptr;
    platform::ListView* lvPending = nullptr;
    platform::ListView* lvOverdue = nullptr;
    platform::ListView* lvPaid = nullptr;
    platform::ListView* lvFollowup = nullptr;
    platform::ListView* lvRejected = nullptr;
    platform::ListView* lvAll = nullptr;

    platform::ImageList ActiveXImageList{QSize(32, 32)};
    platform::ImageList xImageListSmall{QSize(16, 16)};

    QMenu* mnuFile = nullptr;
    QAction* mnuNewRebate = nullptr;
    QAction* mnuPrintPreview = nullptr;
    QAction* mnuPrintSelected = nullptr;
    QAction* mnuPrintPrevewStats = nullptr;
    QAction* mnuPrintStats = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditRebate = nullptr;
    QAction* mnuDeleteRebate = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuSelectAll = nullptr;
    QAction* mnuInvertSelection = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuSavorantWeb = nullptr;
    QAction* mnuStatusBar = nullptr;
    QAction* mnuToolbar = nullptr;
    QAction* mnuLargeIcons = nullptr;
    QAction* mnuSmallIcons = nullptr;
    QAction* mnuList = nullptr;
    QAction* mnuDetails = nullptr;
    QAction* mnuSortAscending = nullptr;
    QAction* mnuSortDescending = nullptr;
    QAction* mnuArrangeAll = nullptr;
    QAction* mnuRefresh = nullptr;
    QAction* mnuOptions = nullptr;
    QMenu* mnuWindow = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuIntroducing = nullptr;
    QAction* mnuContents = nullptr;
    QAction* mnuSearchForHelpOn = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuSubmitSuggestion = nullptr;
    QAction* mnuTipOfTheDay = nullptr;
    QAction* mnuSavorantOnTheWeb = nullptr;

    QMenu* mnuPopup = nullptr;
    QAction* mnuPopupOpen = nullptr;
    QAction* mnuPopupPrint = nullptr;
    QAction* mnuPopupDelete = nullptr;
    QAction* mnuPopupFind = nullptr;
    QAction* mnuPopupSelectAll = nullptr;
    QAction* mnuPopupInvertSelection = nullptr;
    QAction* mnuPopupLargeIcons = nullptr;
    QAction* mnuPopupSmallIcons = nullptr;
    QAction* mnuPopupList = nullptr;
    QAction* mnuPopupDetails = nullptr;
    QAction* mnuPopupAscending = nullptr;
    QAction* mnuPopupDescending = nullptr;
    QAction* mnuPopupArrangeAll = nullptr;
    QMenu* mnuPopupNew = nullptr;
    QAction* mnuCreateNewRebate = nullptr;

    // The Statistics page's labels (switchboardstatistics.cpp).
    std::array<QLabel*, 5> lblStatHeaders{};
    std::array<QLabel*, 13> lblStats{};
    std::array<QLabel*, 15> lblStatFigures{};

private:
    void loadImages();
    void setupControls(frmSwitchboard& form);
    void setupMenus(frmSwitchboard& form);
    // switchboardtoolbar.cpp
    void setupToolbar();
    // switchboardstatistics.cpp
    void setupStatisticsPage();
};
