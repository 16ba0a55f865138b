#pragma once

#include "dialogs/frmOptions_ui.h"
#include "platform/form.h"

namespace platform {
class TextBox;
}

// The Options dialog: the default postage and four switches of the settings section "Options",
// and the upkeep commands: compaction, the deleted-record manager and the error-log viewer. Its
// controls are `ui`'s (frmOptions_ui.h); whether Apply is enabled is its only record of changes.
class frmOptions : public platform::Form {
    Q_OBJECT
public:
    frmOptions();

    frmOptionsUi ui;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdApply_Click();
    void cmdRepair_Click();
    void cmdRecordMgr_Click();
    void cmdViewLog_Click();
    void tbsTabs_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    void LoadData();
    void SaveData();
    void ClearUndoBuffer(platform::TextBox* control);

    // The Postage box.
    void Postage_GotFocus();
    void Postage_KeyPress(int& keyAscii);
    void Postage_Validate(bool& cancel);
    void Postage_LostFocus();
    // Apply and OK check the box themselves, since Enter and an access key press them without
    // the focus leaving it: false after the refusal, with the box shown and focused.
    bool postageAccepted();
    void refusePostage();

    int mPage = 0;
};
