#pragma once

#include <QDate>
#include <QString>

// The calendar's month without its window: the chosen date, the month that shows it, and what
// each of the 37 day cells holds. Cell i stands in row i / 7 and column i % 7, Sunday first.
class CalendarMonth {
public:
    static constexpr int Cells = 37;

    enum class Mark {
        Ordinary, // black
        Today,    // red: today, while today's month shows
        Chosen,   // blue and framed; wins over today
    };

    // Opens on the start date, or on today for an empty text or one that is no date.
    CalendarMonth(const QString& startDate, QDate today) { reset(startDate, today); }
    void reset(const QString& startDate, QDate today);

    QDate chosen() const { return mChosen; }
    QDate firstOfMonth() const { return QDate(mChosen.year(), mChosen.month(), 1); }

    // The day of the month in a cell, or 0 for a cell that stays hidden.
    int dayInCell(int cell) const;
    Mark mark(int cell, QDate today) const;

    // Steps keep the day of the month, or fall back to the last day of a shorter month. One that
    // would leave the years 100 to 9999 changes nothing and gives false.
    bool monthBack() { return moveTo(mChosen.addMonths(-1)); }
    bool monthForward() { return moveTo(mChosen.addMonths(1)); }
    bool yearBack() { return moveTo(mChosen.addYears(-1)); }
    bool yearAhead() { return moveTo(mChosen.addYears(1)); }
    bool goToday(QDate today) { return moveTo(today); }
    // Chooses the day of a shown cell; a hidden cell changes nothing and gives false.
    bool pick(int cell);

    // "JANUARY"
    QString monthName() const;
    // "Calendar - January 31, 2005"
    QString caption() const;
    // The chosen date in the short date form ("1/31/2005") and as a date box writes it
    // ("01/31/2005").
    QString shortDate() const;
    QString boxText() const;

private:
    bool moveTo(QDate date);

    QDate mChosen;
};
