/*
 * Keeps one printer object whose unit, position and font persist between calls, and turns outputs
 * into print jobs on a QPrinter. Each output goes through output, which counts it and may raise a
 * test failure; Print, NewPage and Painter then call ensurePage, which begins a job or emits a
 * page that NewPage left pending. EndDoc and KillDoc close the job and share finishJob for the
 * reset. Positions are held in twips and converted to the current unit or to device pixels only
 * where they are used.
 */
#include "printer.h"

#include "errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPrintEngine>
#include <QPrinter>
#include <cmath>

namespace platform {

namespace {

constexpr double TwipsPerInch = 1440;
constexpr double TwipsPerPoint = 20;
constexpr double TabTwips = 720;

[[noreturn]] void printerError(const QString& description)
{
    Raise(errors::PrinterError, QStringLiteral("Printer"), description);
}

// The print dialog hands a chosen page range to CUPS among the job's options, key and value
// pairs in the CUPS engine's options property (no public name); every job prints all pages.
void clearServerSideRange(QPrinter& printer)
{
    const auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    QPrintEngine* engine = printer.printEngine();
    QStringList options = engine->property(cupsOptions).toStringList();
    const qsizetype before = options.size();
    // Keys and values alternate, so both go together to keep the pairs aligned. After a removal i
    // stays, because the next pair has moved into its place.
    for (qsizetype i = 0; i + 1 < options.size();) {
        if (options[i] == QLatin1String("page-ranges") || options[i] == QLatin1String("page-set"))
            options.remove(i, 2);
        else
            i += 2;
    }
    if (options.size() != before)
        engine->setProperty(cupsOptions, options);
}

// Copy k > 1 of a file chosen in the dialog: "-k" before ".pdf".
QString copyFile(const QString& chosen, int k)
{
    if (k <= 1)
        return chosen;
    const QString suffix = QStringLiteral("-%1").arg(k);
    // The last four characters are put back as they were typed: report.PDF with k 2 becomes
    // report-2.PDF.
    if (chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return chosen.chopped(4) + suffix + chosen.right(4);
    return chosen + suffix;
}

} // namespace

Printer& Printer::Instance()
{
    static Printer printer;
    return printer;
}

Printer::Printer()
{
    reset();
    // The static instance outlives the application object, so the device is released by a routine
    // that Qt runs when that object is destroyed.
    qAddPostRoutine(&Printer::releaseDevice);
}

void Printer::releaseDevice()
{
    Printer& printer = Instance();
    // The painter has to end before the device it paints on is destroyed.
    if (printer.mPainter.isActive())
        printer.mPainter.end();
    printer.mDevice.reset();
}

Printer::~Printer()
{
    if (mPainter.isActive())
        mPainter.end();
}

void Printer::reset()
{
    // An open job is dropped while its device still exists; the next step replaces the device.
    if (mPainter.isActive())
        KillDoc();
    mDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The painter's origin is placed by hand at the printable area, from the paper's corner.
    mDevice->setFullPage(true);
    if (mTest) {
        mDevice->setOutputFormat(QPrinter::PdfFormat);
        mDevice->setPageSize(mTest->paper);
    }
    mScaleMode = vbTwips;
    mX = mY = 0;
    mFontName = QStringLiteral("Arial");
    mFontSize = 10;
    mFontBold = mFontUnderline = false;
    mPrintQuality = 0;
    mPage = 1;
    mPagePending = false;
    mOutputs = mTestJobs = mRunJobs = 0;
    mChosenFile.clear();
    mJobFile.clear();
}

void Printer::SetTestBackend(const TestBackend& backend)
{
    // The job is abandoned under the backend it began with, as finishJob looks at mTest.
    if (mPainter.isActive())
        KillDoc();
    mTest = backend;
    reset();
}

void Printer::ClearTestBackend()
{
    if (mPainter.isActive())
        KillDoc();
    mTest.reset();
    reset();
}

void Printer::SetScaleMode(int mode)
{
    if (mode != vbTwips && mode != vbPixels && mode != vbInches)
        Raise(errors::InvalidPropertyValue, QStringLiteral("Printer"));
    mScaleMode = mode;
}

// Twips in one unit along one axis; conversions go through this. At 600 dpi a pixel is 1440 / 600
// = 2.4 twips, so 300 pixels are 720 twips or half an inch.
double Printer::unitTwips(int mode, bool horizontal) const
{
    switch (mode) {
    case vbTwips:
        return 1;
    case vbInches:
        return TwipsPerInch;
    case vbPixels:
        return TwipsPerInch / (horizontal ? DpiX() : DpiY());
    }
    Raise(errors::InvalidPropertyValue, QStringLiteral("Printer"));
}

double Printer::ScaleX(double value, int fromMode, int toMode) const
{
    return value * unitTwips(fromMode, true) / unitTwips(toMode, true);
}

double Printer::ScaleY(double value, int fromMode, int toMode) const
{
    return value * unitTwips(fromMode, false) / unitTwips(toMode, false);
}

QMarginsF Printer::unprintablePoints() const
{
    if (mTest)
        return mTest->unprintable;
    // This is a copy, so changing its units leaves the device's own layout alone.
    QPageLayout layout = mDevice->pageLayout();
    layout.setUnits(QPageLayout::Point);
    return layout.minimumMargins();
}

double Printer::Width() const
{
    // The full rectangle ignores margins: Letter is 612 points wide, 12240 twips.
    return mDevice->pageLayout().fullRect(QPageLayout::Point).width() * TwipsPerPoint;
}

double Printer::Height() const
{
    return mDevice->pageLayout().fullRect(QPageLayout::Point).height() * TwipsPerPoint;
}

double Printer::ScaleWidth() const
{
    const QMarginsF border = unprintablePoints();
    // With 18 points of border on each side, Letter leaves 12240 - 720 = 11520 twips, or 8 in
    // vbInches.
    return (Width() - (border.left() + border.right()) * TwipsPerPoint) /
           unitTwips(mScaleMode, true);
}

double Printer::ScaleHeight() const
{
    const QMarginsF border = unprintablePoints();
    return (Height() - (border.top() + border.bottom()) * TwipsPerPoint) /
           unitTwips(mScaleMode, false);
}

double Printer::CurrentX() const
{
    return mX / unitTwips(mScaleMode, true);
}

void Printer::SetCurrentX(double x)
{
    // Stored in twips, so a later change of unit leaves the position where it is on the paper.
    mX = x * unitTwips(mScaleMode, true);
}

double Printer::CurrentY() const
{
    return mY / unitTwips(mScaleMode, false);
}

void Printer::SetCurrentY(double y)
{
    mY = y * unitTwips(mScaleMode, false);
}

double Printer::DpiX() const
{
    return mDevice->resolution();
}

double Printer::DpiY() const
{
    return mDevice->resolution();
}

int Printer::OffsetX() const
{
    // A point is 1/72 inch: 18 points at 600 dpi are 150 pixels.
    return int(std::lround(unprintablePoints().left() * DpiX() / 72));
}

int Printer::OffsetY() const
{
    return int(std::lround(unprintablePoints().top() * DpiY() / 72));
}

QFont Printer::Font() const
{
    QFont font(mFontName);
    font.setPointSizeF(mFontSize);
    font.setBold(mFontBold);
    font.setUnderline(mFontUnderline);
    return QFont(font, mDevice.get());
}

double Printer::TextWidth(const QString& text) const
{
    const double pixels = QFontMetricsF(Font(), mDevice.get()).horizontalAdvance(text);
    return pixels * TwipsPerInch / DpiX() / unitTwips(mScaleMode, true);
}

void Printer::output()
{
    ++mOutputs;
    // The count starts at 1, so a failAt of 0 never matches. The error comes before any drawing,
    // yet the failed output has been counted.
    if (mTest && mTest->failAt == mOutputs)
        printerError(mTest->failure);
}

void Printer::beginJob()
{
    // Counted even when the job then fails to start, whereas mTestJobs rises only after a
    // successful begin.
    ++mRunJobs;
    if (mTest) {
        mDevice->setOutputFormat(QPrinter::PdfFormat);
        mDevice->setOutputFileName(
            QDir(mTest->directory).filePath(QStringLiteral("job-%1.pdf").arg(mTestJobs + 1)));
    } else if (!mChosenFile.isEmpty() && mDevice->outputFormat() == QPrinter::PdfFormat) {
        mDevice->setOutputFileName(copyFile(mChosenFile, mRunJobs));
    }
    // KillDoc removes this file; it stays empty for a job that goes to a printer.
    mJobFile =
        mDevice->outputFormat() == QPrinter::PdfFormat ? mDevice->outputFileName() : QString();
    // The driver would multiply the copies that the reports print one by one, and every job
    // prints every page whatever range the dialog offered.
    mDevice->setCopyCount(1);
    mDevice->setPrintRange(QPrinter::AllPages);
    mDevice->setPageRanges(QPageRanges());
    clearServerSideRange(*mDevice);
    // The settings above have to be in place by now, as a QPrinter does not take them once it is
    // printing.
    if (!mPainter.begin(mDevice.get()))
        printerError(mJobFile.isEmpty()
                         ? QStringLiteral("The printer could not start the print job.")
                         : QStringLiteral("The print job could not be written to %1.")
                               .arg(QDir::toNativeSeparators(mJobFile)));
    if (mTest)
        ++mTestJobs;
    mPage = 1;
    mPagePending = false;
    placeOrigin();
}

void Printer::placeOrigin()
{
    // Without the reset the offsets would add up page after page, and a transform set through
    // Painter would carry over.
    mPainter.resetTransform();
    mPainter.translate(OffsetX(), OffsetY());
}

void Printer::ensurePage()
{
    // A new job already has its first page, so there is nothing more to start.
    if (!mPainter.isActive()) {
        beginJob();
        return;
    }
    if (mPagePending) {
        if (!mDevice->newPage())
            printerError(QStringLiteral("The printer could not start a new page."));
        // Cleared only after success, so the next output tries the page again if newPage failed.
        mPagePending = false;
        placeOrigin();
    }
}

void Printer::finishJob()
{
    // Unit and font are left alone; they belong to the printer, not to the document.
    mPage = 1;
    mPagePending = false;
    mX = mY = 0;
    // The next printer dialog offers the file the user chose, not the last copy's.
    if (!mTest && !mChosenFile.isEmpty())
        mDevice->setOutputFileName(mChosenFile);
}

void Printer::Print(const QString& text)
{
    output();
    ensurePage();
    const QFont font = Font();
    const QFontMetricsF metrics(font, mDevice.get());
    mPainter.setFont(font);
    const double dpiX = DpiX();
    double x = mX * dpiX / TwipsPerInch;
    // drawText places text by its baseline, so the ascent is added to the line's top.
    const double baseline = mY * DpiY() / TwipsPerInch + metrics.ascent();
    const QStringList pieces = text.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].isEmpty()) {
            mPainter.drawText(QPointF(x, baseline), pieces[i]);
            x += metrics.horizontalAdvance(pieces[i]);
        }
        if (i + 1 < pieces.size()) {
            const double at = x * TwipsPerInch / dpiX;
            // A TAB always advances: from 1000 twips it goes to 1440, and from exactly 720 also to
            // 1440. The small addend keeps a position that rounding left just under a stop from
            // landing on that same stop.
            x = (std::floor(at / TabTwips + 1e-6) + 1) * TabTwips * dpiX / TwipsPerInch;
        }
    }
    mX = 0;
    mY += metrics.lineSpacing() * TwipsPerInch / DpiY();
}

