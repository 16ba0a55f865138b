/*
 * Turns one rebate record into a formatted block at the end of a rich text document. The Sections
 * table says which columns appear, under which label and in which form; AddRecordToRTF1 walks it
 * after the title, and valueText turns each column's value into text. Attributes are set at the
 * end of the text before the words that carry them go in, so the order of the Sel calls matters.
 * Tabs and indent come last, over the whole record.
 */
#include "recordwriter.h"

#include "core/formnames.h"
#include "core/modMain.h"
#include "core/rebatesschema.h"
#include "platform/currency.h"
#include "platform/dao/recordset.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/richtextbox.h"
#include "platform/runtime.h"
#include "platform/statusline.h"

#include <QRegularExpression>

namespace reports {

namespace {

using platform::RichTextBox;
using platform::Variant;

// How a column's value becomes text; valueText has a case for each, and Null gives empty text in
// all of them.
enum class Form { Plain, Date, JoinedByComma, JoinedBySpace, Money, YesOrNothing };

struct Line {
    const char* label;
    const char* column;
    Form form;
};

struct Section {
    const char* heading;
    // A view of an array that lives as long as the static table; assigning a braced list to it
    // later would leave it dangling.
    std::initializer_list<Line> lines;
};

const Section Sections[] = {
    {"Rebate Contact Info",
     {{"Rebate Name: ", "RebateName", Form::Plain},
      {"Exp Date: ", "ExpDate", Form::Date},
      {"Address: ", "Address", Form::JoinedByComma},
      {"Phone Number: ", "PhoneNumber", Form::Plain},
      {"E-mail Address: ", "Email", Form::Plain},
      {"Web Site: ", "WebSite", Form::Plain},
      {"Remarks: ", "Remarks", Form::JoinedBySpace}}},
    {"Product Information",
     {{"Product Name: ", "ProductName", Form::Plain},
      {"Date Purchased: ", "DatePurchased", Form::Date},
      {"Place Purchased: ", "LocationPurchased", Form::JoinedByComma},
      {"Purchase Price: ", "PurchasePrice", Form::Money},
      {"Coupon Amount: ", "CouponAmount", Form::Money},
      {"Rebate Amount: ", "RebateAmount", Form::Money}}},
    {"Submission Info",
     {{"Date Sent: ", "DateSent", Form::Date},
      {"Postage Price: ", "PostagePrice", Form::Money},
      {"Date Due: ", "DateDue", Form::Date},
      {"Date Received: ", "DateReceived", Form::Date},
      {"Amount Received: ", "AmountReceived", Form::Money},
      {"Followup Date: ", "FollowupDate", Form::Date},
      {"Followup Postage: ", "FollowupPostage", Form::Money},
      {"Rejected: ", "Rejected", Form::YesOrNothing},
      {"Reason Rejected: ", "ReasonRejected", Form::Plain}}},
};

// Every label's value starts at two inches, and so does every wrapped line of a value.
constexpr int ValueTwips = 2880;

// Rows written elsewhere may break their lines with LF or CR alone; each is one line break.
QString joinedLines(const QString& text, const QString& separator)
{
    // CRLF comes first in the pattern, so it counts as one break, not two. Empty lines keep their
    // place: "a", an empty line and "b" joined by a comma give "a, , b".
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak).join(separator);
}

QString valueText(const Variant& value, Form form)
{
    const bool null = platform::IsNull(value);
    switch (form) {
    case Form::Plain:
        return null ? QString() : value.toString();
    case Form::Date:
        return null ? QString() : platform::ShortDateText(value.toString());
    case Form::JoinedByComma:
        return null ? QString() : joinedLines(value.toString(), QStringLiteral(", "));
    case Form::JoinedBySpace:
        return null ? QString() : joinedLines(value.toString(), QStringLiteral(" "));
    case Form::Money:
        return null ? QString() : platform::Currency::fromDouble(value.toDouble()).toDollarText();
    case Form::YesOrNothing:
        // A number other than 0 gives Yes, such as -1 or 1; 0 and Null leave the label with
        // nothing after it.
        return !null && value.toDouble() != 0 ? QStringLiteral("Yes") : QString();
    }
    return {};
}

void append(RichTextBox& RTF1, const QString& text)
{
    // Moves to the end first, so the text is added there and replaces no selection.
    RTF1.SetSelStart(RTF1.Length());
    RTF1.SetSelText(text);
}

} // namespace

