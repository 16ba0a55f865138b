/*
 * Derives a month view from one stored date, mChosen: days, marks and texts are computed from it
 * on each call, so a changed date needs no further update here. mark and pick both ask dayInCell
 * first, which rules out hidden cells. Month and year steps reach mChosen only through the check
 * in moveTo.
 */
#include "calendarmonth.h"

#include "platform/dates.h"

void CalendarMonth::reset(const QString& startDate, QDate today)
{
    mChosen = platform::ParseDate(startDate).value_or(today);
}

int CalendarMonth::dayInCell(int cell) const
{
    if (cell < 0 || cell >= Cells)
        return 0;
    // Weeks begin on Sunday; Qt counts Monday 1 to Sunday 7.
    const int firstCell = firstOfMonth().dayOfWeek() % 7;
    // January 2005 begins on a Saturday, so firstCell is 6: cell 5 gives 0 and stays hidden, cell
    // 6 holds 1 and cell 36, the last, holds 31.
    const int day = cell - firstCell + 1;
    return day >= 1 && day <= mChosen.daysInMonth() ? day : 0;
}

CalendarMonth::Mark CalendarMonth::mark(int cell, QDate today) const
{
    const int day = dayInCell(cell);
    if (day == 0)
        return Mark::Ordinary;
    // The cells show the chosen date's own month, so comparing the day is enough; today needs
    // month and year too.
    if (day == mChosen.day())
        return Mark::Chosen;
    if (day == today.day() && mChosen.month() == today.month() && mChosen.year() == today.year())
        return Mark::Today;
    return Mark::Ordinary;
}

bool CalendarMonth::pick(int cell)
{
    const int day = dayInCell(cell);
    if (day == 0)
        return false;
    mChosen.setDate(mChosen.year(), mChosen.month(), day);
    return true;
}

QString CalendarMonth::monthName() const
{
    return platform::FormatDate(mChosen, QStringLiteral("mmmm")).toUpper();
}

QString CalendarMonth::caption() const
{
    return QStringLiteral("Calendar - ") +
           platform::FormatDate(mChosen, QStringLiteral("mmmm d, yyyy"));
}

QString CalendarMonth::shortDate() const
{
    return platform::ShortDate(mChosen);
}

QString CalendarMonth::boxText() const
{
    return platform::FormatDate(mChosen, QStringLiteral("mm/dd/yyyy"));
}

bool CalendarMonth::moveTo(QDate date)
{
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return false;
    mChosen = date;
    return true;
}