void Printer::NewPage()
{
    output();
    // Makes the page being ended exist: NewPage as the first output yields a blank page, and two
    // in a row leave one between them.
    ensurePage();
    mPagePending = true;
    ++mPage;
    mX = mY = 0;
}

void Printer::EndDoc()
{
    output();
    if (!mPainter.isActive())
        return;
    const bool ended = mPainter.end();
    // The state is reset before the error is raised, so the next output can begin a new job.
    finishJob();
    if (!ended)
        printerError(QStringLiteral("The print job could not be finished."));
}

void Printer::KillDoc()
{
    if (!mPainter.isActive())
        return;
    // Qt's engines cannot abort; what goes to a file is withdrawn by removing the file.
    const bool aborted = mDevice->abort();
    // The file is removed only after this, as the engine may write to it until the painter ends.
    mPainter.end();
    if (!aborted && !mJobFile.isEmpty())
        QFile::remove(mJobFile);
    finishJob();
}

QPainter& Printer::Painter()
{
    // Only this call turns a pending page, so after NewPage the painter has to be asked for again
    // rather than kept.
    output();
    ensurePage();
    return mPainter;
}

void Printer::ChosenInDialog()
{
    // The first job after the dialog is number 1 again and takes the chosen name unchanged. The
    // device must already hold the dialog's settings here.
    mRunJobs = 0;
    mChosenFile =
        mDevice->outputFormat() == QPrinter::PdfFormat ? mDevice->outputFileName() : QString();
}

} // namespace platform
