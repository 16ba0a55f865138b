/*
 * Parses RTF bytes into paragraphs, runs and font names, so that tests can check text and
 * formatting. The main loop walks the input once: braces save and restore the group state,
 * backslashes go to control(), which hands control words to word(), and other characters go to
 * character(). The destination in the group state decides whether a character becomes body text,
 * part of a font name or nothing. The paragraph being built and the pending fallback count sit
 * outside that state, so closing a group doesn't undo them. A Reader serves one input, since its
 * position and document are not reset.
 */
#include "rtfreader.h"

#include <QHash>
#include <cctype>
#include <stdexcept>

namespace testsupport {

namespace {

// Code page 1252: Latin-1 but for 0x80 to 0x9F.
QChar fromCp1252(unsigned char byte)
{
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    // Byte 0x93 takes entry 19 of the table, 0x201C; a byte outside the table's range is its own
    // code point, so 0xE9 stays 0xE9.
    return byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
}

struct CharState {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool underline = false;
};

enum class Destination { Text, FontTable, Skip };

// An opening brace pushes a copy of this, so a nested group inherits everything here and its own
// changes end with it.
struct GroupState {
    CharState chars;
    int unicodeSkip = 1;
    Destination destination = Destination::Text;
};

class Reader {
public:
    explicit Reader(const QByteArray& rtf) : mIn(rtf) {}

    RtfDocument read()
    {
        if (!mIn.startsWith("{\\rtf"))
            throw std::runtime_error("not RTF");
        while (mPos < mIn.size()) {
            const char c = mIn[mPos++];
            if (c == '{') {
                mStack.append(mState);
                mGroupStart = true;
                continue;
            }
            if (c == '}') {
                if (mStack.isEmpty())
                    throw std::runtime_error("unbalanced }");
                // This has to come before the state is restored, because it checks the closing
                // group's destination; a font name without a semicolon is recorded here.
                finishFontName();
                // The outermost group is closing, so the last paragraph gets its mark now; after
                // the restore the state would be back at the defaults.
                if (mStack.size() == 1)
                    mParagraph.mark = format();
                mState = mStack.takeLast();
                mGroupStart = false;
                if (mStack.isEmpty())
                    break;
                continue;
            }
            if (c == '\\') {
                control();
                mGroupStart = false;
                continue;
            }
            mGroupStart = false;
            // Raw line breaks only lay out the source: they are not text and don't use up the
            // fallback count.
            if (c == '\r' || c == '\n')
                continue;
            character(QChar::fromLatin1(c));
        }
        if (!mStack.isEmpty())
            throw std::runtime_error("unbalanced {");
        // Added even when empty, so a body ending in \par yields an empty last paragraph.
        mDoc.paragraphs.append(mParagraph);
        for (RtfParagraph& p : mDoc.paragraphs)
            for (RtfRun& run : p.runs)
                p.text += run.text;
        return mDoc;
    }

private:
    RtfFormat format() const
    {
        // A font number missing from the table gives an empty name. Sizes are stored in half
        // points, so 21 becomes 10.5.
        return {mFonts.value(mState.chars.font), mState.chars.halfPoints / 2.0, mState.chars.bold,
                mState.chars.underline};
    }

    void character(QChar c)
    {
        if (mSkip > 0) {
            --mSkip;
            return;
        }
        switch (mState.destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            if (c == QLatin1Char(';'))
                finishFontName();
            else
                mFontName += c;
            return;
        case Destination::Text:
            break;
        }
        const RtfFormat f = format();
        if (mParagraph.runs.isEmpty() || !(mParagraph.runs.last().format == f))
            mParagraph.runs.append({QString(), f});
        mParagraph.runs.last().text += c;
    }

    void finishFontName()
    {
        // Called at both the semicolon and the closing brace; the empty check keeps the second
        // call from recording the font again.
        if (mState.destination == Destination::FontTable && !mFontName.isEmpty()) {
            mFonts.insert(mFontNumber, mFontName.trimmed());
            mDoc.fonts.append(mFontName.trimmed());
        }
        mFontName.clear();
    }

    void control()
    {
        if (mPos >= mIn.size())
            throw std::runtime_error("lone backslash");
        const char c = mIn[mPos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++mPos;
            switch (c) {
            case '\\':
            case '{':
            case '}':
                character(QChar::fromLatin1(c));
                return;
            case '\'': {
                const QByteArray hex = mIn.mid(mPos, 2);
                mPos += 2;
                bool ok = false;
                const int byte = hex.toInt(&ok, 16);
                if (!ok)
                    throw std::runtime_error("bad \\'hh");
                character(fromCp1252(static_cast<unsigned char>(byte)));
                return;
            }
            case '*':
                // \* marks a group to skip only as the first thing in it; elsewhere in text it has
                // no effect.
                if (mGroupStart || mState.destination == Destination::Skip)
                    mState.destination = Destination::Skip;
                return;
            case '~':
                character(QChar(0xA0));
                return;
            case '\r':
            case '\n':
                // A backslash before a line break acts as \par. With CR LF the LF is left over,
                // and the main loop drops it.
                word("par", false, 0);
                return;
            default:
                return;
            }
        }
        const qsizetype start = mPos;
        while (mPos < mIn.size() && std::isalpha(static_cast<unsigned char>(mIn[mPos])))
            ++mPos;
        const QByteArray name = mIn.mid(start, mPos - start);
        bool hasValue = false;
        int value = 0;
        const qsizetype digits = mPos;
        if (mPos < mIn.size() && (mIn[mPos] == '-' || std::isdigit(uchar(mIn[mPos])))) {
            ++mPos;
            while (mPos < mIn.size() && std::isdigit(static_cast<unsigned char>(mIn[mPos])))
                ++mPos;
            value = mIn.mid(digits, mPos - digits).toInt(&hasValue);
        }
        // One space ends the control word and is not text, so "\b  x" yields " x" with a single
        // space.
        if (mPos < mIn.size() && mIn[mPos] == ' ')
            ++mPos;
        word(name, hasValue, value);
    }

