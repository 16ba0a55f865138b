/*
 * Runs the process-wide Printer through print jobs and checks what ends up on paper. Most tests
 * use a backend that writes each job as a numbered PDF into a temporary directory: they print,
 * call EndDoc to finish the file, then read it back and compare word positions in points with
 * those asked for. One test goes through the QPrinter device instead. The printer is shared by the
 * tests, so its backend is installed anew before each one and numbering starts again at job 1.
 */
#include "platform/errors.h"
#include "platform/printer.h"
#include "support/pdfwords.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using platform::Printer;

namespace {

int pagesOf(const QString& pdf)
{
    return testsupport::ReadPdf(pdf).pages;
}

} // namespace

class TestPrinter : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;
    Printer& printer = Printer::Instance();

    // Jobs are numbered from 1 in the order they begin, and an abandoned job uses up its number
    // too.
    QString job(int n) const { return mDir.filePath(QStringLiteral("job-%1.pdf").arg(n)); }

private slots:
    void init()
    {
        for (const QString& f : QDir(mDir.path()).entryList(QDir::Files))
            QFile::remove(mDir.filePath(f));
        printer.SetTestBackend(mDir.path());
    }
    // The printer outlives this object, whose temporary directory the backend writes to, so the
    // backend is taken off first.
    void cleanupTestCase() { printer.ClearTestBackend(); }

    void unitsAndSizes()
    {
        // Letter paper, no unprintable border.
        QCOMPARE(printer.Width(), 12240.0);
        QCOMPARE(printer.Height(), 15840.0);
        QCOMPARE(printer.ScaleMode(), int(platform::vbTwips));
        QCOMPARE(printer.ScaleWidth(), 12240.0);
        printer.SetScaleMode(platform::vbInches);
        // Scale sizes follow the chosen unit, 12240 / 1440 = 8.5 and 15840 / 1440 = 11, while
        // Width stays in twips.
        QCOMPARE(printer.ScaleWidth(), 8.5);
        QCOMPARE(printer.ScaleHeight(), 11.0);
        QCOMPARE(printer.Width(), 12240.0);
        // The position keeps its place on the paper when the unit changes: 1 inch reads back as
        // 1440 twips.
        printer.SetCurrentX(1);
        QCOMPARE(printer.CurrentX(), 1.0);
        printer.SetScaleMode(platform::vbTwips);
        QCOMPARE(printer.CurrentX(), 1440.0);
        QCOMPARE(printer.DpiX(), 1200.0);
        // At 1200 dots to the inch, 1200 pixels are one inch or 1440 twips, and 2 inches are 2400
        // pixels.
        QCOMPARE(printer.ScaleX(1200, platform::vbPixels, platform::vbTwips), 1440.0);
        QCOMPARE(printer.ScaleY(2, platform::vbInches, platform::vbPixels), 2400.0);
        try {
            printer.SetScaleMode(7);
            QFAIL("centimetres are not offered");
        } catch (const platform::Error& e) {
            QCOMPARE(e.number(), platform::errors::InvalidPropertyValue.number);
        }
        QCOMPARE(printer.OffsetX(), 0);
        QCOMPARE(printer.Outputs(), 0);
    }

    void printPlacesTextAndMovesOneLineDown()
    {
        printer.SetScaleMode(platform::vbInches);
        printer.SetFontName(QStringLiteral("Arial"));
        printer.SetFontSize(12);
        printer.SetCurrentX(1);
        printer.SetCurrentY(0.5);
        printer.Print(QStringLiteral("Hello"));
        // Print ends its line: x returns to the left edge and y moves down one line height.
        QCOMPARE(printer.CurrentX(), 0.0);
        const double line = printer.CurrentY() - 0.5;
        QVERIFY(line > 12.0 / 72 && line < 16.0 / 72);
        printer.Print();
        QVERIFY(qAbs(printer.CurrentY() - (0.5 + 2 * line)) < 1e-9);
        printer.SetCurrentX(1);
        printer.Print(QStringLiteral("World"));
        printer.EndDoc();

        const auto pdf = testsupport::ReadPdf(job(1));
        QCOMPARE(pdf.pages, 1);
        const auto hello = pdf.find(QStringLiteral("Hello"));
        // The PDF is measured in points from the top left, so x = 1 inch is 72 and y = 0.5 inch is
        // 36.
        QCOMPARE(qRound(hello.xMin), 72);
        QVERIFY(qAbs(hello.yMin - 36) < 1);
        const auto world = pdf.find(QStringLiteral("World"));
        QVERIFY(qAbs(world.yMin - (36 + 2 * line * 72)) < 1);
        // TextWidth is asked after EndDoc, so the inch scale and the 12 point Arial have to
        // outlast the job for the widths to agree.
        QCOMPARE(qRound(hello.xMax - hello.xMin),
                 qRound(Printer::Instance().TextWidth(QStringLiteral("Hello")) * 72));
    }

    // A tab goes on to the next multiple of half an inch beyond the current place. From 1.0 it
    // reaches 1.5 rather than staying put, and the letter A ends short of 1.5, so the tab after it
    // lands there too.
    void tabsGoToTheNextHalfInch_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("from one inch") << 1.0 << QStringLiteral("\tB") << 1.5;
        QTest::newRow("two tabs") << 1.0 << QStringLiteral("\t\tB") << 2.0;
        QTest::newRow("after text") << 1.0 << QStringLiteral("A\tB") << 1.5;
        QTest::newRow("from the margin") << 0.0 << QStringLiteral("\tB") << 0.5;
    }
    void tabsGoToTheNextHalfInch()
    {
        QFETCH(double, x);
        QFETCH(QString, text);
        QFETCH(double, expected);
        printer.SetScaleMode(platform::vbInches);
        printer.SetCurrentX(x);
        printer.SetCurrentY(1);
        printer.Print(text);
        printer.EndDoc();
        const auto b = testsupport::ReadPdf(job(1)).find(QStringLiteral("B"));
        QVERIFY2(qAbs(b.xMin - expected * 72) < 0.5, qPrintable(QString::number(b.xMin)));
    }

    void pagesStartWithTheirFirstOutput()
    {
        printer.Print(QStringLiteral("one"));
        QCOMPARE(printer.Page(), 1);
        printer.NewPage();
        QCOMPARE(printer.Page(), 2);
        QCOMPARE(printer.CurrentY(), 0.0);
        printer.Print(QStringLiteral("two"));
        // This page gets no output before EndDoc, so it is left out of the file: two pages,
        // although NewPage was called twice.
        printer.NewPage();
        printer.EndDoc();
        QCOMPARE(pagesOf(job(1)), 2);
        QCOMPARE(printer.Page(), 1);

        // The next output opens the next job, at page 1.
        printer.Print(QStringLiteral("three"));
        QVERIFY(printer.JobActive());
        printer.EndDoc();
        QCOMPARE(pagesOf(job(2)), 1);
        QCOMPARE(testsupport::ReadPdf(job(2)).text(), QStringLiteral("three"));
        QCOMPARE(printer.TestJobs(), 2);
    }

    void killDocAbandonsTheJob()
    {
        printer.Print(QStringLiteral("gone"));
        printer.KillDoc();
        QVERIFY(!printer.JobActive());
        QVERIFY(!QFile::exists(job(1)));
        printer.Print(QStringLiteral("kept"));
        printer.EndDoc();
        QCOMPARE(testsupport::ReadPdf(job(2)).text(), QStringLiteral("kept"));
    }

    void theNthOutputFails()
    {
        platform::Printer::TestBackend failing(mDir.path());
        failing.failAt = 2;
        failing.failure = QStringLiteral("Out of paper");
        printer.SetTestBackend(failing);
        printer.Print(QStringLiteral("first"));
        try {
            printer.NewPage();
            QFAIL("the second output fails");
        } catch (const platform::Error& e) {
            QCOMPARE(e.number(), platform::errors::PrinterError.number);
            QCOMPARE(e.description(), QStringLiteral("Out of paper"));
        }
        QCOMPARE(printer.Page(), 1);
        printer.NewPage();
        printer.Print(QStringLiteral("second"));
        printer.EndDoc();
        // Print, the refused NewPage, the repeated NewPage, Print and EndDoc make five; a failed
        // output is counted too.
        QCOMPARE(printer.Outputs(), 5);
        QCOMPARE(pagesOf(job(1)), 2);
    }

    void anUnprintableBorderMovesTheOrigin()
    {
        // A quarter inch all round.
        platform::Printer::TestBackend border(mDir.path());
        // 18 points are 0.25 inch: 300 pixels of offset at 1200 dpi, and 360 twips on each side,
        // which takes 720 off both scale sizes.
        border.unprintable = {18, 18, 18, 18};
        printer.SetTestBackend(border);
        QCOMPARE(printer.OffsetX(), 300);
        QCOMPARE(printer.OffsetY(), 300);
        QCOMPARE(printer.ScaleWidth(), 12240.0 - 720);
        QCOMPARE(printer.ScaleHeight(), 15840.0 - 720);
        printer.Print(QStringLiteral("corner"));
        printer.EndDoc();
        const auto corner = testsupport::ReadPdf(job(1)).find(QStringLiteral("corner"));
        QCOMPARE(qRound(corner.xMin), 18);
        QVERIFY(qAbs(corner.yMin - 18) < 1);
    }

    void everyJobHasOneCopyAndAllPages()
    {
        printer.ClearTestBackend();
        QPrinter& device = printer.Device();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(mDir.filePath(QStringLiteral("report.pdf")));
        device.setCopyCount(3);
        device.setPrintRange(QPrinter::PageRange);
        device.setFromTo(2, 2);
        // Tells the printer that the device now holds the user's choices, so it has to come after
        // the settings above.
        printer.ChosenInDialog();
        // The three copies are printed as three jobs of their own. Each job therefore has to run
        // with one copy and the full page range, or copy count 3 and range 2 to 2 would apply
        // again within it; a from page of 0 means no range is set.
        for (int copy = 1; copy <= 3; ++copy) {
            printer.Print(QStringLiteral("copy %1").arg(copy));
            QCOMPARE(device.copyCount(), 1);
            QCOMPARE(device.printRange(), QPrinter::AllPages);
            QCOMPARE(device.fromPage(), 0);
            printer.NewPage();
            printer.Print(QStringLiteral("page two"));
            printer.EndDoc();
        }
        // Copy k > 1 of a file goes beside it.
        QCOMPARE(testsupport::ReadPdf(mDir.filePath(QStringLiteral("report.pdf"))).text(1),
                 QStringLiteral("copy 1"));
        QCOMPARE(pagesOf(mDir.filePath(QStringLiteral("report.pdf"))), 2);
        QCOMPARE(testsupport::ReadPdf(mDir.filePath(QStringLiteral("report-2.pdf"))).text(1),
                 QStringLiteral("copy 2"));
        QCOMPARE(testsupport::ReadPdf(mDir.filePath(QStringLiteral("report-3.pdf"))).text(1),
                 QStringLiteral("copy 3"));
        // The next dialog offers the file chosen, not the last copy's.
        QCOMPARE(device.outputFileName(), mDir.filePath(QStringLiteral("report.pdf")));
    }
};

QTEST_MAIN(TestPrinter)
#include "tst_printer.moc"
