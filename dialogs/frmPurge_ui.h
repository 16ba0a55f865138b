#pragma once

#include "platform/imagelist.h"

#include <QSize>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;
class frmPurge;

namespace platform {
class ListView;
class StatusBar;
} // namespace platform

// The deleted-record manager's controls, pictures and pop-up menu, by the names the program
// gives them. setupUi makes them as designed; what they do is the form's (frmPurge.h).
struct frmPurgeUi {
    // The inside of the window as designed, in twips.
    static constexpr int DesignWidth = 7125;
    static constexpr int DesignHeight = 5370;

    void setupUi(frmPurge& form);

    QWidget* picBack = nullptr;
    QLabel* imgRecordMgr = nullptr;
    QLabel* lblDesc = nullptr;
    platform::ListView* lvwRecords = nullptr;
    QPushButton* cmdRecover = nullptr;
    QPushButton* cmdPurge = nullptr;
    QPushButton* cmdClose = nullptr;
    platform::StatusBar* sbStatus = nullptr;
    platform::ImageList xImageList{QSize(16, 16)};

    QMenu* mnuRecords = nullptr;
    QAction* mnuSelectAll = nullptr;
    QAction* mnuInvertSelection = nullptr;
};
