#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <string_view>

namespace platform {

// Dates are month-first and English whatever the user's locale.

// The system's short date form: "M/d/yyyy".
QString ShortDate(const QDate& date);
// Writes the short date form at `out`, which has room for ShortDateMax characters, and returns
// the end of what it wrote: for texts that begin with a date, built in one block.
inline constexpr int ShortDateMax = 32;
char16_t* WriteShortDate(char16_t* out, const QDate& date);
// "yyyy-mm-dd", as the database and the lists write dates.
QString IsoDate(const QDate& date);
// A date as the database keeps it ("yyyy-mm-dd") in the short date form; a text that is no
// date stays as it is.
QString ShortDateText(const QString& text);
// The system's general date form: short date, a space and "h:mm:ss AM/PM".
QString GeneralDate(const QDateTime& when);

// The system's date conversion: month-first numeric dates with "/", "-" or "." (four-digit
// year, two-digit year read in 1930-2029, or no year = this year), ISO "yyyy-mm-dd", and
// dates with English month names ("Mar 4, 2005", "4 March 2005"); years 100 to 9999.
std::optional<QDate> ParseDate(const QString& text);
// Exactly "yyyy-mm-dd" as the database keeps dates, read from its bytes; none for any other
// text. Where it gives a date, ParseDate gives the same.
std::optional<QDate> ParseIsoDate(std::string_view text);
bool IsDate(const QString& text);

// The runtime's zero date, 12/30/1899.
QDate ZeroDate();

// Formats with the runtime's date pattern letters: d dd ddd dddd, m mm mmm mmmm
// (minutes when they follow an hour), yy yyyy, h hh, n nn, s ss, AM/PM.
QString FormatDate(const QDateTime& when, const QString& pattern);
QString FormatDate(const QDate& date, const QString& pattern);

} // namespace platform
