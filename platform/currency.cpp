/*
 * Converts money between text, double and a count of 1/10000 dollars. parse works on the digits as
 * integers and never goes through a double, so 0.1 becomes exactly 1000 units. The money texts
 * round to cents in one shared helper and put the sign on afterwards; toPlainText keeps all four
 * decimals.
 */
#include "currency.h"

#include "errors.h"

#include <QRegularExpression>
#include <cmath>

namespace platform {

namespace {

// Whole cents of a value in 1/10000 units, halves away from zero.
std::int64_t roundedCents(std::int64_t units)
{
    // Division first, so that the largest amounts do not overflow on the way.
    const std::int64_t cents = units / 100;
    const std::int64_t rest = units % 100;
    // Division truncates towards zero, so rest has the sign of units: -12350 gives -123 and -50,
    // hence -124.
    return rest >= 50 ? cents + 1 : rest <= -50 ? cents - 1 : cents;
}

QString groupThousands(std::int64_t whole)
{
    QString digits = QString::number(whole);
    // Works from the right, so the positions still to come do not shift: 1234567, 1234,567,
    // 1,234,567. A minus sign would be counted as a digit, so callers pass a magnitude.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

} // namespace

void Currency::raiseOverflow()
{
    Raise(errors::Overflow);
}

Currency Currency::fromDouble(double value)
{
    return fromUnits(static_cast<std::int64_t>(std::llround(value * Scale)));
}

std::optional<Currency> Currency::parse(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\()?\s*([-+])?\s*(\$)?\s*([-+])?\s*((?:\d{1,3}(?:,\d{3})+|\d*)(?:\.\d*)?)\s*(\))?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool parens = !m.captured(1).isEmpty();
    // Parentheses count only as a pair; "(5" is no amount.
    if (parens != !m.captured(6).isEmpty())
        return std::nullopt;
    if (!m.captured(2).isEmpty() && !m.captured(4).isEmpty())
        return std::nullopt;
    QString number = m.captured(5);
    number.remove(QLatin1Char(','));
    // The pattern also matches with no digits at all, as in "$".
    if (number.isEmpty() || number == QLatin1String("."))
        return std::nullopt;
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? number : number.left(dot);
    QString frac = dot < 0 ? QString() : number.mid(dot + 1);
    // Fifteen digits fit toLongLong, but times Scale they may still overflow, hence the checked
    // arithmetic below.
    if (whole.size() > 15)
        return std::nullopt;
    std::int64_t units = 0;
    // Digits past the fourth decimal round the last unit, halves away from zero.
    const QString kept = frac.left(4).leftJustified(4, QLatin1Char('0'));
    // 1.23455 keeps 2345 and adds 1, giving 12346 units; 0.99995 carries over to 10000.
    const int roundUp = frac.size() > 4 && frac.at(4) >= QLatin1Char('5') ? 1 : 0;
    if (__builtin_mul_overflow(whole.isEmpty() ? 0 : whole.toLongLong(), Scale, &units) ||
        __builtin_add_overflow(units, kept.toLongLong() + roundUp, &units))
        return std::nullopt;
    // "(-5)" is negative once, not turned back to positive.
    const bool negative =
        parens || m.captured(2) == QLatin1String("-") || m.captured(4) == QLatin1String("-");
    return fromUnits(negative ? -units : units);
}

QString Currency::toMoneyText() const
{
    const std::int64_t cents = roundedCents(mUnits);
    const std::int64_t mag = cents < 0 ? -cents : cents;
    const QString body = QStringLiteral("$%1.%2")
                             .arg(groupThousands(mag / 100))
                             .arg(mag % 100, 2, 10, QLatin1Char('0'));
    // Tested on the rounded cents, so -49 units reads "$0.00" without parentheses.
    return cents < 0 ? QStringLiteral("(%1)").arg(body) : body;
}

QString Currency::toFixed2() const
{
    const std::int64_t cents = roundedCents(mUnits);
    const std::int64_t mag = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(mag / 100)
        .arg(mag % 100, 2, 10, QLatin1Char('0'));
}

QString Currency::toDollarText() const
{
    const QString number = toFixed2();
    return number.startsWith(QLatin1Char('-')) ? QLatin1String("-$") + number.mid(1)
                                               : QLatin1Char('$') + number;
}

QString Currency::toPlainText() const
{
    const std::int64_t mag = mUnits < 0 ? -mUnits : mUnits;
    QString text = QString::number(mag / Scale);
    if (const std::int64_t frac = mag % Scale) {
        // Padded before trimming: 500 units is "0500", then "05", so the text reads 0.05.
        QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return mUnits < 0 ? QLatin1Char('-') + text : text;
}

} // namespace platform
