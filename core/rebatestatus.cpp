/*
 * Works out a rebate's status by a chain of tests in which the first match returns. The chain is
 * written once, as templates over a reader: VariantReader asks a callback for each field,
 * RowReader takes it from the record set's current row at the positions held in Columns. StatusOf
 * tests the Deleted mark and passes the rest to UndeletedStatusOf, so the two kinds of status
 * cannot drift apart. The caller supplies today's date, and a Columns object has to be built from
 * a record set with the same column layout as the one read.
 */
#include "core/rebatestatus.h"

#include "platform/dao/recordset.h"
#include "platform/dates.h"

namespace rebatestatus {

namespace {

using platform::dao::FieldView;

// The rule less its first step over a way of reading the fields: truth (a Null is false),
// positive, emptyDate and date of a field.
template <class Reader> QString UndeletedStatusOf(const Reader& read, const QDate& today)
{
    // Money received outranks the later tests: a rebate with Rejected set and an amount of 5 is
    // Paid.
    if (read.positive(Field::AmountReceived))
        return Paid;
    if (read.truth(Field::Rejected))
        return Rejected;
    if (!read.emptyDate(Field::FollowupDate))
        return Followup;
    const auto due = read.date(Field::DateDue);
    // The due day itself is not late. With today 10 March and no DateReceived, a DateDue of 9
    // March gives Overdue, while one of 10 March goes on to the DateSent test.
    if (due && *due < today && read.emptyDate(Field::DateReceived))
        return Overdue;
    if (read.emptyDate(Field::DateSent))
        return Unsent;
    return Pending;
}

template <class Reader> QString StatusOf(const Reader& read, const QDate& today)
{
    if (read.truth(Field::Deleted))
        return Deleted;
    return UndeletedStatusOf(read, today);
}

// Holds the callback by reference, so a reader must not outlive the call that makes it.
struct VariantReader {
    const std::function<platform::Variant(Field)>& field;
    bool truth(Field f) const { return field(f).toInt() != 0; }
    bool positive(Field f) const { return field(f).toDouble() > 0; }
    bool emptyDate(Field f) const { return IsEmptyDate(field(f)); }
    std::optional<QDate> date(Field f) const { return DateOf(field(f)); }
};

// Numbers and dates as the engine holds them; anything else through its Variant, so that both
// readers give the same status.
struct RowReader {
    const platform::dao::Recordset& rs;
    const Columns& columns;
    FieldView at(Field f) const { return rs.RawField(columns[f]); }
    bool truth(Field f) const
    {
        const FieldView v = at(f);
        if (v.type() == FieldView::Integer)
            return v.toInt64() != 0;
        // Null is ruled out before the value is converted, so a Null flag reads as false.
        return !v.isNull() && v.value().toInt() != 0;
    }
    bool positive(Field f) const
    {
        const FieldView v = at(f);
        if (v.type() == FieldView::Float || v.type() == FieldView::Integer)
            return v.toDouble() > 0;
        return !v.isNull() && v.value().toDouble() > 0;
    }
    bool emptyDate(Field f) const
    {
        const FieldView v = at(f);
        // Text is judged by its length alone, without building a Variant.
        if (v.type() == FieldView::Text)
            return v.text().empty();
        return v.isNull() || IsEmptyDate(v.value());
    }
    std::optional<QDate> date(Field f) const { return DateOf(at(f)); }
};

} // namespace

QString Status(const std::function<platform::Variant(Field)>& field, const QDate& today)
{
    return StatusOf(VariantReader{field}, today);
}

QString UndeletedStatus(const std::function<platform::Variant(Field)>& field, const QDate& today)
{
    return UndeletedStatusOf(VariantReader{field}, today);
}

Columns::Columns(const platform::dao::Recordset& rs)
{
    const std::pair<Field, const char*> names[] = {
        {Field::Deleted, "Deleted"},   {Field::AmountReceived, "AmountReceived"},
        {Field::Rejected, "Rejected"}, {Field::FollowupDate, "FollowupDate"},
        {Field::DateDue, "DateDue"},   {Field::DateReceived, "DateReceived"},
        {Field::DateSent, "DateSent"},
    };
    // Each position is stored under its field's enum value. A field missing from the names above
    // would keep position 0 and be read from the first column, and a new one also needs a larger
    // mIndex.
    for (const auto& [field, name] : names)
        mIndex[size_t(field)] = rs.FieldIndex(QLatin1String(name));
}

QString Status(const platform::dao::Recordset& rs, const Columns& columns, const QDate& today)
{
    return StatusOf(RowReader{rs, columns}, today);
}

QString UndeletedStatus(const platform::dao::Recordset& rs, const Columns& columns,
                        const QDate& today)
{
    return UndeletedStatusOf(RowReader{rs, columns}, today);
}

Field ListDateField(const QString& status)
{
    if (status == Overdue)
        return Field::DateDue;
    if (status == Paid)
        return Field::DateReceived;
    if (status == Followup)
        return Field::FollowupDate;
    return Field::DateSent;
}

std::optional<QDate> DateOf(const platform::Variant& value)
{
    if (platform::IsNull(value))
        return std::nullopt;
    const QString text = value.toString();
    // Blank text ends here and never reaches the parser.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return platform::ParseDate(text);
}

std::optional<QDate> DateOf(const FieldView& field)
{
    if (field.isNull())
        return std::nullopt;
    // The form the database keeps dates in is read from its bytes; any other through the text.
    if (field.type() == FieldView::Text)
        if (const auto date = platform::ParseIsoDate(field.text()))
            return date;
    // Also reached by blank text, for which the Variant overload gives no date.
    return DateOf(field.value());
}

bool IsEmptyDate(const platform::Variant& value)
{
    return platform::IsNull(value) || value.toString().isEmpty();
}

} // namespace rebatestatus
