#pragma once

#include "platform/commondialog.h"
#include "platform/imagelist.h"
#include "platform/mdiframe.h"
#include "platform/timer.h"

class QAction;
class QMenu;

namespace platform {
class StatusBar;
class Toolbar;
class ToolbarButton;
} // namespace platform

// The program's frame window: the child windows, the shared toolbar and status line, the
// common dialog and the program's orderly end.
//
// The frame reaches the record form and the switchboard through the forms registry, by name:
// - "frmRebate": slots mnuSaveRecord_Click, mnuPrint_Click, cmdDelete_Click, mnuCut_Click,
//   mnuCopy_Click, mnuPaste_Click; a child widget "cmdDelete"; its RebateID box through the
//   RebateKeyBox interface.
// - "frmSwitchboard": slots mnuPrintStats_Click and mnuPrintSelected_Click; Q_INVOKABLE
//   QString selectedTabCaption() const giving the caption of its selected tab.
class frmMDI : public platform::MdiFrame {
    Q_OBJECT
public:
    frmMDI();

    // The record form's buttons of the toolbar, shown while it is the active child.
    void HideRebateButtons();
    void ShowRebateButtons();

    platform::Toolbar* tbToolBar;
    platform::StatusBar* sbStatusBar;
    platform::CommonDialog dlgDialog;
    platform::Timer MDITimer;
    platform::ImageList imlToolbarLGrey{QSize(32, 32)};
    platform::ImageList imlToolbarLarge{QSize(32, 32)};
    platform::ImageList imlToolbarSGrey{QSize(16, 16)};
    platform::ImageList imlToolbarSmall{QSize(16, 16)};

    QMenu* mnuTbPopup;
    QAction* mnuTbPopupLarge;
    QAction* mnuTbPopupSmall;
    QAction* mnuTbPopupText;

    QAction* mnuFileExit;
    QAction* mnuViewToolbar;
    QAction* mnuViewStatusBar;
    QAction* mnuViewOptions;
    QAction* mnuHelpContents;
    QAction* mnuHelpSearch;
    QAction* mnuHelpAbout;
    QAction* mnuTipOfTheDay;

public slots:
    void tbToolBar_ButtonClick(platform::ToolbarButton* button);
    void tbToolBar_MouseUp(int button, int shift, int x, int y);
    void mnuTbPopupLarge_Click();
    void mnuTbPopupSmall_Click();
    void mnuTbPopupText_Click();
    void MDITimer_Timer();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void buildToolbar();
    void buildMenus();
    void loadImages();
    void useButtonSize(bool large);
    void printChoice();
};
