/*
 * Checks the two forms of the statistics report: PrintPreviewStats, which builds it in a box and
 * opens it as an RTF file, and PrintStats, which prints it as one job per copy. Both take their
 * figures from a fake statistics page and their date from a fixed clock. The shell recording leads
 * to the RTF file, and the printer's test backend leaves numbered PDF files in the scratch
 * directory, so both forms can be read back and compared with the same figureLines. Printer and
 * shell are shared state, set up before each test and released after it.
 */
#include "platform/commondialog.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/runtime.h"
#include "platform/shell.h"
#include "reports/printedstatistics.h"
#include "reports/statisticsreport.h"
#include "reportsfixture.h"
#include "support/pdfwords.h"
#include "support/rtfreader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>

using namespace reportstest;
using Answer = platform::PrinterDialogScript::Answer;
using platform::Printer;
using platform::RichTextBox;
using testsupport::RtfParagraph;

namespace {

// Afternoon and single-digit values on purpose: 15:07:09 on March 4 must come out as 3/4/2026
// 3:07:09 PM, with no zero before the month, day or hour.
const QDateTime Now(QDate(2026, 3, 4), QTime(15, 7, 9));
const QString ReportTitle = QStringLiteral("Pennivox Statistics as of 3/4/2026 3:07:09 PM");

// The figure lines with their tab counts, as both reports write them.
QStringList figureLines(const QStringList& figures)
{
    // value() gives an empty string for an index the list lacks, so a short list leads to a failed
    // comparison and not to a crash.
    const auto f = [&figures](int i) { return figures.value(i); };
    return {
        "Total spent on products: \t\t" + f(0),
        "Total cost of postage: \t\t\t" + f(2),
        "Total cost of followup postage: \t\t" + f(3),
        "Total Expenditures \t\t\t" + f(12),
        "Total value of rebates received: \t\t" + f(4),
        "Total rebates outstanding: \t\t" + f(11),
        "Total Rebates \t\t\t\t" + f(13),
        "Total savings from coupons: \t\t" + f(1),
        "Total savings from all: \t\t\t" + f(14),
        "Number of products purchased: \t\t" + f(5),
        "Number of rebate payments received: \t" + f(6),
        "Number of rebates pending: \t\t" + f(7),
        "Number of followups sent: \t\t" + f(8),
        "Number of rejections: \t\t\t" + f(9),
        "Total value of rebates rejected: \t\t" + f(10),
    };
}

} // namespace

class TestStatisticsReports : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScratchTempDir> tmp;
    std::unique_ptr<testsupport::FixedClock> clock;
    // Stands in for the statistics page. A test sets its figures, counts how often it was shown,
    // or makes showing it fail through onShow.
    FakeStatistics page;
    // Not renewed in init, so a report has to cope with whatever the box holds from before.
    RichTextBox box;
    // The one printer of the process, which is why cleanup has to take the test backend away
    // again.
    Printer& printer = Printer::Instance();
    platform::CommonDialog dialog;

    QString job(int n) const { return tmp->filePath(QStringLiteral("job-%1.pdf").arg(n)); }
    QStringList jobFiles() const
    {
        // Sorting by name equals the order of printing as long as the job numbers have one digit.
        return QDir(tmp->path()).entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name);
    }

    // The statistics report as its file holds it.
    testsupport::RtfDocument wordProcessorReport()
    {
        const QStringList opened = platform::Shell::Recorded();
        // Anything but exactly one opened file gives an empty document, so the checks on its
        // paragraphs fail instead of reading the wrong report.
        if (opened.size() != 1)
            return {};
        return testsupport::ReadRtf(testsupport::FileContent(opened[0]));
    }

