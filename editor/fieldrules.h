#pragma once

#include "editor/rebatefieldtable.h"

#include <QDate>
#include <QString>
#include <optional>

// The record form's rules for one box without a window: which keys a kind of box takes, the
// week converter's answer, and how a box's check rewrites its text. Needs no widgets.
namespace fieldrules {

// What a typed character does in a box of a kind.
enum class KeyRule {
    Pass,          // the box takes it
    Drop,          // the box never sees it
    Undo,          // Esc: dropped, the box's last edit undone
    DateKey,       // t, y, +, = , -, _: a date from the key
    WeekConverter, // w in a date box
    Calendar,      // c in a date box
    Calculator,    // c in a money box
    PhoneDigit,    // a letter in the phone box: its keypad digit (an accented one is dropped)
};
KeyRule RuleOf(rebatefields::Kind kind, int keyAscii);

// The dates a box may hold: years 100 to 9999.
bool InDateRange(const QDate& date);

// The week converter's answer as days: a decimal number (a sign, digits and one "."; blanks
// around it) times 7, rounded to the even neighbour on a half; none for a text that is no such
// number or whose days pass 32767 either way.
std::optional<int> WeeksToDays(const QString& answer);

// A date box's text after its check: "MM/dd/yyyy"; none for a text that is no date.
std::optional<QString> CheckedDateText(const QString& text);
// A money box's text after its check: "$0.00" without grouping, "-$5.00" for a negative
// amount; none for a text that is no amount.
std::optional<QString> CheckedMoneyText(const QString& text);
// The due date proposed for a date sent: 56 days later, in the short date form; none when the
// text is no date or the day would pass 12/31/9999.
std::optional<QString> ProposedDateDue(const QString& dateSent);

// What a click on a link box opens: for the e-mail box its text when it holds "mailto:"
// anywhere, else "mailto:" and the text; for the web site its text when it holds "http://" or
// begins with "https://", else "http://" and the text (letter case aside).
QString LinkTarget(bool email, const QString& text);

} // namespace fieldrules
