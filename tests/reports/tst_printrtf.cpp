/*
 * Prints the records report with PrintRTF1 into a test backend that writes each job as a PDF, then
 * reads the PDFs back to check pages, words and positions. The printer dialog and the message
 * boxes are answered from scripts, so no test waits for a user. The printer, the dialog and the
 * box are shared by all tests: init() gives each one a new database, job directory and backend,
 * and cleanup() empties the box and removes the scripts. Most tests fill the box, may set a script
 * or a failure, and then call print().
 */
#include "platform/commondialog.h"
#include "platform/dao/recordset.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/runtime.h"
#include "reports/printrtf.h"
#include "reports/recordwriter.h"
#include "reportsfixture.h"
#include "support/pdfwords.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace reportstest;
using Answer = platform::PrinterDialogScript::Answer;
using platform::Printer;
using platform::RichTextBox;

namespace {

// 8.5 inches times 72 is 612 points, and 11 times 72 is 792.
constexpr double PageWidth = 612; // Letter, points
constexpr double PageHeight = 792;

} // namespace

class TestPrintRtf : public QObject {
    Q_OBJECT

    std::unique_ptr<Database> db;
    std::unique_ptr<QTemporaryDir> jobs;
    // The one shared printer of the process: a backend set by one test would stay for the next if
    // init() and cleanup() did not replace it.
    Printer& printer = Printer::Instance();
    platform::CommonDialog dialog;
    RichTextBox box;
    int repaints = 0;

