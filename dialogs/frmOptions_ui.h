#pragma once

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class frmOptions;

namespace platform {
class TabStrip;
class TextBox;
} // namespace platform

// The Options dialog's controls by the names the program gives them (the frames and their
// pictures are ours). setupUi makes them as designed; what they do is the form's
// (frmOptions.h).
struct frmOptionsUi {
    // The inside of the dialog as designed, in twips.
    static constexpr int DesignWidth = 5970;
    static constexpr int DesignHeight = 6420;

    void setupUi(frmOptions& form);
    // The four switches, in the order in which they are read and written.
    std::array<QCheckBox*, 4> checkBoxes() const
    {
        return {chkTips, chkSound, chkAlarm, chkErrorLogging};
    }

    platform::TabStrip* tbsTabs = nullptr;
    // The pages of "Startup" and "General".
    std::array<QWidget*, 2> picOptions{};

    QGroupBox* fraTips = nullptr;
    QCheckBox* chkTips = nullptr;
    QGroupBox* fraSound = nullptr;
    QCheckBox* chkSound = nullptr;
    QGroupBox* fraAlarms = nullptr;
    QCheckBox* chkAlarm = nullptr;

    QGroupBox* fraPostage = nullptr;
    QLabel* lblPostage = nullptr;
    platform::TextBox* Postage = nullptr;
    QGroupBox* fraErrorLogging = nullptr;
    QCheckBox* chkErrorLogging = nullptr;
    QPushButton* cmdViewLog = nullptr;
    QGroupBox* fraRecovery = nullptr;
    QLabel* lblRecovery = nullptr;
    QPushButton* cmdRepair = nullptr;
    QPushButton* cmdRecordMgr = nullptr;

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdApply = nullptr;
};
