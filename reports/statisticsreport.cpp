/*
 * Builds the statistics report in the shared rich-text box and has it saved and opened. The labels
 * are refreshed first, because the headings, figures and closing lines are read from them; the box
 * is then emptied and filled from top to bottom, each piece at its end. Success and failure both
 * finish by emptying the box and restoring the pointer and the status line.
 */
#include "statisticsreport.h"

#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "recordwriter.h"
#include "reportfile.h"
#include "statisticslines.h"

namespace reports {

namespace {

void append(platform::RichTextBox& RTF1, const QString& text)
{
    RTF1.SetSelStart(RTF1.Length());
    RTF1.SetSelText(text);
}

void ready()
{
    platform::SetMousePointer(platform::MousePointer::Default);
    platform::StatusLine::Set(QStringLiteral("Ready..."));
}

} // namespace

void AppendStatisticsHeaderRTF(platform::RichTextBox& RTF1)
{
    const QString text = QStringLiteral("Pennivox Statistics as of ") +
                         platform::GeneralDate(platform::Clock::now()) + QStringLiteral("\r\n\r\n");
    RTF1.SetSelStart(RTF1.Length());
    RTF1.SetSelFontName(QStringLiteral("Arial"));
    RTF1.SetSelBold(true);
    RTF1.SetSelFontSize(12);
    RTF1.SetSelText(text);
}

void PrintPreviewStats(platform::RichTextBox& RTF1, StatisticsLabels& page)
{
    try {
        page.ShowStatistics();
        platform::SetMousePointer(platform::MousePointer::Hourglass);
        platform::StatusLine::Set(QStringLiteral("Preparing export..."));
        EmptyRTF1(RTF1);
        AppendStatisticsHeaderRTF(RTF1);
        bool firstGroup = true;
        for (const StatisticsGroup& group : StatisticsGroups) {
            RTF1.SetSelStart(RTF1.Length());
            // Later groups set bold and underline alone and rely on the font and size already in
            // force at the end of the text.
            if (firstGroup) {
                RTF1.SetSelFontName(QStringLiteral("Arial"));
                RTF1.SetSelFontSize(10);
            }
            RTF1.SetSelBold(true);
            RTF1.SetSelUnderline(true);
            // The title already ends in two line breaks, while a figure line ends in none: a later
            // heading needs one break to end that line and one more to leave a blank line.
            RTF1.SetSelText((firstGroup ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n")) +
                            page.StatHeader(group.header));
            RTF1.SetSelBold(false);
            RTF1.SetSelUnderline(false);
            for (const FigureLine& line : group.lines)
                append(RTF1, QStringLiteral("\r\n") + FigureLineText(page, line));
            firstGroup = false;
        }
        append(RTF1, QStringLiteral("\r\n"));
        RTF1.SetSelStart(RTF1.Length());
        RTF1.SetSelFontSize(12);
        RTF1.SetSelBold(true);
        RTF1.SetSelAlignment(platform::RichTextBox::rtfCenter);
        RTF1.SetSelText(QStringLiteral("\r\n\r\n") + ClosingLine(page, 1));
        for (int line = 2; line <= 4; ++line)
            append(RTF1, QStringLiteral("\r\n") + ClosingLine(page, line));
        OpenReportFile(RTF1);
    } catch (const std::exception&) {
        // Comes before the message, so that the hourglass is gone while the box is up.
        ready();
        platform::MsgBox(QStringLiteral("There was an error, please check your printer."),
                         platform::vbOKOnly, QStringLiteral("Error"));
    }
    platform::IgnoreFailure([&RTF1] { EmptyRTF1(RTF1); });
    ready();
}

} // namespace reports
