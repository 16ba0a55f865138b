#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// The words of a PDF with their boxes, as pdftotext -bbox gives them; points from the page's
// top-left corner.
struct PdfWord {
    int page = 0; // from 1
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    QString text;
};

struct PdfText {
    int pages = 0;
    QList<PdfWord> words;

    // The words of one page, or of all pages, joined by spaces.
    QString text(int page = 0) const;
    // The lines of the PDF: words of one page whose tops lie within a point, left to right.
    QList<QList<PdfWord>> wordLines(int page = 0) const;
    // The same lines as texts, their words joined by spaces.
    QStringList lines(int page = 0) const;
    // The first word that equals `text` (on any page, or the given one); a word of page 0 when
    // there is none.
    PdfWord find(const QString& text, int page = 0) const;
};

// Raises std::runtime_error when pdftotext fails.
PdfText ReadPdf(const QString& path);

} // namespace testsupport
