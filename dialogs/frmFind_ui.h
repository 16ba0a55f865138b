#pragma once

class QLabel;
class QPushButton;
class frmFind;

namespace platform {
class ClickableLabel;
class TextBox;
} // namespace platform

// The find dialog's controls, by the names the program gives them. setupUi makes them as
// designed; what they do is the form's (frmFind.h).
struct frmFindUi {
    void setupUi(frmFind& form);

    platform::ClickableLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    platform::TextBox* Text1 = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdcancel = nullptr;
};
