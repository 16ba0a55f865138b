/*
 * Table-driven checks of the money and date conversions: amounts to text and back, sums at the
 * ends of the range, and dates read and written in several forms. Money is held as a 64-bit count
 * of ten-thousandths, so 12.5 is 125000 units, and its text forms round to cents. Qt Test runs a
 * _data slot first, then the slot of the same name once per row. ParseDate can depend on the
 * current year, so its test pins the clock before the call.
 */
#include "platform/currency.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "support/datafixtures.h"

#include <QtTest>

using platform::Currency;

class tst_Conversions : public QObject {
    Q_OBJECT
private slots:
    void moneyText_data();
    void moneyText();
    void parseMoney_data();
    void parseMoney();
    void sumsOverflow();
    void parseDate_data();
    void parseDate();
    void formatDate_data();
    void formatDate();
};

void tst_Conversions::moneyText_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("dollars");
    QTest::newRow("zero") << qint64(0) << "$0.00"
                          << "0.00"
                          << "$0.00";
    QTest::newRow("grouping") << qint64(12345678900) << "$1,234,567.89"
                              << "1234567.89"
                              << "$1234567.89";
    // 1250 units are 0.1250, exactly half a cent over 0.12, and go up to 0.13; the 1249 units
    // further down stay at 0.12. Negative halves go away from zero, to -0.13.
    QTest::newRow("half up") << qint64(1250) << "$0.13"
                             << "0.13"
                             << "$0.13";
    QTest::newRow("negative") << qint64(-55000) << "($5.50)"
                              << "-5.50"
                              << "-$5.50";
    QTest::newRow("negative half away") << qint64(-1250) << "($0.13)"
                                        << "-0.13"
                                        << "-$0.13";
    QTest::newRow("just below half") << qint64(1249) << "$0.12"
                                     << "0.12"
                                     << "$0.12";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "$922,337,203,685,477.58"
                             << "922337203685477.58"
                             << "$922337203685477.58";
    // The lowest value plus one is the exact negative of the row above; the lowest value itself
    // has no positive counterpart in 64 bits.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() + 1
                              << "($922,337,203,685,477.58)"
                              << "-922337203685477.58"
                              << "-$922337203685477.58";
}

void tst_Conversions::moneyText()
{
    QFETCH(qint64, units);
    QFETCH(QString, money);
    QFETCH(QString, fixed);
    QFETCH(QString, dollars);
    QCOMPARE(Currency::fromUnits(units).toMoneyText(), money);
    QCOMPARE(Currency::fromUnits(units).toFixed2(), fixed);
    QCOMPARE(Currency::fromUnits(units).toDollarText(), dollars);
}

void tst_Conversions::parseMoney_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("units");
    QTest::newRow("plain") << "12.5" << true << qint64(125000);
    QTest::newRow("dollar") << "$0.32" << true << qint64(3200);
    QTest::newRow("leading point") << ".32" << true << qint64(3200);
    QTest::newRow("grouped") << "$1,234.00" << true << qint64(12340000);
    QTest::newRow("minus") << "-$3" << true << qint64(-30000);
    QTest::newRow("parentheses") << "($3.00)" << true << qint64(-30000);
    // 0.00005 is half a unit and rounds up to 1.
    QTest::newRow("five decimals round") << "0.00005" << true << qint64(1);
    QTest::newRow("bad grouping") << "1,23" << false << qint64(0);
    QTest::newRow("letters") << "12a" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("lone point") << "." << false << qint64(0);
    QTest::newRow("two signs") << "-$-3" << false << qint64(0);
    // 500 trillion times 10000 is 5 * 10^18 units, still under the limit of about 9.22 * 10^18.
    QTest::newRow("500 trillion") << "$500,000,000,000,000.00" << true
                                  << qint64(5000000000000000000);
    QTest::newRow("largest") << "922,337,203,685,477.5807" << true
                             << std::numeric_limits<qint64>::max();
    // One unit more than the row above no longer fits and is refused, not wrapped or clamped.
    QTest::newRow("past the largest") << "922,337,203,685,477.5808" << false << qint64(0);
    // 10^15 dollars would be 10^19 units, past the 64-bit limit.
    QTest::newRow("sixteen digits") << "1000000000000000" << false << qint64(0);
}

void tst_Conversions::sumsOverflow()
{
    const Currency largest = Currency::fromUnits(std::numeric_limits<qint64>::max());
    const Currency smallest = Currency::fromUnits(std::numeric_limits<qint64>::min());
    const Currency one = Currency::fromUnits(1);
    const auto overflows = [](auto&& sum) {
        try {
            sum();
        } catch (const platform::Error& e) {
            // True only for the overflow error; a platform error with another number gives false,
            // as does a sum that raises nothing.
            return e.number() == platform::errors::Overflow.number;
        }
        return false;
    };
    QVERIFY(overflows([&] { return largest + one; }));
    QVERIFY(overflows([&] { return smallest - one; }));
    QVERIFY(overflows([&] {
        Currency total = largest;
        total += largest;
        return total;
    }));
    // Evaluated left to right, so the subtraction makes room first; largest + one - one would
    // overflow.
    QCOMPARE((largest - one + one).units(), largest.units());
    Currency total = largest;
    QVERIFY(overflows([&] { total += one; }));
    QCOMPARE(total.units(), largest.units()); // a failed sum leaves the total as it was
}

