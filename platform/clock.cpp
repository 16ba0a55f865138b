/*
 * Gives the date and time from one replaceable source, so now and today read the same clock.
 */
#include "clock.h"

namespace platform::Clock {

namespace {
std::function<QDateTime()>& source()
{
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime now()
{
    QDateTime t = source() ? source()() : QDateTime::currentDateTime();
    // 12:00:05.730 less 730 ms gives 12:00:05.000.
    return t.addMSecs(-t.time().msec());
}

QDate today()
{
    return now().date();
}

void setSource(std::function<QDateTime()> s)
{
    source() = std::move(s);
}

} // namespace platform::Clock
