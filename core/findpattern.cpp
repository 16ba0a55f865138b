#include "core/findpattern.h"

namespace {

bool hasPatternCharacters(const QString& text)
{
    for (const QChar c : text)
        if (c == u'?' || c == u'*' || c == u'#' || c == u'[')
            return true;
    return false;
}

} // namespace

FindPattern::FindPattern(const QString& searchText)
{
    mPlain = !hasPatternCharacters(searchText);
    if (mPlain)
        mPlainMatcher = QStringMatcher(searchText, Qt::CaseInsensitive);
    else
        parse(searchText.toLower());
}

void FindPattern::parse(const QString& lower)
{
    const auto add = [this](Token token) {
        // A run of stars is one star.
        if (token.kind == Token::Star && !mTokens.empty() && mTokens.back().kind == Token::Star)
            return;
        mTokens.push_back(std::move(token));
    };
    // The search text may stand anywhere.
    add(Token(Token::Star));
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const QChar c = lower.at(i);
        if (c == u'?') {
            add(Token(Token::AnyOne));
        } else if (c == u'*') {
            add(Token(Token::Star));
        } else if (c == u'#') {
            add(Token(Token::Digit));
        } else if (c == u'[') {
            const qsizetype close = lower.indexOf(u']', i + 1);
            Token list(Token::List);
            qsizetype j = i + 1;
            if (j < close && lower.at(j) == u'!') {
                list.negated = true;
                ++j;
            }
            bool backwards = false;
            for (; j < close; ++j) {
                const char16_t first = lower.at(j).unicode();
                char16_t last = first;
                if (j + 2 < close && lower.at(j + 1) == u'-') {
                    last = lower.at(j + 2).unicode();
                    j += 2;
                }
                backwards = backwards || last < first;
                list.ranges.emplace_back(first, last);
            }
            if (close < 0 || backwards) {
                add(Token(Token::Literal, c));
                continue;
            }
            // An empty list stands for no character at all; "[!]" for any one.
            if (!list.ranges.empty() || list.negated)
                add(std::move(list));
            i = close;
        } else {
            add(Token(Token::Literal, c));
        }
    }
    add(Token(Token::Star));
}

bool FindPattern::Token::matchesOne(QChar c) const
{
    switch (kind) {
    case Literal:
        return c == ch;
    case AnyOne:
        return true;
    case Digit:
        return c >= u'0' && c <= u'9';
    case List: {
        const char16_t u = c.unicode();
        bool in = false;
        for (const auto& [first, last] : ranges)
            in = in || (u >= first && u <= last);
        return in != negated;
    }
    case Star:
        break;
    }
    return false;
}

bool FindPattern::matches(const QString& text) const
{
    if (mPlain)
        return mPlainMatcher.indexIn(text) >= 0;
    return matchTokens(text);
}

// Every token but a star takes exactly one character, so going back to the last star is enough:
// the walk takes at most text length times pattern length steps, never exponentially many.
bool FindPattern::matchTokens(const QString& text) const
{
    // The pattern opens and closes with a star.
    const qsizetype finalStar = qsizetype(mTokens.size()) - 1;
    qsizetype t = 0;
    qsizetype s = 0;
    qsizetype starToken = -1;
    qsizetype starText = 0;
    for (;;) {
        if (t == finalStar)
            return true; // all before the closing star matched: the rest of the text is its run
        const Token& token = mTokens[size_t(t)];
        if (token.kind == Token::Star) {
            starToken = t++;
            starText = s;
            continue;
        }
        if (s < text.size() && token.matchesOne(text.at(s).toLower())) {
            ++t;
            ++s;
            continue;
        }
        if (starToken < 0 || starText >= text.size())
            return false;
        t = starToken + 1;
        s = ++starText;
    }
}
