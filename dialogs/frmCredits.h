#pragma once

#include "dialogs/frmCredits_ui.h"
#include "platform/form.h"

// The credits: their text scrolls upward through a white box while a small picture beside it
// moves now and then. Opened modally from the About box's picture; only its close box closes
// it. Its controls are `ui`'s (frmCredits_ui.h).
class frmCredits : public platform::Form {
    Q_OBJECT
public:
    frmCredits();

    frmCreditsUi ui;

    // The top of Frame1 in twips, inside picBack: 25 twips is no whole pixel, so the place is
    // kept in twips and the frame shown at the nearest pixel.
    int Frame1Top() const { return mFrame1Top; }
    void SetFrame1Top(int twips);

    void Timer1_Timer();

protected:
    void Form_Load() override;

private:
    int mFrame1Top = 0;
};
