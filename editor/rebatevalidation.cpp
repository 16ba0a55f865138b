// The record rules before every save, and the new record's key.
#include "editor/frmRebate.h"
#include "editor/recordrules.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/tabstrip.h"
#include "platform/textbox.h"
#include "platform/validation.h"

bool frmRebate::ValidateRecord()
{
    const auto broken =
        recordrules::FirstBrokenRule([this](int box) { return ui.txtFields[box]->Text(); });
    if (broken) {
        platform::Beep();
        platform::MsgBox(broken->text, platform::vbExclamation, broken->title);
        // The box being left was checked before the save began.
        const platform::Validation::Unchecked unchecked;
        if (ui.tbsTabs->SelectedItem()->Key() != broken->tab)
            selectTab(broken->tab);
        ui.txtFields[broken->box]->SetFocus();
        return false;
    }
    if (ui.txtFields[18]->Text().isEmpty())
        ui.txtFields[18]->SetText(
            platform::FormatDate(platform::Clock::now(), QStringLiteral("yyyymmddhhnnss")));
    return true;
}
