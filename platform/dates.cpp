/*
 * Reads dates from text and writes them as text, with English names and month before day whatever
 * the system's locale. ParseDate tries the strict yyyy-mm-dd form, then looser patterns in turn,
 * and makeDate checks the numbers they yield against the calendar. Short and ISO dates are built
 * digit by digit, while both FormatDate overloads share one routine that walks a pattern of letter
 * codes. Text that cannot be read gives an empty optional, not an exception.
 */
#include "dates.h"

#include "clock.h"

#include <QRegularExpression>

namespace platform {

namespace {

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
// Monday comes first because QDate::dayOfWeek gives 1 for Monday; format subtracts 1.
const char* const kDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                             "Friday", "Saturday", "Sunday"};

// Takes any beginning of a month's name from three letters up, in any case: "sept" gives 9. Three
// letters already tell the twelve apart, so the first match is the only one. 0 means no month.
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

// No text means the current year. One or two digits turn at 30: "29" gives 2029 and "30" gives
// 1930. Longer text counts as written.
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
    // Refuses years such as "0099", which yearFromText leaves at 99.
    if (y < 100 || y > 9999)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

namespace {
// Writes at out and moves it past the text. The digits come out last first, 305 as 5, 0, 3, and
// are then copied backwards.
void appendNumber(char16_t*& out, int value)
{
    char16_t digits[12];
    int n = 0;
    // Negating as unsigned also works for the smallest int, whose positive value does not fit in
    // an int.
    unsigned rest = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[n++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *out++ = u'-';
    while (n > 0)
        *out++ = digits[--n];
}
} // namespace

// Writes no terminator; the returned end is what gives the length. Nothing is padded: 7 March 2024
// becomes 3/7/2024.
char16_t* WriteShortDate(char16_t* out, const QDate& date)
{
    appendNumber(out, date.month());
    *out++ = u'/';
    appendNumber(out, date.day());
    *out++ = u'/';
    appendNumber(out, date.year());
    return out;
}

QString ShortDate(const QDate& date)
{
    // Lists show thousands of these: no pattern to read, and one block for the text.
    char16_t text[ShortDateMax];
    const char16_t* end = WriteShortDate(text, date);
    return QString(reinterpret_cast<const QChar*>(text), end - text);
}

QString IsoDate(const QDate& date)
{
    // Starts as ten hyphens. Each part is filled from its last digit leftwards, so short numbers
    // get leading zeros, and positions 4 and 7 keep their hyphens.
    QString text(10, QLatin1Char('-'));
    const int parts[3] = {date.year(), date.month(), date.day()};
    const int ends[3] = {3, 6, 9};
    const int widths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        int value = parts[p];
        for (int i = 0; i < widths[p]; ++i) {
            text[ends[p] - i] = QLatin1Char(char('0' + value % 10));
            value /= 10;
        }
    }
    return text;
}

// Text that is not a date comes back unchanged.
QString ShortDateText(const QString& text)
{
    const auto date = ParseDate(text);
    return date ? ShortDate(*date) : text;
}

// Five past two in the afternoon of 7 March 2024 reads 3/7/2024 2:05:00 PM.
QString GeneralDate(const QDateTime& when)
{
    return FormatDate(when, QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
}

namespace {
// "yyyy-mm-dd", as the database holds dates: read without a regular expression.
template <class Text> std::optional<QDate> parseIso(const Text& text)
{
    // The length is tested first, so the indexes that follow are within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const char16_t c = char16_t(text[i]);
            if (c < u'0' || c > u'9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    }
    return makeDate(parts[0], parts[1], parts[2]);
}
} // namespace

// Takes the strict form alone: "2024-3-7" or a space at either end is refused here, though
// ParseDate reads both.
std::optional<QDate> ParseIsoDate(std::string_view text)
{
    return parseIso(text);
}

std::optional<QDate> ParseDate(const QString& input)
{
    if (auto iso = parseIso(std::u16string_view(reinterpret_cast<const char16_t*>(input.utf16()),
                                                size_t(input.size()))))
        return iso;
    const QString text = input.trimmed();
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
    // The \2 demands the same separator twice, so "3/7/24" is read and "3/7-24" is not. The first
    // number is the month; "13/1/2024" is refused, not turned round.
    static const QRegularExpression numeric(
        QStringLiteral(R"(^(\d{1,2})([/.\-])(\d{1,2})(?:\2(\d{1,4}))?$)"));
    // Without a third part the number is the day: "May 24" is 24 May of the current year, not May
    // 2024.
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
        // The patterns after this one start with a digit, so they could not match this text.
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

namespace {
QString format(const QDate& d, const QTime& t, const QString& pattern);
}

// Counts as midnight: an h in the pattern gives 0, or 12 when AM/PM is there too.
QString FormatDate(const QDate& date, const QString& pattern)
{
    // A date alone needs no time zone.
    return format(date, QTime(0, 0), pattern);
}

QString FormatDate(const QDateTime& when, const QString& pattern)
{
    return format(when.date(), when.time(), pattern);
}

namespace {

// Goes through the pattern by runs of one letter, whose length picks the form: for a Thursday, d
// gives the number, ddd Thu and dddd Thursday. There is no way to quote a code letter.
QString format(const QDate& d, const QTime& t, const QString& pattern)
{
    // Looked up in advance because the hour usually stands before the AM/PM that changes it.
    const bool twelveHour = pattern.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    QString out;
    bool afterHour = false;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c)
            ++run;
        // Comes before the letter codes; otherwise the A would be copied and the M read as a
        // month.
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
            // One or two m after an hour are minutes, as in h:mm; mmm and mmmm still name the
            // month.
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
                // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += run == 1 ? QString::number(h) : two(h);
            afterHour = true;
            // Skips the lines after the switch and so keeps afterHour set for a following m.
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
            // Copied from the pattern itself, not from the lowered c, so capitals survive. A
            // separator leaves afterHour alone, so the colon in h:mm does not end it.
            out += pattern.mid(i, run);
            i += run;
            continue;
        }
        // A minute, written m or n, uses up the hour: in h:mm m the last m is the month again.
        // Other codes leave the flag as it is.
        if (c != QLatin1Char('m'))
            afterHour = c == QLatin1Char('n') ? false : afterHour;
        else
            afterHour = false;
        i += run;
    }
    return out;
}

} // namespace

} // namespace platform
