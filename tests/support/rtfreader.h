#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// A small reader of Rich Text Format, enough to check what the reports write: groups, control
// words, \uN with \ucN, \'hh (code page 1252), escapes, a font table; other destinations are
// skipped.
struct RtfFormat {
    QString font;
    double size = 12;
    bool bold = false;
    bool underline = false;

    bool operator==(const RtfFormat&) const = default;
};
// For test output.
char* toString(const RtfFormat& format);

struct RtfRun {
    QString text;
    RtfFormat format;
};

struct RtfParagraph {
    enum Alignment { Left, Right, Centre, Justified };

    QString text;
    Alignment alignment = Left;
    QList<int> tabs;
    int leftIndent = 0;
    int firstIndent = 0;
    // Neighbouring characters of one format make one run.
    QList<RtfRun> runs;
    // The format in force at the paragraph's end, which an empty paragraph's height follows.
    RtfFormat mark;
};

struct RtfDocument {
    QStringList fonts;
    int defaultTab = 720;
    // Every \par ends a paragraph; the text after the last one is the last paragraph.
    QList<RtfParagraph> paragraphs;
};

// Raises std::runtime_error on text that is not RTF (no {\rtf, unbalanced groups).
RtfDocument ReadRtf(const QByteArray& rtf);

} // namespace testsupport
