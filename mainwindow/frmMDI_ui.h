#pragma once

#include "platform/commondialog.h"
#include "platform/imagelist.h"
#include "platform/timer.h"

#include <QSize>

class QAction;
class QMenu;
class frmMDI;

namespace platform {
class StatusBar;
class Toolbar;
} // namespace platform

// The frame's toolbar, status bar, menus, timer and pictures, by the names the program gives
// them. setupUi makes them as designed; what they do is the form's (frmMDI.h).
struct frmMDIUi {
    void setupUi(frmMDI& form);

    platform::Toolbar* tbToolBar = nullptr;
    platform::StatusBar* sbStatusBar = nullptr;
    platform::CommonDialog dlgDialog;
    platform::Timer MDITimer;
    platform::ImageList imlToolbarLGrey{QSize(32, 32)};
    platform::ImageList imlToolbarLarge{QSize(32, 32)};
    platform::ImageList imlToolbarSGrey{QSize(16, 16)};
    platform::ImageList imlToolbarSmall{QSize(16, 16)};

    QMenu* mnuTbPopup = nullptr;
    QAction* mnuTbPopupLarge = nullptr;
    QAction* mnuTbPopupSmall = nullptr;
    QAction* mnuTbPopupText = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewToolbar = nullptr;
    QAction* mnuViewStatusBar = nullptr;
    QAction* mnuViewOptions = nullptr;
    QMenu* mnuWindow = nullptr;
    QAction* mnuTileHorizontally = nullptr;
    QAction* mnuTileVertically = nullptr;
    QAction* mnuCascade = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpSearch = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QAction* mnuTipOfTheDay = nullptr;

private:
    void loadImages();
    void setupToolbar(frmMDI& form);
    void setupMenus(frmMDI& form);
};
