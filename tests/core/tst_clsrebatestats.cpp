/*
 * Checks the figures clsRebateStats draws from the Rebates table against sums worked out by hand,
 * and what it reports when it fails. Before each test a fresh application directory, scratch
 * settings and an open database are set up, in that order. Rows go in through the global
 * connection modMain::gdbMain, and a newly made clsRebateStats must then find them without being
 * handed a database. ScriptedBoxes records the message boxes, so a test can tell an empty result,
 * which shows none, from a failure, which shows one.
 */
#include "core/cLogErr.h"
#include "core/clsRebateStats.h"
#include "core/modMain.h"
#include "tests/support/fixtures.h"

#include <QtTest>

using platform::Currency;
using platform::Null;
using platform::Variant;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid amount.
Currency dollars(const char* text)
{
    return *Currency::parse(QLatin1String(text));
}

// PurchasePrice, CouponAmount, PostagePrice, FollowupPostage, AmountReceived, Rejected,
// RebateAmount, Deleted.
void addRow(const QString& key, const QList<Variant>& values)
{
    // The key fills the first placeholder and the values the other eight, so a list of any other
    // length does not fit the statement. The follow-up date is fixed for every row, which leaves
    // the follow-up postage to decide what counts as a follow-up.
    QList<Variant> params{key};
    params << values;
    modMain::gdbMain->Execute(
        QStringLiteral("INSERT INTO Rebates (RebateID, PurchasePrice, CouponAmount, PostagePrice, "
                       "FollowupPostage, AmountReceived, Rejected, RebateAmount, Deleted, "
                       "FollowupDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '2026-02-01')"),
        params);
}

} // namespace

