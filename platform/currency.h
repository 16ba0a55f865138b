#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace platform {

// Fixed-point money: 64-bit count of 1/10000 dollars, as the runtime's Currency.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t units)
    {
        Currency c;
        c.mUnits = units;
        return c;
    }
    // Rounds to the nearest 1/10000, halves away from zero.
    static Currency fromDouble(double value);
    // US money text: optional "$", "," grouping, "-" or parentheses for negatives; none for a
    // text that is no amount or lies beyond the range.
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t units() const { return mUnits; }
    double toDouble() const { return double(mUnits) / Scale; }

    // "$#,##0.00", negatives "($#,##0.00)", rounded to cents half away from zero.
    QString toMoneyText() const;
    // "$0.00": no grouping, "-$5.00" for negatives, rounded to cents half away from zero.
    QString toDollarText() const;
    // Plain number with two decimals ("0.00"), rounded half away from zero, "-" for negatives.
    QString toFixed2() const;
    // Shortest plain text of the value ("12.5", "-3", "0.3125"), as the runtime's Str would.
    QString toPlainText() const;

    // A result beyond the range raises Overflow (6), as the runtime's sums do.
    constexpr Currency operator+(Currency o) const
    {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(mUnits, o.mUnits, &sum))
            raiseOverflow();
        return fromUnits(sum);
    }
    constexpr Currency operator-(Currency o) const
    {
        std::int64_t difference = 0;
        if (__builtin_sub_overflow(mUnits, o.mUnits, &difference))
            raiseOverflow();
        return fromUnits(difference);
    }
    constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    [[noreturn]] static void raiseOverflow();

    std::int64_t mUnits = 0;
};

} // namespace platform
