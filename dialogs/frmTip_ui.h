#pragma once

#include "platform/imagelist.h"

#include <QSize>

class QCheckBox;
class QLabel;
class QPushButton;
class frmTip;

namespace platform {
class ClickableLabel;
class Timer;
} // namespace platform

// The tip window's controls, timer and pictures, by the names the program gives them. setupUi
// makes them as designed; what they do is the form's (frmTip.h).
struct frmTipUi {
    void setupUi(frmTip& form);

    QLabel* Label2 = nullptr;
    platform::ClickableLabel* imgMan = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTipText = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdNextTip = nullptr;
    QPushButton* cmdPrevTip = nullptr;
    QPushButton* cmdHelp = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;
    platform::Timer* Timer1 = nullptr;
    // Frames 1 to 4 of the figure's animation.
    platform::ImageList ActiveXImageList{QSize(91, 62)};
};
