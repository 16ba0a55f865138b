/*
 * Shows the printer dialog and boils its outcome down to one answer: only the cancel error counts
 * as a refusal.
 */
#include "printerchoice.h"

#include "platform/commondialog.h"
#include "platform/errors.h"
#include "platform/runtime.h"

namespace reports {

bool ChoosePrinter(platform::CommonDialog& dlgDialog, int flags,
                   const std::function<void()>& repaint)
{
    dlgDialog.Flags = flags;
    dlgDialog.PrinterDefault = true;
    dlgDialog.CancelError = true;
    bool cancelled = false;
    try {
        dlgDialog.ShowPrinter();
    } catch (const platform::Error& e) {
        // Another error number leaves this false, so the caller prints on.
        cancelled = e.number() == platform::errors::CancelSelected.number;
    } catch (const std::exception&) {
    }
    if (repaint)
        platform::IgnoreFailure(repaint);
    return !cancelled;
}

} // namespace reports