void tst_Conversions::parseMoney()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, units);
    const auto parsed = Currency::parse(text);
    QCOMPARE(parsed.has_value(), valid);
    // A refused text yields an empty optional, which must not be dereferenced; the 0 units in such
    // rows are never compared.
    if (valid)
        QCOMPARE(parsed->units(), units);
}

void tst_Conversions::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // A null date marks the rows whose text must be refused.
    const QDate none;
    QTest::newRow("month first") << "3/4/2005" << QDate(2005, 3, 4);
    QTest::newRow("padded") << "03/04/2005" << QDate(2005, 3, 4);
    QTest::newRow("dashes") << "3-4-2005" << QDate(2005, 3, 4);
    QTest::newRow("dots") << "3.4.2005" << QDate(2005, 3, 4);
    QTest::newRow("two-digit 29") << "1/2/29" << QDate(2029, 1, 2);
    // Two-digit years split between 29 and 30: 29 becomes 2029, 30 becomes 1930.
    QTest::newRow("two-digit 30") << "1/2/30" << QDate(1930, 1, 2);
    // The year comes from the clock pinned in parseDate. On 18 December 2026 the 4th of July is
    // already past, yet the date isn't moved on to 2027.
    QTest::newRow("no year") << "7/4" << QDate(2026, 7, 4);
    QTest::newRow("iso") << "2005-03-04" << QDate(2005, 3, 4);
    QTest::newRow("month name") << "Mar 4, 2005" << QDate(2005, 3, 4);
    QTest::newRow("day month name") << "4 March 2005" << QDate(2005, 3, 4);
    QTest::newRow("day first never") << "13/1/2005" << none;
    QTest::newRow("no such day") << "2/30/2005" << none;
    QTest::newRow("iso no such day") << "2005-02-30" << none;
    QTest::newRow("iso padded blanks") << " 2005-03-04 " << QDate(2005, 3, 4);
    QTest::newRow("year too small") << "1/1/0099" << none;
    QTest::newRow("mixed separators") << "1/2-2005" << none;
    QTest::newRow("text") << "soon" << none;
    QTest::newRow("empty") << "" << none;
}

void tst_Conversions::parseDate()
{
    testsupport::FixedClock clock(QDateTime(QDate(2026, 12, 18), QTime(12, 0)));
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const auto parsed = platform::ParseDate(text);
    // A refusal becomes a null date here, so one comparison covers both kinds of row.
    QCOMPARE(parsed.value_or(QDate()), date);
}

void tst_Conversions::formatDate_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "m/d/yyyy"
                           << "3/4/2005";
    QTest::newRow("typed") << "mm/dd/yyyy"
                           << "03/04/2005";
    QTest::newRow("list") << "yyyy-mm-dd"
                          << "2005-03-04";
    // mm is read by its position: after hh it gives the minutes, 07, while in the two patterns
    // above it gives the month.
    QTest::newRow("log") << "dd-mmm-yy hh:mm:ss"
                         << "04-Mar-05 15:07:09";
    // nn gives the minutes, so mm stays the month here: 2005 03 04 15 07 09.
    QTest::newRow("key") << "yyyymmddhhnnss"
                         << "20050304150709";
    // AM/PM switches to a 12-hour clock, so hour 15 prints as 3.
    QTest::newRow("general") << "m/d/yyyy h:nn:ss AM/PM"
                             << "3/4/2005 3:07:09 PM";
}

void tst_Conversions::formatDate()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(platform::FormatDate(QDateTime(QDate(2005, 3, 4), QTime(15, 7, 9)), pattern), text);
    // The checks from here on don't use the row and repeat unchanged for each pattern. A year
    // under 1000 is padded to four digits in the ISO form but not in the short one.
    QCOMPARE(platform::IsoDate(QDate(987, 3, 4)), QString("0987-03-04"));
    QCOMPARE(platform::ShortDate(QDate(2005, 12, 24)), QString("12/24/2005"));
    QCOMPARE(platform::ShortDate(QDate(987, 3, 4)), QString("3/4/987"));
    // Stored dates read back in the short date form; a text that is no date stays.
    QCOMPARE(platform::ShortDateText(QString("2005-03-04")), QString("3/4/2005"));
    QCOMPARE(platform::ShortDateText(QString("soon")), QString("soon"));
}

QTEST_GUILESS_MAIN(tst_Conversions)
#include "tst_conversions.moc"
