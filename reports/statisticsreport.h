#pragma once

namespace platform {
class RichTextBox;
}

namespace reports {

class StatisticsLabels;

// The statistics for the word processor: the figures worked out afresh, written with a title
// and a closing message into the scratch document, saved and opened by the report-file stage.
// A failure says "There was an error, please check your printer."; the document is left empty.
void PrintPreviewStats(platform::RichTextBox& RTF1, StatisticsLabels& page);
// The title with the date and time, and two line breaks.
void AppendStatisticsHeaderRTF(platform::RichTextBox& RTF1);

} // namespace reports
