// The rebate status rule, from a rebate's fields and a fixed today, without any window.
#include "core/rebatestatus.h"

#include <QMap>
#include <QTest>

using namespace rebatestatus;
using Fields = QMap<QString, QVariant>;

namespace {

// Plays the part of a rebate record for the status functions, which ask for one field at a time. A
// field the row leaves out reads as Null, so each row needs to name only the fields that matter to
// it.
platform::Variant read(const Fields& row, Field field)
{
    static const QMap<Field, QString> names = {
        {Field::Deleted, "Deleted"},   {Field::AmountReceived, "AmountReceived"},
        {Field::Rejected, "Rejected"}, {Field::FollowupDate, "FollowupDate"},
        {Field::DateDue, "DateDue"},   {Field::DateReceived, "DateReceived"},
        {Field::DateSent, "DateSent"},
    };
    return row.value(names.value(field), platform::Null);
}

} // namespace

// Today is passed in as 18 December 2026 throughout, so the results do not change with the day the
// tests are run.
class tst_RebateStatus : public QObject {
    Q_OBJECT
private slots:
    void firstMatchWins_data();
    void firstMatchWins();
    void listDateColumn_data();
    void listDateColumn();
    void emptyDates();
};

// Together the rows fix the order of the rules: deleted, paid, rejected, follow-up, overdue, then
// pending if a sent date is set and unsent if not. Rows that meet two conditions at once show
// which of them wins.
void tst_RebateStatus::firstMatchWins_data()
{
    QTest::addColumn<Fields>("row");
    QTest::addColumn<QString>("status");
    // These are the day before the fixed today, that day itself and a later one, so the due date
    // is tested on both sides of its limit.
    const QVariant past("2026-12-17"), today("2026-12-18"), future("2027-01-30");
    QTest::newRow("all Null") << Fields{} << Unsent;
    QTest::newRow("deleted whatever else")
        << Fields{{"Deleted", 1}, {"AmountReceived", 5.0}} << Deleted;
    QTest::newRow("rejected but paid") << Fields{{"Rejected", 1}, {"AmountReceived", 5.0}} << Paid;
    // The smallest amount above zero already counts as paid and outranks the follow-up date.
    QTest::newRow("paid with follow-up")
        << Fields{{"AmountReceived", 0.01}, {"FollowupDate", past}} << Paid;
    QTest::newRow("rejected with follow-up")
        << Fields{{"Rejected", 1}, {"FollowupDate", past}} << Rejected;
    QTest::newRow("follow-up beats overdue")
        << Fields{{"FollowupDate", past}, {"DateDue", past}} << Followup;
    QTest::newRow("unsent but overdue") << Fields{{"DateDue", past}} << Overdue;
    // A received date keeps a rebate from being overdue although its due date has passed. The sent
    // date then decides between this row and the next.
    QTest::newRow("due passed, received, sent")
        << Fields{{"DateDue", past}, {"DateReceived", past}, {"DateSent", past}} << Pending;
    QTest::newRow("due passed, received, not sent")
        << Fields{{"DateDue", past}, {"DateReceived", past}} << Unsent;
    // A rebate is overdue only from the day after its due date: due on the 18th it is still
    // pending, due on the 17th it is overdue.
    QTest::newRow("due today") << Fields{{"DateDue", today}, {"DateSent", past}} << Pending;
    QTest::newRow("due yesterday") << Fields{{"DateDue", past}, {"DateSent", past}} << Overdue;
    QTest::newRow("due later") << Fields{{"DateDue", future}, {"DateSent", past}} << Pending;
    // Only an amount above zero means paid, so zero here and the negative amount below fall
    // through to the sent date.
    QTest::newRow("zero received")
        << Fields{{"AmountReceived", 0.0}, {"DateSent", past}} << Pending;
    QTest::newRow("negative received")
        << Fields{{"AmountReceived", -3.0}, {"DateSent", past}} << Pending;
}

void tst_RebateStatus::firstMatchWins()
{
    QFETCH(Fields, row);
    QFETCH(QString, status);
    QCOMPARE(Status([&](Field f) { return read(row, f); }, QDate(2026, 12, 18)), status);

    // Apart from its Deleted mark, a deleted row has the status it would have if it were live.
    Fields live = row;
    // Removing a mark that is not there does nothing, so this works for each row of the table.
    live.remove("Deleted");
    Fields deleted = live;
    deleted.insert("Deleted", 1);
    const QString liveStatus = Status([&](Field f) { return read(live, f); }, QDate(2026, 12, 18));
    // UndeletedStatus must ignore the mark. The row with Deleted and an amount of 5.0 gives
    // Deleted above, but Paid here.
    QCOMPARE(UndeletedStatus([&](Field f) { return read(deleted, f); }, QDate(2026, 12, 18)),
             liveStatus);
    // For a row without the mark, both functions must agree.
    QCOMPARE(UndeletedStatus([&](Field f) { return read(live, f); }, QDate(2026, 12, 18)),
             liveStatus);
}

// The list has one date column, and the status decides which of the rebate's dates it shows.
void tst_RebateStatus::listDateColumn_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("field");
    QTest::newRow("overdue shows due") << Overdue << int(Field::DateDue);
    QTest::newRow("paid shows received") << Paid << int(Field::DateReceived);
    QTest::newRow("follow-up shows its date") << Followup << int(Field::FollowupDate);
    // These three statuses share the sent date, so one loop adds a row for each.
    for (const QString& status : {Unsent, Pending, Rejected})
        QTest::newRow(qPrintable(status + " shows sent")) << status << int(Field::DateSent);
}

void tst_RebateStatus::listDateColumn()
{
    QFETCH(QString, status);
    QFETCH(int, field);
    QCOMPARE(int(ListDateField(status)), field);
}

// An empty date can arrive as Null or as an empty string, and both must count as no date.
void tst_RebateStatus::emptyDates()
{
    QVERIFY(IsEmptyDate(platform::Null));
    QVERIFY(IsEmptyDate(QString()));
    QVERIFY(!IsEmptyDate(QStringLiteral("2026-03-04")));
    QCOMPARE(DateOf(platform::Null), std::nullopt);
    // Text of spaces alone also gives no date, rather than an invalid one.
    QCOMPARE(DateOf(QStringLiteral("   ")), std::nullopt);
    QCOMPARE(DateOf(QStringLiteral("2026-03-04")), std::optional<QDate>(QDate(2026, 3, 4)));
}

// The rule works on plain values, so no window system is needed to run these tests.
QTEST_GUILESS_MAIN(tst_RebateStatus)
#include "tst_rebatestatus.moc"
