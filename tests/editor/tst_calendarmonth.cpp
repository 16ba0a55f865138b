// The calendar's month, without its window: cells, steps, marks and captions.
#include "editor/calendarmonth.h"

#include <QtTest>

using Mark = CalendarMonth::Mark;

// Today's date is always handed in by the tests and never read from the clock, so the expected
// dates hold on whatever day they run.
class tst_CalendarMonth : public QObject {
    Q_OBJECT
private slots:
    void cells_data();
    void cells();
    void start_data();
    void start();
    void steps_data();
    void steps();
    void marks();
    void pick();
    void texts_data();
    void texts();
};

// Here first and last are the cells of the month's first and last day. Cell 0 is a Sunday, so
// first is also the weekday of the 1st, and last is first + days - 1: for January 2005, 6 + 31 - 1
// = 36.
void tst_CalendarMonth::cells_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // The longest month from the latest weekday reaches the highest cell a month can need, 36.
    QTest::newRow("31 days from a Saturday") << "1/31/2005" << 6 << 36;
    // The opposite extreme: the month fills exactly four weeks, with no hidden cell before the
    // 1st.
    QTest::newRow("28 days from a Sunday") << "2/14/2009" << 0 << 27;
    QTest::newRow("29 days from a Sunday") << "2/1/2004" << 0 << 28;
    QTest::newRow("30 days from a Saturday") << "4/15/2006" << 6 << 35;
    QTest::newRow("31 days from a Wednesday") << "3/1/2006" << 3 << 33;
}

void tst_CalendarMonth::cells()
{
    QFETCH(QString, date);
    QFETCH(int, first);
    QFETCH(int, last);
    // The date given as today lies in none of the tested months. If a row's text were not
    // understood and today were used instead, the cells would belong to June 2020, which starts on
    // a Monday, and the row would fail.
    const CalendarMonth month(date, QDate(2020, 6, 15));
    // The loop goes one cell past both ends, since dayInCell must answer 0 there as it does for
    // the hidden cells. In January 2005 cell 36 holds 36 - 6 + 1 = 31.
    for (int cell = -1; cell <= CalendarMonth::Cells; ++cell) {
        const int expected = cell >= first && cell <= last ? cell - first + 1 : 0;
        QCOMPARE(month.dayInCell(cell), expected);
    }
}

void tst_CalendarMonth::start_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("chosen");
    // The same date is written out again in start(), where it is passed as today. The two must
    // stay equal or the rows that fall back on today fail.
    const QDate today(2005, 3, 9);
    QTest::newRow("a date box's text") << "03/04/2005" << QDate(2005, 3, 4);
    QTest::newRow("short date") << "12/31/2004" << QDate(2004, 12, 31);
    QTest::newRow("empty") << "" << today;
    // Text that is no full, real date opens the calendar on today. Nothing is guessed from the
    // parts that could be read.
    QTest::newRow("no date") << "13/45/2005" << today;
    QTest::newRow("unfinished") << "3/" << today;
}

void tst_CalendarMonth::start()
{
    QFETCH(QString, text);
    QFETCH(QDate, chosen);
    CalendarMonth month(text, QDate(2005, 3, 9));
    QCOMPARE(month.chosen(), chosen);
    // The month shown must follow the chosen day, whether that came from the text or from today.
    QCOMPARE(month.firstOfMonth(), QDate(chosen.year(), chosen.month(), 1));
    // Reset returns to the start from wherever the steps led.
    month.yearAhead();
    month.monthForward();
    month.reset(text, QDate(2005, 3, 9));
    QCOMPARE(month.chosen(), chosen);
}

// A step is taken only if it ends within the years 100 to 9999. Otherwise it returns false and the
// chosen day stays as it was.
void tst_CalendarMonth::steps_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QDate>("chosen"); // the start again when the step is refused
    QTest::addColumn<bool>("taken");
    // A day the new month does not have is cut to that month's last day and does not run over into
    // the next: February 2005 ends on the 28th, so the 31st becomes the 28th, not March 3.
    QTest::newRow("month on from January 31") << "1/31/2005"
                                              << "monthForward" << QDate(2005, 2, 28) << true;
    QTest::newRow("month back from March 31") << "3/31/2005"
                                              << "monthBack" << QDate(2005, 2, 28) << true;
    QTest::newRow("month back over a year") << "1/15/2005"
                                            << "monthBack" << QDate(2004, 12, 15) << true;
    QTest::newRow("month on over a year") << "12/15/2005"
                                          << "monthForward" << QDate(2006, 1, 15) << true;
    // A year step needs the same cut, because February 29 exists only in leap years.
    QTest::newRow("year on from a leap day") << "2/29/2004"
                                             << "yearAhead" << QDate(2005, 2, 28) << true;
    QTest::newRow("year back from a leap day") << "2/29/2004"
                                               << "yearBack" << QDate(2003, 2, 28) << true;
    // The expected date is the one steps() uses as today, so the two have to be changed together.
    QTest::newRow("today") << "1/31/2005"
                           << "today" << QDate(2009, 2, 14) << true;
    QTest::newRow("last month of 9999") << "12/31/9999"
                                        << "monthForward" << QDate(9999, 12, 31) << false;
    QTest::newRow("last year") << "6/1/9999"
                               << "yearAhead" << QDate(9999, 6, 1) << false;
    // The year "100" is read as the year 100 itself. One month earlier would be December 99, below
    // the range.
    QTest::newRow("first month of 100") << "1/1/100"
                                        << "monthBack" << QDate(100, 1, 1) << false;
    QTest::newRow("first year") << "6/30/100"
                                << "yearBack" << QDate(100, 6, 30) << false;
    // The year 100 is no leap year by the Gregorian rule, being divisible by 100 but not by 400,
    // so the 31st is cut to February 28.
    QTest::newRow("inside the first year") << "1/31/100"
                                           << "monthForward" << QDate(100, 2, 28) << true;
    QTest::newRow("inside the last year") << "12/31/9999"
                                          << "monthBack" << QDate(9999, 11, 30) << true;
}

