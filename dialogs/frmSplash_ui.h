#pragma once

class QFrame;
class QLabel;
class frmSplash;

namespace platform {
class ClickableLabel;
}

// The splash window's controls, by the names the program gives them. setupUi makes them as
// designed; what they do is the form's (frmSplash.h).
struct frmSplashUi {
    void setupUi(frmSplash& form);

    QFrame* fraMainFrame = nullptr;
    platform::ClickableLabel* imgSplash = nullptr;
    platform::ClickableLabel* imgASP = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblWarning = nullptr;
    QLabel* lblFlag = nullptr;
};
