/*
 * Draws the statistics page on the printer in inches and handles the dialog, pointer, status text
 * and errors around it. PrintStats asks for a printer, then has printCopy draw and end one
 * document per copy: title, groups of figures, four closing lines, footer. The parts share the
 * printer's font, scale mode and position, so each sets what it needs before it measures or
 * prints. Nothing is caught while drawing; a failure climbs to PrintStats, which abandons the open
 * document.
 */
#include "printedstatistics.h"

#include "platform/clock.h"
#include "platform/commondialog.h"
#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "printerchoice.h"
#include "statisticslines.h"

namespace reports {

namespace {

using platform::MousePointer;
using platform::Printer;
using platform::SetMousePointer;
using platform::StatusLine::Set;

// Statistics: no selection, no page numbers, copies through the printer's settings, no
// print-to-file box.
constexpr int StatisticsPrintFlags = 0x14000C;

// Font and scale mode must be set before the call, as both widths are read under them: a 3-inch
// text on an 8-inch width starts at 2.5.
void printCentred(Printer& printer, const QString& text)
{
    printer.SetCurrentX((printer.ScaleWidth() - printer.TextWidth(text)) / 2);
    printer.Print(text);
}

void printCopy(Printer& printer, const StatisticsLabels& page)
{
    printer.Print();
    PrintStatisticsHeader(printer);
    printer.Print();
    printer.SetScaleMode(platform::vbInches);
    printer.SetFontName(QStringLiteral("Arial"));
    printer.SetFontSize(10);
    for (std::size_t g = 0; g < StatisticsGroups.size(); ++g) {
        const StatisticsGroup& group = StatisticsGroups[g];
        printer.SetFontBold(true);
        printer.SetFontUnderline(true);
        printer.SetCurrentX(1);
        printer.Print(page.StatHeader(group.header));
        printer.SetFontBold(false);
        printer.SetFontUnderline(false);
        printer.Print();
        for (const FigureLine& line : group.lines) {
            printer.SetCurrentX(1);
            printer.Print(FigureLineText(page, line));
        }
        printer.Print();
        // The last group gets a second blank line, setting it off from the closing lines.
        if (g + 1 == StatisticsGroups.size())
            printer.Print();
    }
    printer.SetFontSize(12);
    printer.SetFontBold(true);
    // Closing lines already drawn are on the page when a later one fails; KillDoc in PrintStats
    // drops them with it.
    for (int line = 1; line <= 4; ++line) {
        // Each line is built when it prints: a figure that is no amount fails at the third.
        const QString text = ClosingLine(page, line);
        printCentred(printer, text);
    }
    PrintPageFooter(printer);
    // The page that the footer started is never drawn on, so it is not emitted.
    printer.EndDoc();
}

} // namespace

void PrintStatisticsHeader(Printer& printer)
{
    const QString text = QStringLiteral("Pennivox Statistics as of ") +
                         platform::GeneralDate(platform::Clock::now());
    printer.SetFontName(QStringLiteral("Arial"));
    printer.SetFontBold(true);
    printer.SetFontSize(12);
    printer.SetScaleMode(platform::vbInches);
    printer.SetCurrentY(0.5);
    printCentred(printer, text);
    printer.SetCurrentX(1);
    printer.SetCurrentY(1);
}

void PrintPageFooter(Printer& printer)
{
    printer.SetScaleMode(platform::vbInches);
    printer.SetFontName(QStringLiteral("Arial"));
    printer.SetFontBold(false);
    printer.SetFontSize(8);
    // The number is read before NewPage moves on to the next page.
    const QString text = QStringLiteral("Page %1").arg(printer.Page());
    printer.SetCurrentY(printer.ScaleHeight() - 0.5);
    printCentred(printer, text);
    printer.NewPage();
    printer.SetCurrentX(1);
    printer.SetCurrentY(1);
}

void PrintStats(Printer& printer, platform::CommonDialog& dlgDialog, const StatisticsLabels& page,
                const std::function<void()>& repaint)
{
    Set(QStringLiteral("Preparing to print..."));
    if (!ChoosePrinter(dlgDialog, StatisticsPrintFlags, repaint)) {
        SetMousePointer(MousePointer::Default);
        Set(QStringLiteral("Cancelled print job..."));
        return;
    }

    try {
        printer.SetPrintQuality(-3);
        // The dialog has closed by now, so this is the count it left; at 0 no copy is drawn and
        // the status goes on to Ready.
        const int copies = dlgDialog.Copies;
        SetMousePointer(MousePointer::Hourglass);
        Set(QStringLiteral("Printing statistics..."));
        // Each copy ends its own document, so a failure at copy 3 leaves copies 1 and 2 with the
        // printer.
        for (int copy = 1; copy <= copies; ++copy)
            printCopy(printer, page);
        SetMousePointer(MousePointer::Default);
        Set(QStringLiteral("Ready..."));
    } catch (const std::exception&) {
        // Left open, the copy would go on in the next print's job, its footer reading "Page 2".
        platform::IgnoreFailure([&printer] { printer.KillDoc(); });
        // Reached even when KillDoc itself fails, since that failure is ignored.
        SetMousePointer(MousePointer::Default);
        Set(QStringLiteral("Printing error..."));
        platform::MsgBox(QStringLiteral("There was an error, please check your printer."),
                         platform::vbOKOnly, QStringLiteral("Error"));
    }
}

} // namespace reports
