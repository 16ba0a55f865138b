#pragma once

#include <QString>
#include <memory>

namespace platform {
class RichTextBox;
namespace dao {
class Recordset;
}
} // namespace platform

// The rich-text reports of rebates and statistics, written into the switchboard's scratch
// document RTF1. A writer puts the caret at the end, sets the attributes a piece needs and
// inserts it; whoever fills the document empties it after use.
namespace reports {

// The rows of Rebates with that key, every column, read only, on the program's database.
std::unique_ptr<platform::dao::Recordset> OpenRebateRecord(const QString& rebateID);

// Appends the record of the recordset's current row; false when any step failed, the text
// appended so far then staying. Shows the hourglass and "Preparing export..." while it works.
bool AddRecordToRTF1(platform::RichTextBox& RTF1, const platform::dao::Recordset& rs);
// The record's title, the rebate's name, centred in Arial 12 bold; a Null name raises.
void AppendRebateTitleRTF(platform::RichTextBox& RTF1, const platform::dao::Recordset& rs);

// Selects the whole document and replaces it with nothing.
void EmptyRTF1(platform::RichTextBox& RTF1);

} // namespace reports
