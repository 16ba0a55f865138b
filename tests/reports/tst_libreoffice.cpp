// The reports as an independent word processor reads them: LibreOffice turns both report files
// into PDF, and the PDF's words show what a user would see.
#include "platform/dao/recordset.h"
#include "platform/shell.h"
#include "reports/recordwriter.h"
#include "reports/reportfile.h"
#include "reports/statisticsreport.h"
#include "reportsfixture.h"
#include "support/pdfwords.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace reportstest;
using testsupport::PdfWord;

namespace {

// Long enough to wrap in the PDF, which the column test depends on. That test also finds the
// remark by its first word, "Send".
const QString LongRemark = QStringLiteral(
    "Send the original receipt with the UPC cut from the box, and keep a copy of everything "
    "that goes into the envelope until the check arrives, which may take twelve weeks.");

// The words of the document's paragraphs, in order.
QStringList wordsOf(const QString& text)
{
    // Tabs, paragraph breaks and repeated blanks all collapse to one space, so only the words and
    // their order are compared, not the layout.
    return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Gathers the words line by line, so they can be compared directly with the list made from the
// box's text.
QStringList wordsOf(const testsupport::PdfText& pdf)
{
    QStringList words;
    for (const auto& line : pdf.wordLines())
        for (const PdfWord& w : line)
            words << w.text;
    return words;
}

} // namespace

// The conversion is slow, so initTestCase() does it once for both reports. The tests then only
// read the members it filled and can run in any order.
class TestLibreOffice : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScratchTempDir> tmp;
    QString records;
    QString statistics;
    testsupport::PdfText recordsPdf;
    testsupport::PdfText statisticsPdf;
    // The text of the records box, kept as the expected wording for the PDF.
    QString recordsText;

private slots:
    void initTestCase()
    {
        // Without LibreOffice there is nothing to compare, and a skip in initTestCase() skips the
        // whole class.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice is not installed (./test.sh installs it)");
        tmp = std::make_unique<testsupport::ScratchTempDir>();
        // Must be on before the reports open their files: the recorded entries are the only way
        // this test learns the paths.
        platform::Shell::StartRecording();

        {
            Database db;
            db.add(QStringLiteral("1"), {{QStringLiteral("RebateName"), QStringLiteral("Acme")},
                                         {QStringLiteral("ProductName"), QStringLiteral("Toaster")},
                                         {QStringLiteral("Remarks"), LongRemark},
                                         {QStringLiteral("PurchasePrice"), 49.99}});
            // The second record covers what the first lacks: a line break inside a value, a date
            // and a flag that is set.
            db.add(QStringLiteral("2"),
                   {{QStringLiteral("RebateName"), QStringLiteral("Bolt")},
                    {QStringLiteral("Address"), QStringLiteral("PO Box 1\r\nEl Paso, TX")},
                    {QStringLiteral("DateSent"), QStringLiteral("2026-01-05")},
                    {QStringLiteral("Rejected"), 1}});
            platform::RichTextBox box;
            for (const QString& key : {QStringLiteral("1"), QStringLiteral("2")}) {
                const auto rs = reports::OpenRebateRecord(key);
                // The record is written from the recordset's current row, so the row is chosen
                // first.
                rs->MoveFirst();
                QVERIFY(reports::AddRecordToRTF1(box, *rs));
            }
            // Taken now because the same box is handed to the statistics report a few lines below.
            recordsText = box.Text();
            reports::OpenReportFile(box);
            FakeStatistics page;
            page.setFigures(OneRebateFigures);
            reports::PrintPreviewStats(box, page);
        }
        const QStringList opened = platform::Shell::Recorded();
        // The entries stand in the order the reports were opened: the records first, then the
        // statistics.
        QCOMPARE(opened.size(), 2);
        records = opened[0];
        statistics = opened[1];

        QProcess convert;
        // Error output joins the normal output, so the message of the exit code check below shows
        // both.
        convert.setProcessChannelMode(QProcess::MergedChannels);
        // A profile of its own inside the scratch directory keeps the conversion apart from the
        // user's settings and from a LibreOffice that is already running.
        convert.start(soffice,
                      {QStringLiteral("-env:UserInstallation=file://") + tmp->filePath("lo"),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                       QStringLiteral("pdf"), QStringLiteral("--outdir"), tmp->filePath("pdf"),
                       records, statistics});
        // The limit is 100 seconds, since a first start also has to create the new profile. A
        // program that fails to start gives false here too.
        QVERIFY(convert.waitForFinished(100000));
        QVERIFY2(convert.exitCode() == 0, convert.readAll().constData());
        const auto pdfOf = [this](const QString& rtf) {
            // The converter keeps the name and swaps the last suffix. completeBaseName() removes
            // only that one, so "a.b.rtf" becomes "a.b.pdf".
            return QDir(tmp->filePath("pdf"))
                .filePath(QFileInfo(rtf).completeBaseName() + QStringLiteral(".pdf"));
        };
        recordsPdf = testsupport::ReadPdf(pdfOf(records));
        statisticsPdf = testsupport::ReadPdf(pdfOf(statistics));
    }
    void cleanupTestCase()
    {
        platform::Shell::StopRecording();
        tmp.reset();
    }

