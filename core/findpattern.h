#pragma once

#include <QString>
#include <QStringMatcher>
#include <vector>

// The find dialog's rule for an item's text: the search text may stand anywhere in it, letter
// case aside. In the search text "?" is any one character, "*" any run of characters, "#" any
// one digit and "[...]" any one character of a list (ranges written "a-z"; with "!" first, any one
// character not in it); every other character stands for itself, and so does a "[" whose list
// is not closed or holds a backwards range.
class FindPattern {
public:
    explicit FindPattern(const QString& searchText);

    bool matches(const QString& text) const;

private:
    // One character of the pattern; a star is a run of any length.
    struct Token {
        enum Kind { Literal, AnyOne, Digit, List, Star };
        explicit Token(Kind k, QChar c = {}) : kind(k), ch(c) {}
        Kind kind;
        QChar ch;
        bool negated = false;
        // Of a list: pairs of the first and last character of each range.
        std::vector<std::pair<char16_t, char16_t>> ranges;
        bool matchesOne(QChar c) const;
    };

    void parse(const QString& lower);
    bool matchTokens(const QString& text) const;

    // Without pattern characters the rule is a plain search for the text.
    bool mPlain = true;
    QStringMatcher mPlainMatcher;
    std::vector<Token> mTokens;
};
