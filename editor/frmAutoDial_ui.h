#pragma once

class QLabel;
class QPushButton;
class frmAutoDial;

namespace platform {
class TextBox;
}

// The dialer's controls, by the names the program gives them. setupUi makes them as designed;
// what they do is the form's (frmAutoDial.h).
struct frmAutoDialUi {
    void setupUi(frmAutoDial& form);

    QLabel* imgPhone = nullptr;
    QLabel* Label1 = nullptr; // "Phone Number:"
    platform::TextBox* txtNumber = nullptr;
    QLabel* lblName = nullptr; // "Name:", hidden at design
    QLabel* txtName = nullptr; // the called party's name, hidden with lblName
    QPushButton* cmdDial = nullptr;
    QPushButton* cmdCancel = nullptr;
};
