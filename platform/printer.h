#pragma once

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QString>
#include <memory>
#include <optional>

class QPrinter;

namespace platform {

// Units of ScaleMode, with the runtime's numbers.
enum ScaleModeConstants { vbTwips = 1, vbPixels = 3, vbInches = 5 };

// The program's one printer, as the runtime's Printer object: its state (unit, position,
// font, page) survives between calls. Positions are measured from the top-left corner of the
// printable area. The first output after the end of a document begins a new print job.
//
// Outputs are Print, NewPage, EndDoc and Painter. Every job has one copy and all pages: a
// report that wants several copies prints one job per copy. When the printer dialog chose a
// file, job k > 1 after it goes to that name with "-k" before ".pdf".
class Printer {
public:
    static Printer& Instance();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // vbTwips, vbPixels (device pixels) or vbInches; another value raises.
    int ScaleMode() const { return mScaleMode; }
    void SetScaleMode(int mode);
    // The paper's size, in twips whatever the unit.
    double Width() const;
    double Height() const;
    // The printable area's size, in the unit.
    double ScaleWidth() const;
    double ScaleHeight() const;
    double CurrentX() const;
    void SetCurrentX(double x);
    double CurrentY() const;
    void SetCurrentY(double y);
    double ScaleX(double value, int fromMode, int toMode) const;
    double ScaleY(double value, int fromMode, int toMode) const;

    QString FontName() const { return mFontName; }
    void SetFontName(const QString& name) { mFontName = name; }
    double FontSize() const { return mFontSize; }
    void SetFontSize(double points) { mFontSize = points; }
    bool FontBold() const { return mFontBold; }
    void SetFontBold(bool bold) { mFontBold = bold; }
    bool FontUnderline() const { return mFontUnderline; }
    void SetFontUnderline(bool underline) { mFontUnderline = underline; }
    // The font as it lands on the page, at the printer's resolution.
    QFont Font() const;
    // Kept for the reports that set it; the driver's default quality is used.
    int PrintQuality() const { return mPrintQuality; }
    void SetPrintQuality(int quality) { mPrintQuality = quality; }

    // Width of the text in the current font, in the unit.
    double TextWidth(const QString& text) const;
    // Draws the text with its top-left corner at the current position, then moves to the
    // start of the next line (x 0, y one line of the current font lower). A TAB moves on to
    // the next multiple of 720 twips from the printable area's left edge.
    void Print(const QString& text = {});
    // Ends the page; the next one starts with the next output, so a page started and never
    // drawn on is not emitted. Puts the position at 0, 0.
    void NewPage();
    // The page number within the current document, from 1.
    int Page() const { return mPage; }
    // Ends the document: the job goes to the printer or its file.
    void EndDoc();
    // Abandons the document. The printing system cannot withdraw pages already handed to a
    // printer queue; a job that goes to a file leaves no file.
    void KillDoc();

    // Width of the unprintable border at the paper's left and top edges, device pixels.
    int OffsetX() const;
    int OffsetY() const;
    // Device pixels per inch.
    double DpiX() const;
    double DpiY() const;
    // The current page's painter, in device pixels from the top-left of the printable area.
    QPainter& Painter();

    // What the printer dialog configures, and the news that it did.
    QPrinter& Device() { return *mDevice; }
    bool JobActive() const { return mPainter.isActive(); }
    void ChosenInDialog();

    // Test seam: jobs become job-1.pdf, job-2.pdf... in a directory, on the given paper with
    // the given unprintable border (points); output number `failAt` (from 1, counted since the
    // backend was set) raises a printer error with `failure` instead of printing.
    struct TestBackend {
        TestBackend(QString dir = {}) : directory(std::move(dir)) {}
        QString directory;
        QPageSize paper{QPageSize::Letter};
        QMarginsF unprintable;
        int failAt = 0;
        QString failure;
    };
    // Either call abandons an open job and starts the printer afresh.
    void SetTestBackend(const TestBackend& backend);
    void ClearTestBackend();
    // Outputs made since the backend was set, and the jobs it has begun.
    int Outputs() const { return mOutputs; }
    int TestJobs() const { return mTestJobs; }

private:
    Printer();
    // The device goes with the application: printing engines need the application's plugins.
    static void releaseDevice();
    void reset();
    void output();
    void ensurePage();
    void beginJob();
    void placeOrigin();
    void finishJob();
    double unitTwips(int mode, bool horizontal) const;
    QMarginsF unprintablePoints() const;

    std::unique_ptr<QPrinter> mDevice;
    QPainter mPainter;
    std::optional<TestBackend> mTest;

    int mScaleMode = vbTwips;
    double mX = 0; // twips
    double mY = 0;
    QString mFontName = QStringLiteral("Arial");
    double mFontSize = 10;
    bool mFontBold = false;
    bool mFontUnderline = false;
    int mPrintQuality = 0;

    int mPage = 1;
    bool mPagePending = false;
    int mOutputs = 0;
    int mTestJobs = 0;
    // Jobs begun since the dialog chose, and the file it chose.
    int mRunJobs = 0;
    QString mChosenFile;
    QString mJobFile;
};

} // namespace platform