// Raises ObjectRequired when gdbMain is null. The caller owns the recordset; the ID goes in as a
// query argument, not as part of the SQL text.
std::unique_ptr<platform::dao::Recordset> OpenRebateRecord(const QString& rebateID)
{
    if (!modMain::gdbMain)
        platform::Raise(platform::errors::ObjectRequired, formnames::frmSwitchboard);
    // Read only: a snapshot is prepared once, where a dynaset prepares twice to write back.
    return platform::dao::OpenRecordset(*modMain::gdbMain, rebatesschema::OneRebateQuery,
                                        {rebateID}, platform::dao::dbOpenSnapshot);
}

void AppendRebateTitleRTF(RichTextBox& RTF1, const platform::dao::Recordset& rs)
{
    const Variant name = rs.Fields(QStringLiteral("RebateName"));
    // Checked before the document is touched, so a record with a Null name adds nothing.
    if (platform::IsNull(name))
        platform::Raise(platform::errors::InvalidUseOfNull, formnames::frmSwitchboard);
    RTF1.SetSelStart(RTF1.Length());
    RTF1.SetSelFontName(QStringLiteral("Arial"));
    RTF1.SetSelBold(true);
    RTF1.SetSelFontSize(12);
    RTF1.SetSelAlignment(RichTextBox::rtfCenter);
    RTF1.SetSelText(name.toString());
}

// False on a standard exception from any step, a Null name among them; text added by then stays in
// the document.
bool AddRecordToRTF1(RichTextBox& RTF1, const platform::dao::Recordset& rs)
{
    try {
        platform::SetMousePointer(platform::MousePointer::Hourglass);
        platform::StatusLine::Set(QStringLiteral("Preparing export..."));
        // The record's paragraphs start with the one its title fills.
        const int recordStart = RTF1.Length();
        AppendRebateTitleRTF(RTF1, rs);
        for (const Section& section : Sections) {
            RTF1.SetSelStart(RTF1.Length());
            RTF1.SetSelFontName(QStringLiteral("Arial"));
            RTF1.SetSelFontSize(10);
            RTF1.SetSelBold(true);
            RTF1.SetSelUnderline(true);
            // Left only from the heading's first new paragraph on: the title stays centred.
            RTF1.SetSelText(QStringLiteral("\r\n"));
            RTF1.SetSelAlignment(RichTextBox::rtfLeft);
            // Together with the break before, this puts one blank line above the heading.
            RTF1.SetSelText(QStringLiteral("\r\n") + QLatin1String(section.heading));
            RTF1.SetSelBold(false);
            RTF1.SetSelUnderline(false);
            // The lines name no attribute of their own, so they go in as one piece.
            QString lines;
            for (const Line& line : section.lines)
                lines += QStringLiteral("\r\n") + QLatin1String(line.label) + QLatin1Char('\t') +
                         valueText(rs.Fields(QLatin1String(line.column)), line.form);
            append(RTF1, lines);
        }
        append(RTF1, QStringLiteral("\r\n\r\n"));

        // The paragraphs this record added; those of earlier records already have theirs.
        RTF1.SetSelStart(recordStart);
        // A record starting at 500 in a document now 1700 long selects 1200 characters, which the
        // tab and indent calls below act on.
        RTF1.SetSelLength(RTF1.Length() - recordStart);
        RTF1.SetSelTabCount(1);
        RTF1.SetSelTabs(0, ValueTwips);
        RTF1.SetSelHangingIndent(ValueTwips);

        // Drops the selection, so text put in next does not replace the record.
        RTF1.SetSelStart(RTF1.Length());
        platform::SetMousePointer(platform::MousePointer::Default);
        platform::StatusLine::Set(QStringLiteral("Ready..."));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void EmptyRTF1(RichTextBox& RTF1)
{
    RTF1.SetSelStart(0);
    // With everything selected, the empty text replaces it all.
    RTF1.SetSelLength(RTF1.Length());
    RTF1.SetSelText(QString());
}

} // namespace reports
