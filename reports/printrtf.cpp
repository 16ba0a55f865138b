/*
 * Sends the text of a rich text control to the printer, page by page, with a Retry or Cancel
 * choice at each failing step. PrintRTF1 shows the dialog, then printCopies works through the
 * copies: open the document, work out the margins, format page after page, end the document. The
 * printing goes through step, so an exception becomes a question to the user, and Cancel a false
 * that printCopies hands straight back. The closing cleanup follows whichever way the job went.
 */
#include "printrtf.h"

#include "core/formnames.h"
#include "platform/commondialog.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/richtextbox.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "printerchoice.h"

#include <cmath>
#include <limits>

namespace reports {

namespace {

using platform::MousePointer;
using platform::SetMousePointer;
using platform::StatusLine::Set;

// Records: no selection, copies through the printer's settings, no print-to-file box.
constexpr int RecordPrintFlags = 0x140004;

// Rounds to the nearest whole twip, halves away from zero (-2.5 gives -3), and raises Overflow
// when the result does not fit 32 bits. It is called inside a step, so that too ends in the Retry
// box.
int checked32(double twips)
{
    const double rounded = std::round(twips);
    // Written as a negated range test so that NaN, which fails both comparisons, is raised as
    // well.
    if (!(rounded >= std::numeric_limits<qint32>::min() &&
          rounded <= std::numeric_limits<qint32>::max()))
        platform::Raise(platform::errors::Overflow, formnames::frmSwitchboard);
    return int(rounded);
}

} // namespace

bool PrintRTF1(platform::RichTextBox& RTF1, platform::Printer& printer,
               platform::CommonDialog& dlgDialog, const std::function<void()>& repaint,
               qint32 plngLeftMarginWidth, double pvarTopMarginHeight, double pvarRightMarginWidth,
               double pvarBottomMarginHeight)
{
    const bool cancelled = !ChoosePrinter(dlgDialog, RecordPrintFlags, repaint);

    // Each printer step runs through `step`: a failure shows the Retry box; Retry runs the step
    // again, Cancel abandons the job. False after Cancel.
    const auto step = [&printer](const std::function<void()>& action) {
        // The action runs again from its start, so each one has to bear repeating. With NewPage
        // and the line after it in separate steps, a retried line turns no second page.
        for (;;) {
            try {
                action();
                return true;
            } catch (const std::exception& failure) {
                SetMousePointer(MousePointer::Default);
                Set(QStringLiteral("Printing error..."));
                if (platform::MsgBox(platform::Describe(failure),
                                     platform::vbRetryCancel + platform::vbQuestion,
                                     QStringLiteral("Retry?")) != platform::vbRetry) {
                    platform::IgnoreFailure([&printer] { printer.KillDoc(); });
                    return false;
                }
            }
        }
    };
    const auto printCopies = [&] {
        int copies = 0;
        if (!step([&] {
                printer.SetPrintQuality(-3);
                copies = dlgDialog.Copies;
                SetMousePointer(MousePointer::Hourglass);
                Set(QStringLiteral("Printing statistics..."));
            }))
            return false;
        for (int copy = 1; copy <= copies; ++copy) {
            // A line holding a space opens the copy's document and each of its pages.
            if (!step([&] { printer.Print(QStringLiteral(" ")); }))
                return false;
            platform::TwipsRect layout;
            platform::TwipsRect page;
            int first = 0;
            int length = 0;
            if (!step([&] {
                    printer.SetScaleMode(platform::vbTwips);
                    const int left = checked32(
                        printer.ScaleX(printer.OffsetX(), platform::vbPixels, platform::vbTwips));
                    const int top = checked32(
                        printer.ScaleY(printer.OffsetY(), platform::vbPixels, platform::vbTwips));
                    // The offset comes off both edges, which shifts the area without changing its
                    // width. With paper 12240 wide, margins of 1440 and an offset of 240, left is
                    // 1200 and right 10560, still 9360 apart.
                    layout = {checked32(double(plngLeftMarginWidth) - left),
                              checked32(pvarTopMarginHeight - top),
                              checked32(printer.Width() - pvarRightMarginWidth - left),
                              checked32(printer.Height() - pvarBottomMarginHeight - top)};
                    page = {0, 0, checked32(printer.ScaleWidth()),
                            checked32(printer.ScaleHeight())};
                    first = 0;
                    length = RTF1.Length();
                }))
                return false;
            for (;;) {
                int next = 0;
                if (!step([&] {
                        // The result is where the next page starts: if page one of 5000 characters
                        // returns 2100, the next call begins there.
                        next = RTF1.FormatRange(printer, layout, page, first);
                        // Margins beyond the paper would make this loop endless.
                        if (next < length && next <= first)
                            platform::Raise(platform::errors::PrinterError,
                                            formnames::frmSwitchboard,
                                            QStringLiteral("The page has no room for a line "
                                                           "of the report."));
                    }))
                    return false;
                // Tested before NewPage, so the last page is followed by no blank one; an empty
                // document, of length 0, stops here at a returned 0.
                if (next >= length)
                    break;
                first = next;
                if (!step([&] { printer.NewPage(); }) ||
                    !step([&] { printer.Print(QStringLiteral(" ")); }))
                    return false;
            }
            if (!step([&] { printer.EndDoc(); }))
                return false;
        }
        return true;
    };

    bool result = false;
    if (cancelled) {
        SetMousePointer(MousePointer::Default);
        Set(QStringLiteral("Cancelled print job..."));
    } else {
        SetMousePointer(MousePointer::Hourglass);
        result = printCopies();
    }

    SetMousePointer(MousePointer::Default);
    // The release is tried after success, Cancel and an abandoned job alike, and its failure does
    // not change the result.
    platform::IgnoreFailure([&RTF1] { RTF1.FormatRangeRelease(); });
    Set(QStringLiteral("Ready..."));
    return result;
}

} // namespace reports
