#pragma once

#include "core/forminterfaces.h"
#include "core/rebatestatus.h"
#include "mainwindow/frmSwitchboard_ui.h"
#include "platform/form.h"
#include "platform/listview.h"
#include "reports/statisticslines.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace platform {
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
                       public SwitchboardLists,
                       public SwitchboardRebateLists,
                       public SwitchboardPrintCommands,
                       public reports::StatisticsLabels {
    Q_OBJECT
public:
    frmSwitchboard();
    ~frmSwitchboard() override;

    frmSwitchboardUi ui;

    // Lists and their items (switchboardlists.cpp).
    // The list of the selected tab; null on the Statistics tab.
    platform::ListView* GetCurrentLV() const override;
    void AddAllListItems() override;
    void AddIcons(const QString& pstrRebateID);
    void DeleteIcons(const QString& pstrRebateID) override;
    // The items of many rebates, in one removal per list.
    void DeleteIcons(const QStringList& keys);
    void UpdateIcons(const QString& pstrRebateID) override;
    QString SelectedRebateID() override;
    QString SelectedTabCaption() const override;

    // Tab switching (switchboardtabs.cpp).
    void tbsSwitch_Click() override;
    platform::ListView* ListNamed(const QString& name) const override;
    platform::TabStrip* SwitchTabs() const override { return ui.tbsSwitch; }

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

    // Statistics page (switchboardstatistics.cpp): the figures and the labels the statistics
    // reports read back.
    void ShowStatistics() override;
    QString StatHeader(int index) const override;
    QString StatCaption(int index) const override;
    QString StatFigure(int index) const override;

    // Reports (switchboardreports.cpp).
    // Prints the scratch document, one job per copy, within the margins (twips from the paper's
    // edges); false when the printer dialog or the error box was cancelled.
    bool PrintRTF1(qint32 plngLeftMarginWidth, double pvarTopMarginHeight,
                   double pvarRightMarginWidth, double pvarBottomMarginHeight);

public slots:
    // Reports (switchboardreports.cpp).
    // The rebate of the key, or with an empty key the rebates selected in the current list.
    void PrintToPrinter(const QString& pstrRebateID = {}) override;
    void mnuPrintSelected_Click() override;
    void mnuPrintStats_Click() override;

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
    struct RebateRow {
        QString status;
        // The item's text, ProductName, the status date and RebateID.
        platform::ListItemTexts texts;
    };
    // Reads rows of Rebates as the lists show them.
    class RowReader;
    // The rule is core/rebatestatus.h's. Today is read once per load, not per row: reading the
    // clock costs a system call.
    QString GetRebateStatus(const platform::dao::Recordset& rs, const rebatestatus::Columns& c,
                            const QDate& today) const;
    void AddListItem(platform::ListItem*& item, const RebateRow& row, platform::ListView* list);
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
    // Connects a menu item to a command whose failures are ignored.
    void quietly(QAction* item, void (frmSwitchboard::*command)());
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

    // Reports (switchboardreports.cpp).
    void connectReportCommands();
    void PrintPreviewSelected();
    void PrintPreviewStats();
    // The list whose selected rebates a report takes: none on the New and Statistics tabs, or
    // when nothing is selected.
    const platform::ListView* reportedList() const;
    // Appends the list's selected rebates in its order, leaving out those no longer in the
    // table; false when a record could not be written.
    bool AppendSelectedRebates(const platform::ListView& list);

    std::array<bool, 7> mbListArranged{};
};
