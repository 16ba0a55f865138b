#pragma once

#include "platform/variant.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace platform::dao {
class FieldView;
class Recordset;
} // namespace platform::dao

// The status of a rebate: the program's central rule. The switchboard lists every rebate by
// it; the reports, Find and the overdue alarm count by it too.
namespace rebatestatus {

// The statuses, also the keys of the lists' icons.
inline const QString Deleted = QStringLiteral("Deleted");
inline const QString Paid = QStringLiteral("Paid");
inline const QString Rejected = QStringLiteral("Rejected");
inline const QString Followup = QStringLiteral("Followup");
inline const QString Overdue = QStringLiteral("Overdue");
inline const QString Unsent = QStringLiteral("Unsent");
inline const QString Pending = QStringLiteral("Pending");

// The fields of Rebates that the rule reads.
enum class Field {
    Deleted,
    AmountReceived,
    Rejected,
    FollowupDate,
    DateDue,
    DateReceived,
    DateSent
};

// The status from a rebate's fields and today's date, the first match winning: Deleted set
// gives Deleted (listed nowhere); AmountReceived above 0 Paid; Rejected set Rejected; a
// FollowupDate Followup; a DateDue before today with no DateReceived Overdue; no DateSent
// Unsent; else Pending. A Null counts as false or empty. `field` is asked for a field only
// when the rule comes to it.
QString Status(const std::function<platform::Variant(Field)>& field, const QDate& today);
// The same rule less its first step: the status a rebate has apart from its Deleted mark, as the
// deleted-record manager shows its rows.
QString UndeletedStatus(const std::function<platform::Variant(Field)>& field, const QDate& today);

// Where the rule's fields lie in a record set over Rebates, found once for a pass over many
// rows.
class Columns {
public:
    explicit Columns(const platform::dao::Recordset& rs);
    int operator[](Field field) const { return mIndex[size_t(field)]; }

private:
    std::array<int, 7> mIndex{};
};

// The status of the record set's current row, and that status apart from its Deleted mark.
QString Status(const platform::dao::Recordset& rs, const Columns& columns, const QDate& today);
QString UndeletedStatus(const platform::dao::Recordset& rs, const Columns& columns,
                        const QDate& today);

// The field whose date a status list shows in its date column: DateDue for Overdue,
// DateReceived for Paid, FollowupDate for Followup, DateSent for the others.
Field ListDateField(const QString& status);

// A date field's value: none for Null or for blank text.
std::optional<QDate> DateOf(const platform::Variant& value);
// The same of a field read straight from a snapshot's row.
std::optional<QDate> DateOf(const platform::dao::FieldView& field);
// Null or the empty text: what the rule counts as no date.
bool IsEmptyDate(const platform::Variant& value);

} // namespace rebatestatus
