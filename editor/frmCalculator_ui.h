#pragma once

#include <array>

class QLabel;
class QPushButton;
class frmCalculator;

// The calculator's controls, by the names the program gives them. setupUi makes them as
// designed; what they do is the form's (frmCalculator.h). Every key acts through its button's
// caption.
struct frmCalculatorUi {
    void setupUi(frmCalculator& form);

    QLabel* Readout = nullptr;
    // Number[i] is the digit i.
    std::array<QPushButton*, 10> Number{};
    // "/", "+", "X", "-", "=".
    std::array<QPushButton*, 5> Operator{};
    QPushButton* Decimal = nullptr;
    QPushButton* Percent = nullptr;
    QPushButton* Cancel = nullptr;      // "C"
    QPushButton* CancelEntry = nullptr; // "CE"
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr; // "Close"
};