    void theRecordsReadInOrder() { QCOMPARE(wordsOf(recordsPdf), wordsOf(recordsText)); }

    void valuesAndAWrappedRemarkStandInOneColumn()
    {
        const auto lines = recordsPdf.wordLines();
        // Collects the left edges of the values and of the wrapped remark lines in one list, so a
        // single comparison covers both.
        QList<double> valueX;
        int remarkLines = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QList<PdfWord>& line = lines[i];
            // A label ends with a colon; the word after it starts the value.
            for (qsizetype w = 0; w + 1 < line.size(); ++w)
                if (line[w].text.endsWith(QLatin1Char(':')) && line[w + 1].xMin > 100) {
                    // Only the first match on a line counts, so a colon within a value adds
                    // nothing. The limit of 100 points passes over a following word that is still
                    // in the label column.
                    valueX << line[w + 1].xMin;
                    break;
                }
            if (line.first().text == QLatin1String("Remarks:") && line.size() > 1 &&
                line[1].text == QLatin1String("Send")) {
                // The remark's further lines start under its first word.
                for (qsizetype n = i + 1;
                     n < lines.size() && lines[n].first().text != QLatin1String("Product"); ++n) {
                    // Goes on until the line that starts with "Product", the label after the
                    // remark. No wrapped line may begin with that word, or the count would stop
                    // early.
                    valueX << lines[n].first().xMin;
                    ++remarkLines;
                }
            }
        }
        // Without a wrapped line, the check below would say nothing about wrapping. The minimum
        // count after it likewise stops the loop from passing on too few values.
        QVERIFY(remarkLines >= 1);
        QVERIFY2(valueX.size() >= 9, qPrintable(QString::number(valueX.size())));
        for (double x : valueX)
            QVERIFY2(qAbs(x - valueX.first()) < 0.5, qPrintable(QString::number(x)));
    }

    void theStatisticsReadInOrder()
    {
        const QStringList words = wordsOf(QStringLiteral("Pennivox Statistics as of"));
        // Only the first four words are compared, which leaves out whatever follows "as of".
        QCOMPARE(wordsOf(statisticsPdf).mid(0, 4), words);
        // The amount follows from OneRebateFigures: $100.00 for the product plus $0.37 postage,
        // less the $20.00 rebate, is $80.37.
        QVERIFY(wordsOf(statisticsPdf)
                    .join(' ')
                    .endsWith(QLatin1String(
                        "Congratulations! You've purchased $100.00 worth of products, and you "
                        "only had to spend $80.37 of your hard earned money!")));
    }

    void theFifteenFiguresStandInOneColumn()
    {
        // In "Total spent on products: $100.00" the word before the last ends with a colon, so the
        // last word is the figure. The two sums have no colon and are known by their first two
        // words.
        QList<double> figureX;
        for (const auto& line : statisticsPdf.wordLines())
            // Figure lines end in a figure after a caption that ends with a colon, or are sums.
            if (line.size() > 1 && (line[line.size() - 2].text.endsWith(QLatin1Char(':')) ||
                                    (line.first().text == QLatin1String("Total") &&
                                     (line[1].text == QLatin1String("Expenditures") ||
                                      line[1].text == QLatin1String("Rebates")))))
                figureX << line.last().xMin;
        // Thirteen captions ending in a colon plus the two sums make 15. A missing or wrongly
        // matched line fails here before the positions are compared.
        QCOMPARE(figureX.size(), 15);
        for (double x : figureX)
            QVERIFY2(qAbs(x - figureX.first()) < 0.5, qPrintable(QString::number(x)));
    }
};

QTEST_MAIN(TestLibreOffice)
#include "tst_libreoffice.moc"
