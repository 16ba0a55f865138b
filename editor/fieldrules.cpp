/*
 * Decides what a typed key means in a box and turns a box's text into its checked, proposed or
 * clickable form. RuleOf only names the action for a key; carrying it out is left to the caller.
 * The text functions give no value for input they can't read, so the caller can tell a refusal
 * from a result. They work on their arguments alone, and calls may come in any order.
 */
#include "editor/fieldrules.h"

#include "platform/currency.h"
#include "platform/dates.h"

#include <QRegularExpression>
#include <cstdint>

namespace fieldrules {

namespace {

constexpr int Esc = 27;
constexpr int Backspace = 8;

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

KeyRule RuleOf(rebatefields::Kind kind, int keyAscii)
{
    using rebatefields::Kind;
    // Tested before the kind, so Esc means undo in every box.
    if (keyAscii == Esc)
        return KeyRule::Undo;
    switch (kind) {
    case Kind::Date:
        if (isDigit(keyAscii) || keyAscii == '/' || keyAscii == Backspace)
            return KeyRule::Pass;
        switch (keyAscii) {
        case 't':
        case 'T':
        case 'y':
        case 'Y':
        case '+':
        case '=':
        case '-':
        case '_':
            return KeyRule::DateKey;
        case 'w':
        case 'W':
            return KeyRule::WeekConverter;
        case 'c':
        case 'C':
            return KeyRule::Calendar;
        default:
            return KeyRule::Drop;
        }
    case Kind::Money:
        if (isDigit(keyAscii) || keyAscii == '.' || keyAscii == '$' || keyAscii == Backspace)
            return KeyRule::Pass;
        return keyAscii == 'c' || keyAscii == 'C' ? KeyRule::Calculator : KeyRule::Drop;
    case Kind::Phone: {
        // The plain letters are taken out first, so the range test below sees only digits, signs
        // and letters beyond ASCII.
        if (isLetter(keyAscii))
            return KeyRule::PhoneDigit;
        // A Western accented letter has no keypad digit.
        const char16_t lower = QChar(keyAscii).toLower().unicode();
        // É (201) becomes é (233) and is dropped; digits, punctuation and control keys such as
        // Backspace lie below 224 and pass.
        return lower >= 224 && lower <= 255 ? KeyRule::Drop : KeyRule::Pass;
    }
    case Kind::Other:
        break;
    }
    return KeyRule::Pass;
}

bool InDateRange(const QDate& date)
{
    return date.isValid() && date.year() >= 100 && date.year() <= 9999;
}

std::optional<int> WeeksToDays(const QString& answer)
{
    // Both digit groups may be empty in the pattern, so the test after the match turns away an
    // empty text, a lone sign and a lone point, while "5." and ".5" count as numbers.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?)(\d*)(?:\.(\d*))?\s*$)"));
    const auto m = number.match(answer);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const QString whole = m.captured(2);
    QString fraction = m.captured(3);
    // Past 4681 weeks the days leave the range, whatever the fraction.
    if (whole.size() > 5)
        return std::nullopt;
    // Twelve decimals decide the rounding; any further digit only tells a tie from above it.
    const bool beyond = fraction.mid(12).contains(QRegularExpression(QStringLiteral("[1-9]")));
    fraction = fraction.left(12).leftJustified(12, QLatin1Char('0'));
    constexpr std::int64_t Scale = 1000000000000; // 10^12
    // Whole numbers keep the tie test exact, which binary fractions could not. With at most five
    // digits before the point, weeks times 7 stays below 7 * 10^17, well inside 64 bits.
    const std::int64_t weeks = whole.toLongLong() * Scale + fraction.toLongLong();
    const std::int64_t scaled = weeks * 7; // days times 10^12
    std::int64_t days = scaled / Scale;
    const std::int64_t rest = scaled % Scale;
    const std::int64_t half = Scale / 2;
    // A half goes to the even day: 0.5 weeks are 3.5 days and give 4, 1.5 weeks are 10.5 days and
    // give 10. With a thirteenth decimal, 1.5000000000001 is above the tie and gives 11.
    if (rest > half || (rest == half && (beyond || days % 2 != 0)))
        ++days;
    // The sign is applied after rounding, so negative answers mirror positive ones: "-0.5" gives
    // -4.
    const std::int64_t signedDays = m.captured(1) == QLatin1String("-") ? -days : days;
    // 4681 weeks are exactly 32767 days, the largest count accepted.
    if (signedDays < -32767 || signedDays > 32767)
        return std::nullopt;
    return int(signedDays);
}

std::optional<QString> CheckedDateText(const QString& text)
{
    const auto date = platform::ParseDate(text);
    if (!date)
        return std::nullopt;
    return date->toString(QStringLiteral("MM/dd/yyyy"));
}

std::optional<QString> CheckedMoneyText(const QString& text)
{
    const auto amount = platform::Currency::parse(text);
    if (!amount)
        return std::nullopt;
    return amount->toDollarText();
}

std::optional<QString> ProposedDateDue(const QString& dateSent)
{
    const auto sent = platform::ParseDate(dateSent);
    if (!sent)
        return std::nullopt;
    // Eight weeks: 1/1/2005 gives 2/26/2005. A date sent late in 9999 runs past the range and gets
    // no proposal.
    const QDate due = sent->addDays(56);
    if (!InDateRange(due))
        return std::nullopt;
    return platform::ShortDate(due);
}

QString LinkTarget(bool email, const QString& text)
{
    if (email)
        return text.contains(QLatin1String("mailto:"), Qt::CaseInsensitive)
                   ? text
                   : QStringLiteral("mailto:") + text;
    if (text.contains(QLatin1String("http://"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return text;
    return QStringLiteral("http://") + text;
}

} // namespace fieldrules
