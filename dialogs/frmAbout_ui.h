#pragma once

class QFrame;
class QLabel;
class QPushButton;
class frmAbout;

namespace platform {
class ClickableLabel;
}

// The About box's controls, by the names the program gives them. setupUi makes them as
// designed; what they do is the form's (frmAbout.h).
struct frmAboutUi {
    void setupUi(frmAbout& form);

    platform::ClickableLabel* imgAbout = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblBrought = nullptr;
    platform::ClickableLabel* lblSVT = nullptr;
    platform::ClickableLabel* imgASP = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdLicense = nullptr;
    QPushButton* cmdEmailVORN = nullptr;
    QPushButton* cmdVORNWebPage = nullptr;
    QFrame* linSeparator = nullptr;
    QLabel* lblWarning = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblVersion = nullptr;
};
