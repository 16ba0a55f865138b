/*
 * Runs pdftotext on a PDF and turns its markup into words with page numbers and boxes, for tests
 * to search and compare. ReadPdf fills the word list in the order the tool prints it; text and
 * find keep that order, while wordLines sorts by position and lines builds on its result. Page 0
 * stands for all pages in these lookups.
 */
#include "pdfwords.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace testsupport {

namespace {
QString unescape(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand comes last: "&amp;lt;" must end as the literal "&lt;", and decoding "&amp;"
    // first would turn it into "<".
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
}
} // namespace

QString PdfText::text(int page) const
{
    QStringList all;
    for (const PdfWord& w : words)
        if (page == 0 || w.page == page)
            all << w.text;
    return all.join(QLatin1Char(' '));
}

QList<QList<PdfWord>> PdfText::wordLines(int page) const
{
    QList<PdfWord> chosen;
    for (const PdfWord& w : words)
        if (page == 0 || w.page == page)
            chosen << w;
    std::stable_sort(chosen.begin(), chosen.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.page != b.page ? a.page < b.page : a.yMin < b.yMin;
    });
    QList<QList<PdfWord>> out;
    for (const PdfWord& w : chosen) {
        const PdfWord* first = out.isEmpty() ? nullptr : &out.last().first();
        // Tops are compared with the line's first word, not the previous one, so a line can't
        // creep downwards: tops 100, 100.8 and 101.5 give two lines, since 101.5 is 1.5 away from
        // 100.
        if (first && first->page == w.page && std::abs(first->yMin - w.yMin) <= 1)
            out.last() << w;
        else
            out << QList<PdfWord>{w};
    }
    for (QList<PdfWord>& line : out)
        std::stable_sort(line.begin(), line.end(),
                         [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return out;
}

QStringList PdfText::lines(int page) const
{
    QStringList out;
    for (const QList<PdfWord>& line : wordLines(page)) {
        QStringList texts;
        for (const PdfWord& w : line)
            texts << w.text;
        out << texts.join(QLatin1Char(' '));
    }
    return out;
}

PdfWord PdfText::find(const QString& text, int page) const
{
    for (const PdfWord& w : words)
        if (w.text == text && (page == 0 || w.page == page))
            return w;
    return {};
}

PdfText ReadPdf(const QString& path)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // The wait lasts at most a minute and also returns false when the program can't be started, so
    // a missing pdftotext ends up here too.
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0)
        throw std::runtime_error("pdftotext failed");
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" )re"
                       R"re(yMax="([\d.]+)">([^<]*)</word>)re"));
    PdfText pdf;
    // Matches come in document order, so the number of page tags seen so far is the page of each
    // word that follows.
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++pdf.pages;
            continue;
        }
        pdf.words << PdfWord{pdf.pages,
                             m.captured(1).toDouble(),
                             m.captured(2).toDouble(),
                             m.captured(3).toDouble(),
                             m.captured(4).toDouble(),
                             unescape(m.captured(5))};
    }
    return pdf;
}

} // namespace testsupport
