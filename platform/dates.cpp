#include "dates.h"

#include "clock.h"

#include <QRegularExpression>

namespace platform {

namespace {

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                             "Friday", "Saturday", "Sunday"};

int monthFromName(const QString& name)
{
    if (name.size() < 3)
        return 0;
    for (int i = 0; i < 12; ++i) {
        const QString full = QLatin1String(kMonths[i]);
        if (full.startsWith(name, Qt::CaseInsensitive))
            return i + 1;
    }
    return 0;
}

int yearFromText(const QString& text)
{
    if (text.isEmpty())
        return Clock::today().year();
    const int y = text.toInt();
    if (text.size() <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

std::optional<QDate> makeDate(int y, int m, int d)
{
    if (y < 100 || y > 9999)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

QString ShortDate(const QDate& date)
{
    return FormatDate(date, QStringLiteral("m/d/yyyy"));
}

QString GeneralDate(const QDateTime& when)
{
    return FormatDate(when, QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
}

std::optional<QDate> ParseDate(const QString& input)
{
    const QString text = input.trimmed();
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
    static const QRegularExpression numeric(
        QStringLiteral(R"(^(\d{1,2})([/.\-])(\d{1,2})(?:\2(\d{1,4}))?$)"));
    static const QRegularExpression monthFirst(
        QStringLiteral(R"(^([A-Za-z]+)\.?[\s\-]+(\d{1,2})(?:(?:,\s*|[\s\-]+)(\d{1,4}))?$)"));
    static const QRegularExpression dayFirst(
        QStringLiteral(R"(^(\d{1,2})[\s\-]+([A-Za-z]+)\.?(?:(?:,\s*|[\s\-]+)(\d{1,4}))?$)"));

    if (auto m = iso.match(text); m.hasMatch())
        return makeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (auto m = numeric.match(text); m.hasMatch())
        return makeDate(yearFromText(m.captured(4)), m.captured(1).toInt(), m.captured(3).toInt());
    if (auto m = monthFirst.match(text); m.hasMatch()) {
        if (const int month = monthFromName(m.captured(1)))
            return makeDate(yearFromText(m.captured(3)), month, m.captured(2).toInt());
        return std::nullopt;
    }
    if (auto m = dayFirst.match(text); m.hasMatch()) {
        if (const int month = monthFromName(m.captured(2)))
            return makeDate(yearFromText(m.captured(3)), month, m.captured(1).toInt());
    }
    return std::nullopt;
}

bool IsDate(const QString& text)
{
    return ParseDate(text).has_value();
}

QDate ZeroDate()
{
    return QDate(1899, 12, 30);
}

QString FormatDate(const QDate& date, const QString& pattern)
{
    return FormatDate(QDateTime(date, QTime(0, 0)), pattern);
}

QString FormatDate(const QDateTime& when, const QString& pattern)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const bool twelveHour = pattern.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    QString out;
    bool afterHour = false;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c)
            ++run;
        if (pattern.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
            continue;
        }
        switch (c.unicode()) {
        case 'd':
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += two(d.day());
            else if (run == 3)
                out += QLatin1String(kDays[d.dayOfWeek() - 1]).left(3);
            else
                out += QLatin1String(kDays[d.dayOfWeek() - 1]);
            break;
        case 'm':
            if (afterHour && run <= 2)
                out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            else if (run == 1)
                out += QString::number(d.month());
            else if (run == 2)
                out += two(d.month());
            else if (run == 3)
                out += QLatin1String(kMonths[d.month() - 1]).left(3);
            else
                out += QLatin1String(kMonths[d.month() - 1]);
            break;
        case 'y':
            out += run <= 2 ? two(d.year() % 100) : QString::number(d.year());
            break;
        case 'h': {
            int h = t.hour();
            if (twelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += run == 1 ? QString::number(h) : two(h);
            afterHour = true;
            i += run;
            continue;
        }
        case 'n':
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            break;
        case 's':
            out += run == 1 ? QString::number(t.second()) : two(t.second());
            break;
        default:
            out += pattern.mid(i, run);
            i += run;
            continue;
        }
        if (c != QLatin1Char('m'))
            afterHour = c == QLatin1Char('n') ? false : afterHour;
        else
            afterHour = false;
        i += run;
    }
    return out;
}

} // namespace platform
