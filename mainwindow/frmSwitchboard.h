#pragma once

#include "core/rebatesources.h"
#include "platform/form.h"
#include "platform/imagelist.h"

#include <QString>
#include <array>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class QStatusBar;

namespace platform {
class ListItem;
class ListView;
class TabStrip;
class Timer;
class Toolbar;
class ToolbarButton;
namespace dao {
class Recordset;
}
} // namespace platform

// The program's main child window: a tab strip with one list of rebates per status, a list of
// all rebates, the New tab and the Statistics page.
class frmSwitchboard : public platform::Form, public SelectedRebateSource {
    Q_OBJECT
public:
    frmSwitchboard();
    ~frmSwitchboard() override;

    // The list of the selected tab; null on the Statistics tab.
    platform::ListView* GetCurrentLV() const;
    void tbsSwitch_Click();

    void AddAllListItems();
    void AddIcons(const QString& pstrRebateID);
    void DeleteIcons(const QString& pstrRebateID);
    void UpdateIcons(const QString& pstrRebateID);

    QString SelectedRebateID() override;
    // The caption of the selected tab, for the frame's Print button.
    Q_INVOKABLE QString selectedTabCaption() const;

    // Commands on rebates and views.
    void mnuNewRebate_Click();
    void mnuEditRebate_Click();
    void mnuDeleteRebate_Click();
    void mnuFind_Click();
    void mnuRefresh_Click();
    void mnuLargeIcons_Click();
    void mnuSmallIcons_Click();
    void mnuList_Click();
    void mnuDetails_Click();
    void mnuArrangeAll_Click();
    void mnuSortAscending_Click();
    void mnuSortDescending_Click();
    void mnuSelectAll_Click();
    void mnuInvertSelection_Click();
    void mnuEdit_Click();
    void mnuFile_Click();

    // Controls, as other windows and the reports reach them.
    platform::Toolbar* xToolbar;
    QLineEdit* txtSVTLink;
    QLabel* picSwitchboard;
    platform::TabStrip* tbsSwitch;
    std::array<QWidget*, 10> picLVBack{};
    QScrollBar* VScroll1;
    QStatusBar* sbStatusBar;
    platform::Timer* Timer1;

    platform::ListView* lvNew;
    platform::ListView* lvUnsent;
    platform::ListView* lvPending;
    platform::ListView* lvOverdue;
    platform::ListView* lvPaid;
    platform::ListView* lvFollowup;
    platform::ListView* lvRejected;
    platform::ListView* lvAll;

    std::array<QLabel*, 5> lblStatHeaders{};
    std::array<QLabel*, 13> lblStats{};
    std::array<QLabel*, 15> lblStatFigures{};

    platform::ImageList ActiveXImageList{QSize(32, 32)};
    platform::ImageList xImageListSmall{QSize(16, 16)};

    // Menus.
    QMenu* mnuFile;
    QAction* mnuNewRebate;
    QAction* mnuPrintPreview;
    QAction* mnuPrintSelected;
    QAction* mnuPrintPrevewStats;
    QAction* mnuPrintStats;
    QAction* mnuExit;
    QMenu* mnuEdit;
    QAction* mnuEditRebate;
    QAction* mnuDeleteRebate;
    QAction* mnuFind;
    QAction* mnuSelectAll;
    QAction* mnuInvertSelection;
    QMenu* mnuView;
    QAction* mnuSavorantWeb;
    QAction* mnuStatusBar;
    QAction* mnuToolbar;
    QAction* mnuLargeIcons;
    QAction* mnuSmallIcons;
    QAction* mnuList;
    QAction* mnuDetails;
    QAction* mnuSortAscending;
    QAction* mnuSortDescending;
    QAction* mnuArrangeAll;
    QAction* mnuRefresh;
    QAction* mnuOptions;
    QMenu* mnuWindow;
    QMenu* mnuHelp;
    QAction* mnuIntroducing;
    QAction* mnuContents;
    QAction* mnuSearchForHelpOn;
    QAction* mnuAbout;
    QAction* mnuSubmitSuggestion;
    QAction* mnuTipOfTheDay;
    QAction* mnuSavorantOnTheWeb;

    QMenu* mnuPopup;
    QAction* mnuPopupOpen;
    QAction* mnuPopupPrint;
    QAction* mnuPopupDelete;
    QAction* mnuPopupFind;
    QAction* mnuPopupSelectAll;
    QAction* mnuPopupInvertSelection;
    QAction* mnuPopupLargeIcons;
    QAction* mnuPopupSmallIcons;
    QAction* mnuPopupList;
    QAction* mnuPopupDetails;
    QAction* mnuPopupAscending;
    QAction* mnuPopupDescending;
    QAction* mnuPopupArrangeAll;
    QMenu* mnuPopupNew;
    QAction* mnuCreateNewRebate;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void buildToolbar();
    void buildStatisticsPage();
    void loadImages();
    void connectMenuCommands();
    void connectHelpCommands();

    // Lists (status and items). A row's texts are made once and shared by its two items.
    struct RebateColumns {
        explicit RebateColumns(const platform::dao::Recordset& rs);
        int deleted, amountReceived, rejected, followupDate, dateReceived, dateDue, dateSent,
            rebateName, productName, rebateID;
    };
    struct RebateRow {
        QString status, text, product, date, id;
    };
    // Today is read once per load, not per row: reading the clock costs a system call.
    QString GetRebateStatus(const platform::dao::Recordset& rs, const RebateColumns& c,
                            const QDate& today) const;
    RebateRow readRow(const platform::dao::Recordset& rs, const RebateColumns& c,
                      const QString& status) const;
    void AddListItem(platform::ListItem*& item, const RebateRow& row, platform::ListView* list);
    // The row as the lists show it; none for a deleted rebate.
    std::optional<RebateRow> listedRow(const platform::dao::Recordset& rs,
                                       const RebateColumns& columns, const QDate& today) const;
    // Adds the row to the list of its status and to All.
    void addItems(const RebateRow& row);
    platform::ListView* listOfStatus(const QString& status) const;
    std::array<platform::ListView*, 7> statusLists() const;
    std::array<platform::ListView*, 8> allLists() const;

    // Life cycle.
    // Brings a window placed wholly outside the frame's client area back inside it.
    void keepInsideFrame();
    void LoadNewTab();
    void InitListViews();
    void Timer1_Timer();

    // Tabs and command states.
    void ArrangeIcons(platform::ListView* list);
    int CountSelectedItems(const platform::ListView* list) const;
    void EnableRecordCommands();
    void DisableRecordCommands();
    void EnableListCommands();
    void DisableListCommands();
    void setFramePrintButton(bool enabled);
    void setFramePrintToolTip(const QString& toolTip);

    // Toolbar and view state.
    void UpdateToolbarButtons();
    void DisableToolbarButtons();
    void UpdateViewButtons(int view);
    void UpdateViewMenus(int view);
    void ShowCurrentPanel();
    void xToolbar_ButtonClick(platform::ToolbarButton* button);
    void VScroll1_Change();
    void txtSVTLink_Click();

    // Commands.
    void OpenSelectedRebate();
    void DeleteSelectedRebates();
    void setView(int view);
    void connectListEvents();
    void statusList_KeyPress(platform::ListView* list, int& keyAscii);
    void statusList_MouseUp(platform::ListView* list, int button);

    // Statistics page.
    void ShowStatistics();

    void openPartnerPage();

    std::array<bool, 7> mbListArranged{};
};
