#pragma once

#include "platform/imagelist.h"

#include <QSize>

class QWidget;
class frmCredits;

namespace platform {
class ClickableLabel;
class Timer;
} // namespace platform

// The credits window's controls, timer and pictures, by the names the program gives them.
// setupUi makes them as designed; what they do is the form's (frmCredits.h).
struct frmCreditsUi {
    void setupUi(frmCredits& form);

    // The white box that shows only the part of Frame1 inside it.
    QWidget* picBack = nullptr;
    // The credits text, scrolling upward through the box.
    QWidget* Frame1 = nullptr;
    platform::ClickableLabel* imgMan = nullptr;
    platform::Timer* Timer1 = nullptr;
    // Frames 1 to 4 of the figure's animation.
    platform::ImageList ActiveXImageList{QSize(91, 62)};

private:
    void setupCredits();
};
