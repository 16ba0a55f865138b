#pragma once

#include <functional>

namespace platform {
class CommonDialog;
}

namespace reports {

// The printer dialog of a printed report, with the flags given: the printer chosen becomes
// the program's, and Cancel is asked to raise. Any other failure of the dialog is left alone, so
// printing goes on with the printer chosen before. Then `repaint` redraws the window behind the
// dialog. False when the user cancelled.
bool ChoosePrinter(platform::CommonDialog& dlgDialog, int flags,
                   const std::function<void()>& repaint);

} // namespace reports
