#pragma once

#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <vector>

class QTextBlock;
class QTextLayout;

namespace platform {

class Printer;

// A rectangle in twips, edges as the runtime's RECT gives them.
struct TwipsRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The hidden rich-text control: a document of formatted runs and paragraphs, written through
// its selection, printed a page at a time and saved as Rich Text Format.
//
// Text and positions count a paragraph break as the two characters CR LF. Inserting a CR LF, a
// lone CR or a lone LF makes one paragraph break. Character attributes set while the selection
// is the caret apply to the next insertion there; paragraph attributes apply to every paragraph
// the selection touches. Read back over a selection, an attribute is the one at its start.
// Emptying the document resets its formats: Arial 10, plain, left, no tab stop or indent.
class RichTextBox {
public:
    enum Alignment { rtfLeft = 0, rtfCenter = 2 };

    RichTextBox();
    ~RichTextBox();
    RichTextBox(const RichTextBox&) = delete;
    RichTextBox& operator=(const RichTextBox&) = delete;

    QString Text() const;
    int Length() const;

    int SelStart() const;
    // Puts the caret there (the selection becomes empty); clamped to the text.
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const;
    // Replaces the selection; the caret then stands after the inserted text.
    void SetSelText(const QString& text);

    QString SelFontName() const;
    void SetSelFontName(const QString& name);
    double SelFontSize() const;
    void SetSelFontSize(double points);
    bool SelBold() const;
    void SetSelBold(bool bold);
    bool SelUnderline() const;
    void SetSelUnderline(bool underline);

    // rtfLeft or rtfCenter; another value raises InvalidPropertyValue.
    int SelAlignment() const;
    void SetSelAlignment(int alignment);
    // Tab stops in twips from the paragraph's left edge. A count that grows adds stops at the
    // default spacing after the last one; an index beyond the count raises.
    int SelTabCount() const;
    void SetSelTabCount(int count);
    int SelTabs(int index) const;
    void SetSelTabs(int index, int twips);
    // How far the second and later lines start to the right of the first, in twips.
    int SelHangingIndent() const;
    void SetSelHangingIndent(int twips);

    // Draws on the printer's current page, inside `layout` (twips from the top-left of the
    // printable area, clipped to `page`), the whole lines from character `first` on that fit;
    // returns the first character not drawn (Length() once everything is drawn). A page that
    // takes no line returns `first`.
    int FormatRange(Printer& printer, const TwipsRect& layout, const TwipsRect& page, int first);
    // Frees what FormatRange keeps between pages.
    void FormatRangeRelease();

    // The whole document as Rich Text Format: ASCII, no line break after the final "}".
    QString TextRTF() const;

private:
    struct PageLayout;
    // Paragraph attributes, kept by index in each paragraph's user state (0 the default).
    struct ParagraphStyle {
        int alignment = rtfLeft;
        QList<int> tabs; // twips
        int hangingIndent = 0;
        bool operator==(const ParagraphStyle&) const = default;
    };

    int toDocument(int position) const;
    int toRuntime(int position) const;
    void mergeChar(const QTextCharFormat& format);
    template <class Change> void changeParagraphs(Change change);
    int styleOf(const QTextBlock& block) const;
    const ParagraphStyle& startStyle() const;
    QTextCharFormat startCharFormat() const;
    void resetFormats();
    QTextLayout& layoutOf(const QTextBlock& block, Printer& printer, double width);

    QTextDocument mDoc;
    QTextCursor mCursor;
    std::vector<ParagraphStyle> mStyles;
    // Bumped by every change, so a kept page layout is never reused for changed text.
    quint64 mVersion = 0;
    std::unique_ptr<PageLayout> mPage;
};

} // namespace platform
