// Times the rebate reports at scale, as the switchboard runs them on the rebates selected in its
// All list: PrintToPrinter against the same lines drawn one per paragraph by
// QPainter::drawText, and the report for the word processor, to its hand-over to the desktop,
// against the same plain text set into a QTextDocument and written as UTF-8.
#include "benchprogram.h"
#include "core/formnames.h"
#include "mainwindow/frmSwitchboard.h"
#include "platform/commondialog.h"
#include "platform/dao/recordset.h"
#include "platform/listview.h"
#include "platform/printer.h"
#include "platform/richtextbox.h"
#include "platform/runtime.h"
#include "platform/shell.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"
#include "rebategen.h"
#include "reports/recordwriter.h"
#include "support/fixtures.h"
#include "timing.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTextDocument>
#include <cstdio>
#include <vector>

namespace {

using benchtiming::median;

// A figure of the process's status in MB: VmRSS the resident set, VmHWM its high-water mark,
// which writing 5 to clear_refs starts afresh.
double statusMB(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The selected rebates appended one after the other, as both record reports do: the baselines'
// document.
void appendRecords(platform::RichTextBox& RTF1, const QStringList& keys)
{
    platform::SetMousePointer(platform::MousePointer::Hourglass);
    platform::StatusLine::Set(QStringLiteral("Preparing report..."));
    for (const QString& key : keys) {
        const auto rs = reports::OpenRebateRecord(key);
        if (rs->Eof())
            continue;
        rs->MoveFirst();
        if (!reports::AddRecordToRTF1(RTF1, *rs))
            std::abort();
        rs->Close();
        RTF1.SetSelStart(RTF1.Length());
    }
}

struct Paragraph {
    QString text;
    QFont font;
};

// The document's paragraphs with the font each starts in, for the baseline.
std::vector<Paragraph> paragraphsOf(platform::RichTextBox& RTF1)
{
    std::vector<Paragraph> out;
    int start = 0;
    for (const QString& text : RTF1.Text().split(QStringLiteral("\r\n"))) {
        RTF1.SetSelStart(start);
        RTF1.SetSelLength(text.isEmpty() ? 0 : 1);
        QFont font(RTF1.SelFontName());
        font.setPointSizeF(RTF1.SelFontSize());
        font.setBold(RTF1.SelBold());
        font.setUnderline(RTF1.SelUnderline());
        out.push_back({text, font});
        start += int(text.size()) + 2;
    }
    return out;
}

// The floor of printing: every paragraph as one line of QPainter::drawText, pages of Letter with
// one-inch margins, at the printer's resolution.
void drawLines(const std::vector<Paragraph>& paragraphs, const QString& pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setFullPage(true);
    QPainter painter(&printer);
    const double inch = printer.resolution();
    const double bottom = 10 * inch;
    double y = inch;
    for (const Paragraph& p : paragraphs) {
        const QFont font(p.font, &printer);
        const QFontMetricsF metrics(font, &printer);
        if (y + metrics.lineSpacing() > bottom) {
            printer.newPage();
            y = inch;
        }
        painter.setFont(font);
        painter.drawText(QPointF(inch, y + metrics.ascent()), p.text);
        y += metrics.lineSpacing();
    }
}

int countLines(const QString& pdf, const QString& line)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    run.waitForFinished(-1);
    int n = 0;
    for (const QByteArray& l : run.readAllStandardOutput().split('\n'))
        if (QString::fromUtf8(l).trimmed() == line)
            ++n;
    return n;
}

int pagesOf(const QString& pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdfinfo"), {pdf});
    run.waitForFinished(-1);
    for (const QByteArray& l : run.readAllStandardOutput().split('\n'))
        if (l.startsWith("Pages:"))
            return l.mid(6).trimmed().toInt();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    benchprogram::Session session(argc, argv);
    std::vector<int> sizes{1000, 10000};
    if (argc > 1)
        sizes = {session.rows()};
    int most = 0;
    for (int n : sizes)
        most = std::max(most, n);

    // A seventh of the generated rebates are deleted and not listed.
    const QString database = benchgen::MakeProgramDatabase(session.path(), most + most / 6 + 100);
    testsupport::OpenDatabase opened(database);
    platform::Shell::StartRecording();
    platform::PrinterDialogScript::start();
    auto* board = benchprogram::ShowSwitchboard();
    board->ui.tbsSwitch->Item(QStringLiteral("All"))->SetSelected(true);
    platform::ListView* all = board->ui.lvAll;
    platform::Printer& printer = platform::Printer::Instance();
    platform::RichTextBox RTF1;

    for (const int n : sizes) {
        // The first n rebates of the list selected.
        all->ClearSelection();
        QStringList keys;
        for (int i = 1; i <= n; ++i) {
            platform::ListItem* item = all->ListItems().Item(i);
            item->SetSelected(true);
            keys << item->SubItems(3);
        }
        QCoreApplication::processEvents();
        const QString jobs = session.filePath(QStringLiteral("jobs-%1").arg(n));
        QDir().mkpath(jobs);

        // Medians of three runs; a single run at the large size, where one takes seconds.
        const int runs = n > 1000 ? 1 : 3;

        // Printing: one copy to the PDF backend, a fresh job each run.
        const double before = statusMB("VmRSS");
        resetPeak();
        const double printing = median(
            runs, [&](int) { board->PrintToPrinter(); },
            [&](int) { printer.SetTestBackend(jobs); });
        const double peak = statusMB("VmHWM");
        const QString job = QDir(jobs).filePath(QStringLiteral("job-1.pdf"));
        const int printed = countLines(job, QStringLiteral("Rebate Contact Info"));

        // The baselines' lines and plain text, made from the same document and not timed.
        appendRecords(RTF1, keys);
        const std::vector<Paragraph> paragraphs = paragraphsOf(RTF1);
        const QString plain = RTF1.Text();
        reports::EmptyRTF1(RTF1);

        const double drawing = median(runs, [&](int) {
            drawLines(paragraphs, QDir(jobs).filePath(QStringLiteral("baseline.pdf")));
        });

        // The report for the word processor, to its hand-over to the desktop.
        const double exporting = median(runs, [&](int) { board->ui.mnuPrintPreview->trigger(); });
        const QString report = platform::Shell::Recorded().last();

        const double plainWrite = median(runs, [&](int) {
            QTextDocument doc;
            doc.setPlainText(plain);
            QFile out(session.filePath(QStringLiteral("tmp/plain-%1.txt").arg(n)));
            out.open(QIODevice::WriteOnly);
            out.write(doc.toPlainText().toUtf8());
        });

        std::printf("%d selected rebates (median of %d)\n", n, runs);
        std::printf("  %-40s %10.0f ms   %5.2fx   (goal within 5x)\n", "PrintToPrinter", printing,
                    printing / drawing);
        std::printf("  %-40s %10.0f ms\n", "  lines by QPainter::drawText", drawing);
        std::printf("  %-40s %10d of %d   in %d pages\n", "  records in the PDF", printed, n,
                    pagesOf(job));
        std::printf("  %-40s %10.0f MB peak, %.0f MB above the %.0f MB before\n",
                    "  memory while printing", peak, peak - before, before);
        std::printf("  %-40s %10.0f ms   %5.2fx   (goal within 6x)\n",
                    "PrintPreviewSelected to the hand-over", exporting, exporting / plainWrite);
        std::printf("  %-40s %10.0f ms\n", "  setPlainText and UTF-8 write", plainWrite);
        std::printf("  %-40s %10.1f MB of RTF\n", "  report size",
                    double(QFileInfo(report).size()) / 1e6);
        std::fflush(stdout);
    }
    printer.ClearTestBackend();
    platform::PrinterDialogScript::stop();
    platform::Shell::StopRecording();
    testsupport::UnloadAllForms();
    return 0;
}
