#pragma once

#include "core/forminterfaces.h"
#include "core/rebatestatus.h"
#include "mainwindow/frmSwitchboard_ui.h"
#include "platform/form.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace platform {
class ListItem;
class ListView;
class ToolbarButton;
namespace dao {
class Recordset;
}
} // namespace platform

// The program's main child window: a tab strip with one list of rebates per status, a list of
// all rebates, the New tab and the Statistics page. Its controls are `ui`'s
// (frmSwitchboard_ui.h); each section below names the file that holds it.
class frmSwitchboard : public platform::Form,
                       public SelectedRebateSource,
                       public SwitchboardTabs,
                       public SwitchboardLists {
    Q_OBJECT
public:
    frmSwitchboard();
    ~frmSwitchboard() override;

    frmSwitchboardUi ui;

    // Lists and their items (switchboardlists.cpp).
    // The list of the selected tab; null on the Statistics tab.
    platform::ListView* GetCurrentLV() const;
    void AddAllListItems() override;
    void AddIcons(const QString& pstrRebateID);
    void DeleteIcons(const QString& pstrRebateID);
    // The items of many rebates, in one removal per list.
    void DeleteIcons(const QStringList& keys);
    void UpdateIcons(const QString& pstrRebateID);
    QString SelectedRebateID() override;
    QString SelectedTabCaption() const override;

    // Tab switching (switchboardtabs.cpp).
    void tbsSwitch_Click();

    // Life cycle (frmSwitchboard.cpp).
    // The question that every way of closing the switchboard asks; true on Yes.
    static bool ConfirmExit();

    // Commands on rebates and views (switchboardcommands.cpp).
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

protected:
    // Life cycle (frmSwitchboard.cpp).
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lists and their items (switchboardlists.cpp). A row's texts are made once and shared by
    // its two items.
    struct RebateColumns {
        explicit RebateColumns(const platform::dao::Recordset& rs);
        rebatestatus::Columns status;
        int rebateName, productName, rebateID;
    };
    struct RebateRow {
        QString status, text, product, date, id;
    };
    // The rule is core/rebatestatus.h's. Today is read once per load, not per row: reading the
    // clock costs a system call.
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

    // Life cycle (frmSwitchboard.cpp).
    // Brings a window placed wholly outside the frame's client area back inside it.
    void keepInsideFrame();
    void LoadNewTab();
    void InitListViews();
    void Timer1_Timer();

    // Tabs and command states (switchboardtabs.cpp).
    void ArrangeIcons(platform::ListView* list);
    int CountSelectedItems(const platform::ListView* list) const;
    void EnableRecordCommands();
    void DisableRecordCommands();
    void EnableListCommands();
    void DisableListCommands();
    void setFramePrintButton(bool enabled);
    void setFramePrintToolTip(const QString& toolTip);

    // Toolbar and view state (switchboardtoolbar.cpp).
    void UpdateToolbarButtons();
    void DisableToolbarButtons();
    void UpdateViewButtons(int view);
    void UpdateViewMenus(int view);
    void ShowCurrentPanel();
    void xToolbar_ButtonClick(platform::ToolbarButton* button);
    void VScroll1_Change();
    void txtSVTLink_Click();

    // Commands and list events (switchboardcommands.cpp).
    void connectMenuCommands();
    void connectListEvents();
    void OpenSelectedRebate();
    void DeleteSelectedRebates();
    void setView(int view);
    void statusList_KeyPress(platform::ListView* list, int& keyAscii);
    void statusList_MouseUp(platform::ListView* list, int button);

    // Help, web and dialog commands (switchboardhelp.cpp).
    void connectHelpCommands();
    void openPartnerPage();

    // Statistics page (switchboardstatistics.cpp).
    void ShowStatistics();

    std::array<bool, 7> mbListArranged{};
};