private slots:
    void init()
    {
        tmp = std::make_unique<testsupport::ScratchTempDir>();
        clock = std::make_unique<testsupport::FixedClock>(Now);
        platform::Shell::StartRecording();
        platform::PrinterDialogScript::start();
        // The backend writes its PDF files into the scratch directory, which therefore has to
        // exist by now.
        printer.SetTestBackend(tmp->path());
        // Tests overwrite figures and onShow, so each starts from a new page with the standard
        // figures.
        page = FakeStatistics();
        page.setFigures(OneRebateFigures);
    }
    void cleanup()
    {
        // The backend goes before the directory it writes to.
        printer.ClearTestBackend();
        platform::PrinterDialogScript::stop();
        platform::Shell::StopRecording();
        clock.reset();
        tmp.reset();
    }

    // ---- the statistics in the word processor

    void theReportsParagraphs()
    {
        // Whatever an earlier report left goes first.
        box.SetSelAlignment(RichTextBox::rtfCenter);
        box.SetSelText(QStringLiteral("left over"));
        StatusTrail status;
        reports::PrintPreviewStats(box, page);
        QCOMPARE(page.shown, 1);
        QCOMPARE(status.texts, (QStringList{"Preparing export...", "Ready..."}));
        // The box is only a workplace: its content has gone to the file and it is left empty.
        QCOMPARE(box.Length(), 0);

        const auto doc = wordProcessorReport();
        // Title, two blanks and the first heading make 4; 4 lines and a blank, 9; heading, 5 lines
        // and a blank, 16; heading, 6 lines and two blanks, 25; the closing lines bring it to 29.
        QCOMPARE(doc.paragraphs.size(), 29);
        QStringList texts;
        for (const RtfParagraph& p : doc.paragraphs)
            texts << p.text;
        const QStringList lines = figureLines(OneRebateFigures);
        QStringList expected{ReportTitle, QString(), QString(), "Expenditures"};
        expected << lines.mid(0, 4) << QString() << "Savings" << lines.mid(4, 5) << QString()
                 << "Other" << lines.mid(9, 6) << QString() << QString() << "Congratulations!"
                 << "You've purchased $100.00 worth of"
                 << "products, and you only had to spend $80.37"
                 << "of your hard earned money!";
        QCOMPARE(texts, expected);

        const testsupport::RtfFormat title{QStringLiteral("Arial"), 12, true, false};
        const testsupport::RtfFormat heading{QStringLiteral("Arial"), 10, true, true};
        const testsupport::RtfFormat plain{QStringLiteral("Arial"), 10, false, false};
        for (int i = 0; i < 29; ++i) {
            const RtfParagraph& p = doc.paragraphs[i];
            // Counted from 1 here: the headings are paragraphs 4, 10 and 17. Centring starts with
            // the two blanks at 24 and 25, and the title's font returns with "Congratulations!" at
            // 26.
            const int n = i + 1;
            QCOMPARE(p.alignment, n >= 24 ? RtfParagraph::Centre : RtfParagraph::Left);
            QVERIFY(p.tabs.isEmpty());
            QCOMPARE(p.leftIndent, 0);
            const testsupport::RtfFormat f = n <= 3 || n >= 26              ? title
                                             : n == 4 || n == 10 || n == 17 ? heading
                                                                            : plain;
            // Blank paragraphs have no runs, so only their alignment, tabs and indent are checked.
            if (!p.runs.isEmpty()) {
                QCOMPARE(p.runs.size(), 1);
                QCOMPARE(p.runs[0].format, f);
            }
        }
        // The paragraphs set no tab stops of their own, so the tab counts in figureLines work with
        // this default of 720 twips, half an inch.
        QCOMPARE(doc.defaultTab, 720);
    }

    void savingsAboveSpending()
    {
        // Figure 12 is the total spent and figure 14 the total saved. 10.00 - 25.50 = -15.50, and
        // the negative amount is written in parentheses, without a minus sign.
        page.figures[12] = QStringLiteral("$10.00");
        page.figures[14] = QStringLiteral("$25.50");
        reports::PrintPreviewStats(box, page);
        const auto doc = wordProcessorReport();
        QCOMPARE(doc.paragraphs.value(25).text, QStringLiteral("Congratulations!"));
        QCOMPARE(doc.paragraphs.value(27).text,
                 QStringLiteral("products, and you only had to spend ($15.50)"));
    }

    void noRebates()
    {
        // Figures 5 to 9 are counts and the others amounts, so the zeros come in two forms.
        page.setFigures({"$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "0", "0", "0", "0", "0",
                         "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"});
        reports::PrintPreviewStats(box, page);
        const auto doc = wordProcessorReport();
        // Nothing bought still gives the full closing sentence, with $0.00 and not a blank. Index
        // 26 is the 27th paragraph.
        QCOMPARE(doc.paragraphs.value(26).text, QStringLiteral("You've purchased $0.00 worth of"));
        QCOMPARE(doc.paragraphs.value(27).text,
                 QStringLiteral("products, and you only had to spend $0.00"));
    }

    void aFailureTellsOfThePrinter_data()
    {
        QTest::addColumn<bool>("failingStatistics");
        QTest::newRow("figures that are no amounts") << false;
        QTest::newRow("the statistics fail") << true;
    }
    void aFailureTellsOfThePrinter()
    {
        QFETCH(bool, failingStatistics);
        // One case throws while the page is being shown, the other supplies text that cannot be
        // read as an amount. Both must end in the same message and the same state.
        if (failingStatistics)
            page.onShow = [] { throw platform::Error(3000, QStringLiteral("disk I/O error")); };
        else
            page.figures.fill(QStringLiteral("Label1"));
        testsupport::ScriptedBoxes boxes;
        StatusTrail status;
        reports::PrintPreviewStats(box, page);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text,
                 QStringLiteral("There was an error, please check your printer."));
        QCOMPARE(boxes.shown()[0].style, 0);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Error"));
        QVERIFY(platform::Shell::Recorded().isEmpty());
        // A report that fails leaves no file behind, not even an unopened one.
        QVERIFY(QDir(tmp->path()).entryList({QStringLiteral("*.rtf")}).isEmpty());
        QCOMPARE(box.Length(), 0);
        // The status line and the pointer return to normal after a failure just as after a
        // success.
        QCOMPARE(status.texts.last(), QStringLiteral("Ready..."));
        QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    }

    // ---- the printed statistics

    void threeCopiesThreeJobsOfOnePage()
    {
        // Replaces the script begun in init with a single answer: print, three copies.
        platform::PrinterDialogScript::start({Answer::print(3)});
        StatusTrail status;
        reports::PrintStats(printer, dialog, page, {});
        QCOMPARE(status.texts,
                 (QStringList{"Preparing to print...", "Printing statistics...", "Ready..."}));
        QCOMPARE(platform::PrinterDialogScript::calls()[0].flags, 0x14000C);
        // The copies are separate jobs, each with its own file, and the page number starts again
        // at 1 in each.
        QCOMPARE(jobFiles(), (QStringList{"job-1.pdf", "job-2.pdf", "job-3.pdf"}));
        const QStringList figures = figureLines(OneRebateFigures);
        for (int copy = 1; copy <= 3; ++copy) {
            const auto pdf = testsupport::ReadPdf(job(copy));
            QCOMPARE(pdf.pages, 1);
            QStringList expected{ReportTitle, "Expenditures"};
            for (int i = 0; i < 15; ++i) {
                // The headings come before the fifth and the tenth figure line, matching the
                // groups of 4, 5 and 6 in figureLines.
                if (i == 4)
                    expected << "Savings";
                if (i == 9)
                    expected << "Other";
                // simplified() turns a run of spaces and tabs into one space: "Number of
                // rejections: " with three tabs and a figure becomes the words with single spaces,
                // as the PDF lines are expected to read.
                expected << figures[i].simplified();
            }
            expected << "Congratulations!"
                     << "You've purchased $100.00 worth of"
                     << "products, and you only had to spend $80.37"
                     << "of your hard earned money!"
                     << "Page 1";
            QCOMPARE(pdf.lines(), expected);

            // The title half an inch down, centred; the footer half an inch above the foot.
            const auto pennivox = pdf.find(QStringLiteral("Pennivox"));
            // PDF positions are in points, 72 to the inch and measured from the top of the page,
            // so half an inch is 36.
            QVERIFY(qAbs(pennivox.yMin - 36) < 1.5);
            const auto pageWord = pdf.find(QStringLiteral("Page"));
            // The page is 792 points high, 11 inches, which puts the footer's top at 756.
            QVERIFY(qAbs(pageWord.yMin - (792 - 36)) < 1.5);
            // The page number is a word of its own, so the footer's right edge is the largest xMax
            // among the words at the height of "Page".
            double footerEnd = 0;
            for (const auto& w : pdf.words)
                if (qAbs(w.yMin - pageWord.yMin) < 1)
                    footerEnd = qMax(footerEnd, w.xMax);
            // The middle between the left and right edges must lie at 306, half of a page 612
            // points wide.
            QVERIFY(qAbs((pageWord.xMin + footerEnd) / 2 - 306) < 1.5);
            const auto congratulations = pdf.find(QStringLiteral("Congratulations!"));
            QVERIFY(qAbs((congratulations.xMin + congratulations.xMax) / 2 - 306) < 1.5);
            // Headings and captions at one inch, the fifteen figures in one column.
            QCOMPARE(qRound(pdf.find(QStringLiteral("Expenditures")).xMin), 72);
            // The last word of each line between the title and the closing lines.
            QMap<int, testsupport::PdfWord> lastOfLine;
            for (const auto& w : pdf.words) {
                // Rounding the height gives words of one line the same key. The word farthest to
                // the right is kept, which is the figure on a figure line and the heading itself
                // on a heading line.
                const int line = qRound(w.yMin);
                if (w.yMin > pennivox.yMax && w.yMin < congratulations.yMin &&
                    (!lastOfLine.contains(line) || lastOfLine[line].xMin < w.xMin))
                    lastOfLine[line] = w;
            }
            int inColumn = 0;
            for (const auto& w : lastOfLine) {
                // Headings start at 72 points and figures at 3.5 * 72 = 252, so 100 tells them
                // apart.
                if (w.xMin < 100)
                    continue; // a heading
                QVERIFY2(qAbs(w.xMin - 3.5 * 72) < 0.5,
                         qPrintable(w.text + QLatin1Char(' ') + QString::number(w.xMin)));
                ++inColumn;
            }
            // Guards against a loop that passes because it met too few figures.
            QCOMPARE(inColumn, 15);
        }
    }

    void cancelPrintsNothing()
    {
        platform::PrinterDialogScript::start({Answer::cancel()});
        StatusTrail status;
        int repaints = 0;
        reports::PrintStats(printer, dialog, page, [&repaints] { ++repaints; });
        QCOMPARE(status.texts, (QStringList{"Preparing to print...", "Cancelled print job..."}));
        // The callback runs once even though the dialog was cancelled, so the window behind it is
        // redrawn in this case too.
        QCOMPARE(repaints, 1);
        // The status ends on the cancelled message, and neither an output nor a file may have been
        // produced.
        QCOMPARE(printer.Outputs(), 0);
        QVERIFY(jobFiles().isEmpty());
    }

    void aFailureInTheSecondOfThreeCopies()
    {
        // One copy's outputs, counted on a first run.
        reports::PrintStats(printer, dialog, page, {});
        const int perCopy = printer.Outputs();
        Printer::TestBackend failing(tmp->path());
        // Outputs are counted through all copies of a run, so perCopy + 10 is the tenth output of
        // the second copy. If a copy took 60, the failure would come at output 70.
        failing.failAt = perCopy + 10;
        failing.failure = QStringLiteral("Paper jam");
        // A newly set backend counts outputs and jobs from the start again, so the first copy
        // below takes the name job-1.pdf from the trial run above.
        printer.SetTestBackend(failing);
        platform::PrinterDialogScript::start({Answer::print(3)});
        testsupport::ScriptedBoxes boxes;
        StatusTrail status;
        reports::PrintStats(printer, dialog, page, {});
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text,
                 QStringLiteral("There was an error, please check your printer."));
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Error"));
        QCOMPARE(status.texts.last(), QStringLiteral("Printing error..."));
        // Nothing is sent after the failing output, so the third copy is never begun.
        QCOMPARE(printer.Outputs(), perCopy + 10);
        // Copy 1 whole; copy 2 abandoned, so the next print does not go on with it.
        QCOMPARE(jobFiles(), QStringList{"job-1.pdf"});
        QCOMPARE(testsupport::ReadPdf(job(1)).lines().last(), QStringLiteral("Page 1"));
        QVERIFY(!printer.JobActive());
        platform::PrinterDialogScript::start({Answer::print(1)});
        reports::PrintStats(printer, dialog, page, {});
        // The abandoned copy has used up number 2, so this print is job 3. Its last line shows
        // that it is complete.
        QCOMPARE(testsupport::ReadPdf(job(3)).lines().last(), QStringLiteral("Page 1"));
    }

    void labelsThatAreNoAmountsFailAfterTwoClosingLines()
    {
        reports::PrintStats(printer, dialog, page, {});
        const int perCopy = printer.Outputs();
        // Sets the output count back, so the run below can be compared with perCopy.
        printer.SetTestBackend(tmp->path());
        // Figure 12 is needed as a number only for the closing line that tells what was spent.
        // Higher up it is printed as plain text, so the job is well under way before it fails.
        page.figures[12] = QStringLiteral("Label1");
        testsupport::ScriptedBoxes boxes;
        StatusTrail status;
        reports::PrintStats(printer, dialog, page, {});
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(status.texts.last(), QStringLiteral("Printing error..."));
        // Everything up to the second closing line; not the third, the footer or the end.
        QCOMPARE(printer.Outputs(), perCopy - 5);
    }
};

QTEST_MAIN(TestStatisticsReports)
#include "tst_statisticsreports.moc"
