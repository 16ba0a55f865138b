#pragma once

#include "dialogs/frmTip_ui.h"
#include "platform/form.h"

#include <QStringList>

// The tip of the day: one of the program's tips, picked at random, with Next and Previous, Help,
// the start-up switch and a small picture that moves whenever a tip is shown. Shown at start-up
// only while the switch is on, afterwards on every request. Its controls are `ui`'s
// (frmTip_ui.h).
class frmTip : public platform::Form {
    Q_OBJECT
public:
    frmTip();

    frmTipUi ui;

    // Fills the tips in their order and shows one at random.
    bool LoadTips();
    // Shows tip CurrentTip and starts the picture.
    void DisplayCurrentTip();
    int currentTip() const { return CurrentTip; }

    void cmdOK_Click();
    void cmdNextTip_Click();
    void cmdPrevTip_Click();
    void cmdHelp_Click();
    void chkLoadTipsAtStartup_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void DisplayRandomTip();
    void DisplayNextTip();
    void DisplayPreviousTip();
    void AnimateTipImage();

    QStringList Tips;
    int CurrentTip = 0;
};