class TestClsRebateStats : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        mDir = std::make_unique<testsupport::AppDir>();
        mSettings = std::make_unique<testsupport::ScratchSettings>();
        mDatabase = std::make_unique<testsupport::OpenDatabase>(mDir->database());
    }
    void cleanup()
    {
        // Taken down in reverse order of init, so the database is let go before the directory that
        // holds its file.
        mDatabase.reset();
        mSettings.reset();
        mDir.reset();
    }

    void noRowsGivesZeroAndFalse()
    {
        testsupport::ScriptedBoxes boxes;
        // The table is not empty, but its one row is deleted, so the result must be the same as
        // for no rows at all.
        addRow(QStringLiteral("gone"), {10.0, 1.0, 1.0, 1.0, 5.0, 0, 5.0, 1});
        clsRebateStats stats;
        QVERIFY(!stats.GetStats());
        QCOMPARE(stats.CountPurchases(), 0);
        QCOMPARE(stats.TotalSpent(), Currency());
        QCOMPARE(stats.TotalReceived(), Currency());
        QVERIFY(boxes.shown().isEmpty());
    }

    void fixtureMatchesFiguresByHand()
    {
        testsupport::ScriptedBoxes boxes;
        // Pending: sent, nothing received.
        addRow(QStringLiteral("1"), {100.0, 5.0, 0.37, 0.0, 0.0, 0, 20.0, 0});
        // Paid.
        addRow(QStringLiteral("2"), {50.0, 0.0, 0.37, 0.0, 15.0, 0, 15.0, 0});
        // Rejected after a follow-up.
        addRow(QStringLiteral("3"), {30.0, 0.0, 0.37, 0.37, 0.0, 1, 10.0, 0});
        // A follow-up date with no follow-up postage is no follow-up.
        addRow(QStringLiteral("4"), {20.0, 2.5, 0.37, 0.0, 0.0, 0, 5.0, 0});
        // Followed up.
        addRow(QStringLiteral("5"), {10.0, Null, 0.37, 0.41, 0.0, 0, 4.0, 0});
        // Every money field Null: counted as a purchase only.
        addRow(QStringLiteral("6"), {Null, Null, Null, Null, Null, 0, 7.0, 0});
        // A negative amount received: pending but not outstanding.
        addRow(QStringLiteral("7"), {1.0, 0.0, Null, 0.0, -1.0, 0, 3.0, 0});
        // Paid and rejected.
        addRow(QStringLiteral("8"), {40.0, 0.0, Null, 0.0, 8.0, 1, 12.0, 0});
        // Deleted rows are in no figure.
        addRow(QStringLiteral("9"), {1000.0, 9.0, 9.0, 9.0, 500.0, 0, 99.0, 1});
        addRow(QStringLiteral("10"), {1000.0, 9.0, 9.0, 9.0, 0.0, 1, 99.0, 1});

        clsRebateStats stats;
        QVERIFY(stats.GetStats());
        QCOMPARE(stats.CountPurchases(), 8);
        // Rows 1, 4, 5 and 7 are pending. Row 6 is neither received nor rejected, but its Null
        // amount keeps it out.
        QCOMPARE(stats.CountPending(), 4);
        QCOMPARE(stats.CountReceived(), 2);
        QCOMPARE(stats.CountRejections(), 2);
        QCOMPARE(stats.CountFollowups(), 2);
        // 100 + 50 + 30 + 20 + 10 + 1 + 40, with the Null price of row 6 adding nothing.
        QCOMPARE(stats.TotalSpent(), dollars("251"));
        QCOMPARE(stats.TotalCoupons(), dollars("7.5"));
        QCOMPARE(stats.TotalPostage(), dollars("1.85"));
        QCOMPARE(stats.TotalFollowupPostage(), dollars("0.78"));
        // The negative amount counts in the sum though not in CountReceived: 15 - 1 + 8 = 22.
        QCOMPARE(stats.TotalReceived(), dollars("22"));
        QCOMPARE(stats.TotalRejected(), dollars("22"));
        // Rebates of the pending rows without row 7: 20 + 5 + 4 = 29.
        QCOMPARE(stats.TotalOutstanding(), dollars("29"));
        QVERIFY(boxes.shown().isEmpty());
    }

    void countsPassSixteenBits()
    {
        // 33000 rows are more than the 32767 a signed 16-bit counter can hold. The sums follow
        // from the row count: 33000 * 1.25 = 41250 and 33000 * 2 = 66000.
        modMain::gdbMain->Execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
            "INSERT INTO Rebates (RebateID, PurchasePrice, AmountReceived, RebateAmount) "
            "SELECT i, 1.25, 0, 2 FROM n"));
        clsRebateStats stats;
        stats.Init();
        QCOMPARE(stats.CountPurchases(), 33000);
        QCOMPARE(stats.CountPending(), 33000);
        QCOMPARE(stats.TotalSpent(), dollars("41250"));
        QCOMPARE(stats.TotalOutstanding(), dollars("66000"));
    }

    void failureIsLoggedAndKeepsPartialFigures()
    {
        testsupport::ScriptedBoxes boxes;
        addRow(QStringLiteral("1"), {100.0, 0.0, 0.0, 0.0, 0.0, 0, 20.0, 0});
        // 1e300 is far outside the range of Currency, so adding up this row's price overflows.
        addRow(QStringLiteral("2"), {1e300, 0.0, 0.0, 0.0, 0.0, 0, 20.0, 0});
        clsRebateStats stats;
        QVERIFY(!stats.GetStats());
        // The failing row is already counted when its price overflows, while the total still holds
        // only the 100 of the first row.
        QCOMPARE(stats.CountPurchases(), 2);
        QCOMPARE(stats.TotalSpent(), dollars("100"));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Error Compiling Stats"));
        QCOMPARE(boxes.shown().at(0).style, int(platform::vbExclamation));
        QVERIFY(boxes.shown().at(0).text.startsWith(QStringLiteral("Overflow")));

        // A closed database fails at once; Init passes nothing on.
        modMain::gdbMain->Close();
        clsRebateStats closed;
        closed.Init();
        // Init returns nothing, so the second box is the only sign that it failed.
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(closed.CountPurchases(), 0);
    }

private:
    std::unique_ptr<testsupport::AppDir> mDir;
    std::unique_ptr<testsupport::ScratchSettings> mSettings;
    std::unique_ptr<testsupport::OpenDatabase> mDatabase;
};

QTEST_MAIN(TestClsRebateStats)
#include "tst_clsrebatestats.moc"