void tst_CalendarMonth::steps()
{
    QFETCH(QString, start);
    QFETCH(QString, step);
    QFETCH(QDate, chosen);
    QFETCH(bool, taken);
    const QDate today(2009, 2, 14);
    CalendarMonth month(start, today);
    QVERIFY(month.chosen().isValid());
    bool result = false;
    // A name other than these four runs goToday, so a new kind of step needs its own branch here.
    if (step == "monthForward")
        result = month.monthForward();
    else if (step == "monthBack")
        result = month.monthBack();
    else if (step == "yearAhead")
        result = month.yearAhead();
    else if (step == "yearBack")
        result = month.yearBack();
    else
        result = month.goToday(today);
    QCOMPARE(result, taken);
    QCOMPARE(month.chosen(), chosen);
    // This is checked after refused steps too: the month shown must not move on while the chosen
    // day stays.
    QCOMPARE(month.firstOfMonth(), QDate(chosen.year(), chosen.month(), 1));
}

void tst_CalendarMonth::marks()
{
    // Collects every marked day of a month, so comparing the whole map also proves that no other
    // day is marked. A marked hidden cell would appear under key 0, since dayInCell gives 0 for
    // it.
    auto marksOf = [](const CalendarMonth& month, QDate today) {
        QMap<int, Mark> marked; // day -> mark, for the days not ordinary
        for (int cell = 0; cell < CalendarMonth::Cells; ++cell)
            if (month.mark(cell, today) != Mark::Ordinary)
                marked.insert(month.dayInCell(cell), month.mark(cell, today));
        return marked;
    };
    const QDate today(2005, 1, 20);
    // Opened on today: the chosen day's marks win.
    QCOMPARE(marksOf(CalendarMonth("", today), today), (QMap<int, Mark>{{20, Mark::Chosen}}));
    // Another day of today's month.
    QCOMPARE(marksOf(CalendarMonth("1/15/2005", today), today),
             (QMap<int, Mark>{{15, Mark::Chosen}, {20, Mark::Today}}));
    // Today's day number in another month, or the same month of another year, is not today.
    QCOMPARE(marksOf(CalendarMonth("2/3/2005", today), today),
             (QMap<int, Mark>{{3, Mark::Chosen}}));
    QCOMPARE(marksOf(CalendarMonth("1/3/2006", today), today),
             (QMap<int, Mark>{{3, Mark::Chosen}}));
    // Hidden cells are never marked.
    const CalendarMonth january("1/1/2005", today);
    // January 1, 2005 is a Saturday in cell 6, so these six cells lie before the month.
    for (int cell = 0; cell < 6; ++cell)
        QCOMPARE(january.mark(cell, today), Mark::Ordinary);
}

void tst_CalendarMonth::pick()
{
    const QDate today(2005, 1, 20);
    CalendarMonth month("1/31/2005", today);
    // January 2005 starts in cell 6: cell 10 holds the 5th.
    QVERIFY(month.pick(10));
    QCOMPARE(month.chosen(), QDate(2005, 1, 5));
    QCOMPARE(month.mark(10, today), Mark::Chosen);
    // Cell 36 holds the 31st, which was the chosen day until the pick. Its mark must go when the
    // 5th gets one.
    QCOMPARE(month.mark(36, today), Mark::Ordinary);
    // One cell outside the grid, the first and last cells before January 1, and the first cell
    // after the 31st. A refused pick returns false and leaves the earlier choice.
    for (int hidden : {-1, 0, 5, 37}) {
        QVERIFY(!month.pick(hidden));
        QCOMPARE(month.chosen(), QDate(2005, 1, 5));
    }
}

// The same day in four forms: shortDate has no leading zeros, while boxText pads the month and day
// to two digits.
void tst_CalendarMonth::texts_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("monthName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("boxText");
    QTest::newRow("January 31") << "1/31/2005"
                                << "JANUARY"
                                << "Calendar - January 31, 2005"
                                << "1/31/2005"
                                << "01/31/2005";
    QTest::newRow("February 28") << "2/28/2005"
                                 << "FEBRUARY"
                                 << "Calendar - February 28, 2005"
                                 << "2/28/2005"
                                 << "02/28/2005";
    QTest::newRow("December 5") << "12/5/2010"
                                << "DECEMBER"
                                << "Calendar - December 5, 2010"
                                << "12/5/2010"
                                << "12/05/2010";
    // The year is not padded to four digits in any of the forms.
    QTest::newRow("year 100") << "9/9/100"
                              << "SEPTEMBER"
                              << "Calendar - September 9, 100"
                              << "9/9/100"
                              << "09/09/100";
}

void tst_CalendarMonth::texts()
{
    QFETCH(QString, date);
    QFETCH(QString, monthName);
    QFETCH(QString, caption);
    QFETCH(QString, shortDate);
    QFETCH(QString, boxText);
    // Whatever the user's locale, the names are English.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const CalendarMonth month(date, QDate(2005, 1, 1));
    QLocale::setDefault(QLocale::c());
    QCOMPARE(month.monthName(), monthName);
    QCOMPARE(month.caption(), caption);
    QCOMPARE(month.shortDate(), shortDate);
    QCOMPARE(month.boxText(), boxText);
}

QTEST_GUILESS_MAIN(tst_CalendarMonth)
#include "tst_calendarmonth.moc"
