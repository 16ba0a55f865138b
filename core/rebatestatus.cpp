#include "core/rebatestatus.h"

#include "platform/dao/recordset.h"
#include "platform/dates.h"

namespace rebatestatus {

QString Status(const std::function<platform::Variant(Field)>& field, const QDate& today)
{
    if (field(Field::Deleted).toInt() != 0)
        return Deleted;
    return UndeletedStatus(field, today);
}

QString UndeletedStatus(const std::function<platform::Variant(Field)>& field, const QDate& today)
{
    if (field(Field::AmountReceived).toDouble() > 0)
        return Paid;
    if (field(Field::Rejected).toInt() != 0)
        return Rejected;
    if (!IsEmptyDate(field(Field::FollowupDate)))
        return Followup;
    const auto due = DateOf(field(Field::DateDue));
    if (due && *due < today && IsEmptyDate(field(Field::DateReceived)))
        return Overdue;
    if (IsEmptyDate(field(Field::DateSent)))
        return Unsent;
    return Pending;
}

Columns::Columns(const platform::dao::Recordset& rs)
{
    const std::pair<Field, const char*> names[] = {
        {Field::Deleted, "Deleted"},   {Field::AmountReceived, "AmountReceived"},
        {Field::Rejected, "Rejected"}, {Field::FollowupDate, "FollowupDate"},
        {Field::DateDue, "DateDue"},   {Field::DateReceived, "DateReceived"},
        {Field::DateSent, "DateSent"},
    };
    for (const auto& [field, name] : names)
        mIndex[size_t(field)] = rs.FieldIndex(QLatin1String(name));
}

QString Status(const platform::dao::Recordset& rs, const Columns& columns, const QDate& today)
{
    return Status([&](Field field) { return rs.Fields(columns[field]); }, today);
}

QString UndeletedStatus(const platform::dao::Recordset& rs, const Columns& columns,
                        const QDate& today)
{
    return UndeletedStatus([&](Field field) { return rs.Fields(columns[field]); }, today);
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
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return platform::ParseDate(text);
}

bool IsEmptyDate(const platform::Variant& value)
{
    return platform::IsNull(value) || value.toString().isEmpty();
}

} // namespace rebatestatus
