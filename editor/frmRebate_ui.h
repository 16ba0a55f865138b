#pragma once

#include "platform/imagelist.h"

#include <QSize>
#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;
class frmRebate;

namespace platform {
class TabStrip;
class TextBox;
} // namespace platform

// The record form's controls, menus and pictures, by the names the program gives them. setupUi
// makes them as designed; what they do is the form's (frmRebate.h). The boxes and labels are
// indexed as designed (editor/rebatefieldtable.h); index 21 of txtFields is the Rejected check
// box's, so that element stays null. Each control's status text is its "Tag" property, and its
// place in the tab order its "TabIndex".
struct frmRebateUi {
    // Size of the inside of the window, in twips.
    static constexpr int ClientWidth = 7155;
    static constexpr int ClientHeight = 6810;

    void setupUi(frmRebate& form);

    platform::TabStrip* tbsTabs = nullptr;
    std::array<QWidget*, 3> picTabs{};
    QGroupBox* Frame1 = nullptr; // Rebate Contact Information
    QGroupBox* Frame2 = nullptr; // Product Information
    QGroupBox* Frame3 = nullptr; // Submission Information
    QGroupBox* Frame4 = nullptr; // Followup Information
    QGroupBox* fraRejected = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* imgFollowup = nullptr;
    QLabel* imgRejected = nullptr;
    QLabel* lblProductLine = nullptr;

    std::array<platform::TextBox*, 23> txtFields{};
    std::array<QLabel*, 23> lblLabels{};
    std::array<QCheckBox*, 22> chkFields{}; // 0 Deleted, 21 Rejected
    QPushButton* cmdDial = nullptr;
    QPushButton* cmdEditEmail = nullptr;
    QPushButton* cmdEditWeb = nullptr;

    QWidget* picButtons = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;

    QWidget* picStatBox = nullptr;
    QLabel* lblStatus = nullptr;

    // The link boxes' pointers, "Hyperlink" and "NoHyperlink".
    platform::ImageList imlToolbarIcons{QSize(32, 32)};

    QMenu* mnuFile = nullptr;
    QAction* mnuSaveRecord = nullptr;
    QAction* mnuSaveRecordAndCloseForm = nullptr;
    QAction* mnuCloseWOSave = nullptr;
    QAction* mnuDeleteRecord = nullptr;
    QAction* mnuPrint = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuToolbar = nullptr;
    QAction* mnuOptions = nullptr;
    QMenu* mnuWindow = nullptr;
    QAction* mnuTileHorizontally = nullptr;
    QAction* mnuTileVertically = nullptr;
    QAction* mnuCascade = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuContents = nullptr;
    QAction* mnuSearchForHelpOn = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuTipOfTheDay = nullptr;
    QAction* mnuSVT = nullptr;

private:
    void setupTabs(QWidget* client);
    void setupRebateInfo();
    void setupProductInfo();
    void setupFollowupInfo();
    void setupButtons(QWidget* client);
    void setupStatusStrip(QWidget* client);
    void setupTabOrder();
    void setupMenus(frmRebate& form);
    // A box of the field table with its label, in a frame; places in twips within it.
    void addField(QWidget* frame, int index, int labelLeft, int boxLeft, int top, int width,
                  int height = 285);
    QPushButton* addPictureButton(QWidget* frame, const char* picture, const char* toolTip,
                                  int left, int top);
};