    void word(const QByteArray& name, bool hasValue, int value)
    {
        const bool starting = mGroupStart;
        if (name == "u") {
            // N is a signed 16-bit number: -10179 stands for 55357 (0xD83D), one half of a
            // surrogate pair. The character goes out before mSkip is set, or it would be swallowed
            // as its own fallback.
            character(QChar(char16_t(value < 0 ? value + 65536 : value)));
            mSkip = mState.unicodeSkip;
            return;
        }
        // A whole control word counts as one fallback character.
        if (mSkip > 0) {
            --mSkip;
            return;
        }
        if (name == "fonttbl") {
            mState.destination = Destination::FontTable;
            return;
        }
        if (starting && (name == "colortbl" || name == "stylesheet" || name == "info" ||
                         name == "pict" || name == "header" || name == "footer")) {
            mState.destination = Destination::Skip;
            return;
        }
        // Skipped groups must not reach the branches below: the current paragraph is shared by all
        // groups, so a \pard or \par in a header would change the body.
        if (mState.destination == Destination::Skip)
            return;
        if (name == "f") {
            if (mState.destination == Destination::FontTable)
                mFontNumber = value;
            else
                mState.chars.font = value;
        } else if (name == "deff") {
            mState.chars.font = value;
            mDefaultFont = value;
        } else if (name == "deftab") {
            mDoc.defaultTab = value;
        } else if (name == "uc") {
            mState.unicodeSkip = value;
        } else if (name == "fs") {
            mState.chars.halfPoints = value;
        } else if (name == "b") {
            mState.chars.bold = !hasValue || value != 0;
        } else if (name == "ul") {
            mState.chars.underline = !hasValue || value != 0;
        } else if (name == "ulnone") {
            mState.chars.underline = false;
        } else if (name == "plain") {
            // The members not given fall back to CharState's defaults: 24 half points, neither
            // bold nor underlined.
            mState.chars = CharState{mDefaultFont};
        } else if (name == "pard") {
            mParagraph.alignment = RtfParagraph::Left;
            mParagraph.tabs.clear();
            mParagraph.leftIndent = mParagraph.firstIndent = 0;
        } else if (name == "ql") {
            mParagraph.alignment = RtfParagraph::Left;
        } else if (name == "qr") {
            mParagraph.alignment = RtfParagraph::Right;
        } else if (name == "qc") {
            mParagraph.alignment = RtfParagraph::Centre;
        } else if (name == "qj") {
            mParagraph.alignment = RtfParagraph::Justified;
        } else if (name == "tx") {
            mParagraph.tabs.append(value);
        } else if (name == "li") {
            mParagraph.leftIndent = value;
        } else if (name == "fi") {
            mParagraph.firstIndent = value;
        } else if (name == "tab") {
            character(QLatin1Char('\t'));
        } else if (name == "par") {
            mParagraph.mark = format();
            mDoc.paragraphs.append(mParagraph);
            // A paragraph's properties carry on until \pard.
            RtfParagraph next;
            // Runs and text are left out of the copy, so the new paragraph starts empty.
            next.alignment = mParagraph.alignment;
            next.tabs = mParagraph.tabs;
            next.leftIndent = mParagraph.leftIndent;
            next.firstIndent = mParagraph.firstIndent;
            mParagraph = next;
        }
    }

    // Held by reference, so the bytes must outlive the Reader; ReadRtf uses it only within one
    // expression.
    const QByteArray& mIn;
    qsizetype mPos = 0;
    bool mGroupStart = false;
    int mSkip = 0;
    GroupState mState;
    QList<GroupState> mStack;
    QHash<int, QString> mFonts;
    int mDefaultFont = 0;
    int mFontNumber = 0;
    QString mFontName;
    RtfDocument mDoc;
    RtfParagraph mParagraph;
};

} // namespace

char* toString(const RtfFormat& f)
{
    // The result is a copy made with new[], for example "Arial 10.5 bold"; whoever receives it
    // must release it with delete[].
    return qstrdup(QStringLiteral("%1 %2%3%4")
                       .arg(f.font)
                       .arg(f.size)
                       .arg(f.bold ? QStringLiteral(" bold") : QString(),
                            f.underline ? QStringLiteral(" underline") : QString())
                       .toUtf8()
                       .constData());
}

RtfDocument ReadRtf(const QByteArray& rtf)
{
    return Reader(rtf).read();
}

} // namespace testsupport
