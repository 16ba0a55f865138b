#pragma once

#include <QtGlobal>
#include <functional>

namespace platform {
class CommonDialog;
class Printer;
class RichTextBox;
} // namespace platform

namespace reports {

// Prints the whole scratch document once for each copy asked for in the printer dialog, one
// job per copy, page by page inside the margins (twips from the paper's edges). A printer
// failure offers Retry, which runs the failed step again, or Cancel, which abandons the job.
// `repaint` redraws the window behind the dialog once it has closed. True when every copy was
// printed; false after Cancel in the dialog or in the error box.
bool PrintRTF1(platform::RichTextBox& RTF1, platform::Printer& printer,
               platform::CommonDialog& dlgDialog, const std::function<void()>& repaint,
               qint32 plngLeftMarginWidth, double pvarTopMarginHeight, double pvarRightMarginWidth,
               double pvarBottomMarginHeight);

} // namespace reports
