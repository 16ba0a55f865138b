#pragma once

#include <QString>
#include <functional>
#include <optional>

// The rules a rebate record must keep before it is saved, over the texts of the record form's
// boxes. Needs no widgets.
namespace recordrules {

struct Rule {
    int number;
    int box; // the txtFields index the rule names, which gets the focus
    QString text;
    QString title;
    QString tab; // the key of the tab that holds the box
};

// The first of the twelve rules, in their order, that the texts break; none when all pass.
// `text` gives the text of a box by its index. A box is empty only when its text is; a text of
// blanks is filled. Raises TypeMismatch where a rule reads a date or an amount from a text that
// is none.
std::optional<Rule> FirstBrokenRule(const std::function<QString(int box)>& text);

} // namespace recordrules
