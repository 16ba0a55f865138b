#pragma once

#include <functional>

namespace platform {
class CommonDialog;
class Printer;
} // namespace platform

namespace reports {

class StatisticsLabels;

// The statistics straight onto the printer, in inches: one job of one page for each copy
// asked for in the printer dialog, with the figures the page shows now. `repaint` redraws the
// window behind the dialog once it has closed. A failure abandons the copy in progress and
// says "There was an error, please check your printer.".
void PrintStats(platform::Printer& printer, platform::CommonDialog& dlgDialog,
                const StatisticsLabels& page, const std::function<void()>& repaint);
// The centred title half an inch down; leaves the position at 1, 1 inch.
void PrintStatisticsHeader(platform::Printer& printer);
// "Page n" centred half an inch above the foot, then a new page; leaves the position at 1, 1.
void PrintPageFooter(platform::Printer& printer);

} // namespace reports
