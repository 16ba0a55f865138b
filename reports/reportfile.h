#pragma once

namespace platform {
class RichTextBox;
}

namespace reports {

// Writes the document's rich text to a new report file in the temporary directory (a "~pv"
// name ending in ".rtf", readable by the user only) and hands it to the desktop's program for
// rich text. Says so in a box when no name can be had, or when the name is taken by a link or
// another user's file. Raises when the file cannot be written; no file is then left behind.
void OpenReportFile(const platform::RichTextBox& RTF1);

} // namespace reports