    // The number counts the jobs started, not the files that were kept. An abandoned first job
    // leaves job-2.pdf as the first file.
    QString job(int n) const { return jobs->filePath(QStringLiteral("job-%1.pdf").arg(n)); }
    QStringList jobFiles() const
    {
        // Sorted by name, so a test can compare the whole list at once.
        return QDir(jobs->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    // Five records of short lines: three pages.
    void fill(int records = 5)
    {
        // Each record can be told apart by its number: record 1 is "Rebate 1", "Product 1" and
        // $10.00, record 5 costs $50.00.
        for (int i = 1; i <= records; ++i) {
            const QString key = QString::number(i);
            db->add(key, {{QStringLiteral("RebateName"), QStringLiteral("Rebate %1").arg(i)},
                          {QStringLiteral("ProductName"), QStringLiteral("Product %1").arg(i)},
                          {QStringLiteral("PurchasePrice"), 10.0 * i}});
            const auto rs = reports::OpenRebateRecord(key);
            rs->MoveFirst();
            // A failed check here leaves only fill(). The calling test is marked as failed but
            // runs on.
            QVERIFY(reports::AddRecordToRTF1(box, *rs));
        }
        box.SetSelStart(0);
    }

    void failAt(int output)
    {
        Printer::TestBackend failing(jobs->path());
        // Replaces the backend from init() but keeps its directory, so job() still finds the
        // files. The number counts the outputs sent to the printer, not the pages.
        failing.failAt = output;
        failing.failure = QStringLiteral("The printer is out of paper.");
        printer.SetTestBackend(failing);
    }

    bool print()
    {
        // The four margins are in twips, 20 to the point: 1440 is one inch, or 72 points.
        return reports::PrintRTF1(
            box, printer, dialog, [this] { ++repaints; }, 1440, 1440, 1440, 1440);
    }

    // The document's lines as pdftotext joins the words of one line.
    QStringList expectedLines()
    {
        QStringList lines;
        // Blank paragraphs are dropped because they leave no words in the PDF. One paragraph
        // stands for one printed line, so this holds only while no paragraph wraps, as with the
        // short records from fill().
        for (const QString& p : box.Text().split(QStringLiteral("\r\n")))
            if (!p.simplified().isEmpty())
                lines << p.simplified();
        return lines;
    }

private slots:
    void init()
    {
        db = std::make_unique<Database>();
        jobs = std::make_unique<QTemporaryDir>();
        // The backend writes into the job directory, so that must exist first.
        printer.SetTestBackend(jobs->path());
        // Starts without prepared answers. A test that needs a certain answer starts the script
        // again with its own list.
        platform::PrinterDialogScript::start();
        // The dialog outlives each test, so a copy count chosen in an earlier one is put back.
        dialog.Copies = 1;
        repaints = 0;
    }
    void cleanup()
    {
        platform::PrinterDialogScript::stop();
        platform::MsgBoxScript::stop();
        // The box is a member as well: text left in it would be printed by the next test.
        reports::EmptyRTF1(box);
        printer.ClearTestBackend();
        // Closed here and not left to init(), where the assignment would open the new database
        // before destroying the old one.
        db.reset();
    }

    void threePagesTwoCopies()
    {
        fill();
        platform::PrinterDialogScript::start({Answer::print(2)});
        testsupport::ScriptedBoxes boxes;
        StatusTrail status;
        QVERIFY(print());
        QCOMPARE(platform::PrinterDialogScript::calls().size(), 1);
        QCOMPARE(platform::PrinterDialogScript::calls()[0].flags, 0x140004);
        QVERIFY(platform::PrinterDialogScript::calls()[0].cancelError);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(repaints, 1);
        QCOMPARE(status.texts, (QStringList{"Printing statistics...", "Ready..."}));
        QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
        // Each copy is a job with a file of its own, not one file of six pages.
        QCOMPARE(jobFiles(), (QStringList{"job-1.pdf", "job-2.pdf"}));

        const QStringList expected = expectedLines();
        for (int copy = 1; copy <= 2; ++copy) {
            const auto pdf = testsupport::ReadPdf(job(copy));
            QCOMPARE(pdf.pages, 3);
            QCOMPARE(pdf.lines(), expected);
            for (const auto& w : pdf.words) {
                // Half a point allows for rounding. Words must stay between 72 and 540 points
                // across and between 72 and 720 points down.
                QVERIFY(w.xMin >= 72 - 0.5);
                QVERIFY(w.xMax <= PageWidth - 72 + 0.5);
                QVERIFY(w.yMin >= 72 - 0.5);
                QVERIFY(w.yMax <= PageHeight - 72 + 0.5);
            }
            // Labels at one inch, values at two inches from the left margin.
            QCOMPARE(qRound(pdf.find(QStringLiteral("Product"), 1).xMin), 72);
            QCOMPARE(qRound(pdf.find(QStringLiteral("$10.00"), 1).xMin), 72 + 144);
            // Each page is filled before the next begins.
            const auto lastOnOne = std::max_element(
                pdf.words.begin(), pdf.words.end(), [](const auto& a, const auto& b) {
                    // Words on other pages count as 0, so the maximum is the lowest word on page
                    // 1.
                    return (a.page == 1 ? a.yMax : 0) < (b.page == 1 ? b.yMax : 0);
                });
            // The text area ends at 792 - 72 = 720 points. A last word reaching below 700 shows
            // that the page broke only when there was hardly any space left.
            QVERIFY(lastOnOne->yMax > PageHeight - 72 - 20);
        }
    }

    void anEmptyDocumentGivesABlankSheetPerCopy()
    {
        // The box is left empty here, and each of the two copies must still come out as one page.
        platform::PrinterDialogScript::start({Answer::print(2)});
        QVERIFY(print());
        QCOMPARE(jobFiles(), (QStringList{"job-1.pdf", "job-2.pdf"}));
        for (int copy = 1; copy <= 2; ++copy) {
            const auto pdf = testsupport::ReadPdf(job(copy));
            QCOMPARE(pdf.pages, 1);
            QCOMPARE(pdf.text().trimmed(), QString());
        }
    }

    void cancelInTheDialogPrintsNothing()
    {
        fill(1);
        platform::PrinterDialogScript::start({Answer::cancel()});
        StatusTrail status;
        QVERIFY(!print());
        // The printing message never appears, and the status still returns to "Ready...".
        QCOMPARE(status.texts, (QStringList{"Cancelled print job...", "Ready..."}));
        // Nothing at all was sent to the printer, so there is no job to abandon. The repaint still
        // runs once.
        QCOMPARE(printer.Outputs(), 0);
        QVERIFY(jobFiles().isEmpty());
        QCOMPARE(repaints, 1);
    }

    void anotherDialogFailureStillPrints()
    {
        fill(1);
        // Only Cancel stops the printing. After another error the job goes ahead with the single
        // copy that init() set.
        platform::PrinterDialogScript::start({Answer::fail(QStringLiteral("No printer"))});
        QVERIFY(print());
        QCOMPARE(jobFiles(), QStringList{"job-1.pdf"});
    }

    void aFailureOnPageTwoThenRetry()
    {
        fill();
        // Outputs: Print, the page, NewPage, then the Print that opens page 2.
        failAt(4);
        testsupport::ScriptedBoxes boxes({platform::vbRetry});
        StatusTrail status;
        QVERIFY(print());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("The printer is out of paper."));
        QCOMPARE(boxes.shown()[0].style, 37);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Retry?"));
        // The error text may stand anywhere among the messages, but the last one must be
        // "Ready...".
        QVERIFY(status.texts.contains(QStringLiteral("Printing error...")));
        QCOMPARE(status.texts.last(), QStringLiteral("Ready..."));
        const auto pdf = testsupport::ReadPdf(job(1));
        // Three pages with every line once and in order: the retry neither loses nor repeats what
        // was printed before the failure.
        QCOMPARE(pdf.pages, 3);
        QCOMPARE(pdf.lines(), expectedLines());
    }

    void aFailureThenCancelAbandonsTheJob()
    {
        fill();
        failAt(4);
        // The first answer asks for two copies and belongs to the job that is abandoned. The
        // second is for the print at the end.
        platform::PrinterDialogScript::start({Answer::print(2), Answer::print(1)});
        testsupport::ScriptedBoxes boxes({platform::vbCancel});
        QVERIFY(!print());
        QCOMPARE(boxes.shown().size(), 1);
        // The failing output is the fourth and last one, so after Cancel neither the rest of the
        // page nor the second copy is attempted.
        QCOMPARE(printer.Outputs(), 4);
        QVERIFY(!printer.JobActive());
        QVERIFY(jobFiles().isEmpty());
        // The next print is a job of its own, from its first page.
        QVERIFY(print());
        // The abandoned job used up number 1 without leaving a file, so the new one is number 2.
        QCOMPARE(jobFiles(), QStringList{"job-2.pdf"});
        QCOMPARE(testsupport::ReadPdf(job(2)).pages, 3);
    }

    void aWrappedRemarkContinuesUnderItsValue()
    {
        db->add(QStringLiteral("1"),
                {{QStringLiteral("RebateName"), QStringLiteral("Long")},
                 {QStringLiteral("Remarks"),
                  QStringLiteral("Send the original receipt with the UPC cut from the box and keep "
                                 "a copy of everything that goes into the envelope until the "
                                 "check arrives, which may take twelve weeks or more.")}});
        const auto rs = reports::OpenRebateRecord(QStringLiteral("1"));
        rs->MoveFirst();
        QVERIFY(reports::AddRecordToRTF1(box, *rs));
        QVERIFY(print());
        const auto lines = testsupport::ReadPdf(job(1)).wordLines();
        qsizetype remarks = 0;
        // The bound is tested first, so a missing label ends the loop at the size of the list and
        // fails the next check instead of reading past the end.
        while (remarks < lines.size() && lines[remarks].first().text != QLatin1String("Remarks:"))
            ++remarks;
        QVERIFY(remarks + 2 < lines.size());
        QCOMPARE(qRound(lines[remarks][1].xMin), 72 + 144);
        QVERIFY(QStringLiteral("Send the original receipt").contains(lines[remarks][1].text));
        // If the remark had not wrapped, the next line would be the "Product" label, and its
        // position would prove nothing.
        QVERIFY(lines[remarks + 1].first().text != QLatin1String("Product"));
        QCOMPARE(qRound(lines[remarks + 1].first().xMin), 72 + 144);
    }

    void aChosenRangePrintsEveryPage()
    {
        fill();
        // The device is told to print page 2 alone, but the report takes no notice and gives all
        // three pages.
        printer.Device().setPrintRange(QPrinter::PageRange);
        printer.Device().setFromTo(2, 2);
        QVERIFY(print());
        QCOMPARE(testsupport::ReadPdf(job(1)).pages, 3);
    }

    void anUnprintableBorderIsTakenOffTheMargins()
    {
        fill(1);
        // A quarter inch: the layout starts 1080 twips into the printable area.
        Printer::TestBackend border(jobs->path());
        // 18 points are 360 twips, and 1440 - 360 = 1080. The 18 point border plus 54 points of
        // margin still puts the text 72 points from the paper's edge.
        border.unprintable = {18, 18, 18, 18};
        printer.SetTestBackend(border);
        QVERIFY(print());
        const auto pdf = testsupport::ReadPdf(job(1));
        QCOMPARE(qRound(pdf.find(QStringLiteral("Product")).xMin), 72);
        QVERIFY(qAbs(pdf.find(QStringLiteral("Rebate")).yMin - 72) < 1.5);
    }

    void aPageWithoutRoomEndsInTheBox()
    {
        fill(1);
        Printer::TestBackend tiny(jobs->path());
        // Two margins of one inch need more than the 1.5 inches of paper, so not even one line
        // fits.
        tiny.paper = QPageSize(QSizeF(1.5, 1.5), QPageSize::Inch);
        printer.SetTestBackend(tiny);
        // Retry meets the same small page and brings up the box a second time, where Cancel ends
        // the job. Hence two boxes and no file.
        testsupport::ScriptedBoxes boxes({platform::vbRetry, platform::vbCancel});
        QVERIFY(!print());
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[0].text,
                 QStringLiteral("The page has no room for a line of the report."));
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Retry?"));
        QVERIFY(jobFiles().isEmpty());
    }
};

QTEST_MAIN(TestPrintRtf)
#include "tst_printrtf.moc"
