#pragma once

class QPushButton;
class frmLicense;

namespace platform {
class StatusBar;
class TextBox;
} // namespace platform

// The viewer's controls by the names the program gives them. setupUi makes them as designed
// (licence mode); what they do is the form's (frmLicense.h). The mail controls of the design
// are platform::Mail.
struct frmLicenseUi {
    // The inside of the window as designed, in twips.
    static constexpr int DesignWidth = 7635;
    static constexpr int DesignHeight = 4065;

    void setupUi(frmLicense& form);

    platform::TextBox* txtLicense = nullptr;
    QPushButton* cmdPurge = nullptr;
    QPushButton* cmdEmailLog = nullptr;
    QPushButton* cmdOK = nullptr;
    platform::StatusBar* StatusBar1 = nullptr;
};
