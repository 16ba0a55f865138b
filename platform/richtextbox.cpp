#include "richtextbox.h"

#include "errors.h"
#include "printer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPrinter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace platform {

namespace {

constexpr double TwipsPerInch = 1440;
// The control's default tab spacing.
constexpr int DefaultTabTwips = 720;

const QString DefaultFont = QStringLiteral("Arial");
constexpr double DefaultSize = 10;

QTextCharFormat defaultCharFormat()
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{DefaultFont});
    format.setFontPointSize(DefaultSize);
    format.setFontWeight(QFont::Normal);
    format.setFontUnderline(false);
    return format;
}

QString fontName(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? DefaultFont : families.first();
}

double fontSize(const QTextCharFormat& format)
{
    // fontPointSize gives 0 when the size was never set, so the property is tested first.
    return format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : DefaultSize;
}

bool bold(const QTextCharFormat& format)
{
    return format.fontWeight() >= QFont::Bold;
}

QFont fontOf(const QTextCharFormat& format)
{
    QFont font(fontName(format));
    font.setPointSizeF(fontSize(format));
    font.setBold(bold(format));
    font.setUnderline(format.fontUnderline());
    return font;
}

[[noreturn]] void invalidValue()
{
    Raise(errors::InvalidPropertyValue, QStringLiteral("RichTextBox"));
}

// Qt scales a text option's tab positions from its own notion of a screen inch to the paint
// device's; what one twip comes to is measured once per device and font resolution.
double tabUnitsPerPixel(const QFont& deviceFont, const QPaintDevice* device)
{
    constexpr double probe = 1000;
    // The x shows where the stop at 1000 lands. If its left edge is at 250 device pixels, an
    // option position must be 4 times the pixels wanted.
    QTextLayout layout(QStringLiteral("\tx"), deviceFont, device);
    QTextOption option;
    option.setTabs({QTextOption::Tab(probe, QTextOption::LeftTab)});
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that the x never wraps to a second line.
    line.setLineWidth(1e6);
    layout.endLayout();
    const double x = line.cursorToX(1);
    return x > 0 ? probe / x : 1;
}

// Qt lays a paragraph out to place a cursor, and keeps that layout, unless an edit is open.
// Nothing ever shows this document, so every change runs inside one.
class EditScope {
public:
    explicit EditScope(QTextCursor& cursor) : mCursor(cursor) { mCursor.beginEditBlock(); }
    ~EditScope() { mCursor.endEditBlock(); }
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    // Held by reference: the cursor must not be replaced or destroyed while a scope is open.
    QTextCursor& mCursor;
};

} // namespace

// What FormatRange keeps between pages: the paragraph that a page ended in, laid out.
struct RichTextBox::PageLayout {
    // Matches no paragraph number. This and the next four fields are the key under which layout
    // may be reused.
    int block = -1;
    quint64 version = 0;
    const QPaintDevice* device = nullptr;
    double dpi = 0;
    double width = 0;
    std::unique_ptr<QTextLayout> layout;
    // By device resolution.
    QHash<int, double> tabScale;
    // Layout formats by the document's character format index.
    QHash<int, QTextCharFormat> formats;
};

RichTextBox::RichTextBox() : mCursor(&mDoc)
{
    // Undo would keep every insertion; a document margin would shift what FormatRange draws.
    mDoc.setUndoRedoEnabled(false);
    mDoc.setDocumentMargin(0);
    mDoc.setDefaultFont(fontOf(defaultCharFormat()));
    resetFormats();
}

RichTextBox::~RichTextBox() = default;

void RichTextBox::resetFormats()
{
    const EditScope edit(mCursor);
    // Index 0 is the default style that styleOf falls back on, so the list is never empty.
    mStyles.assign(1, ParagraphStyle());
    mCursor.setBlockCharFormat(defaultCharFormat());
    mCursor.setCharFormat(defaultCharFormat());
}

// Positions of the runtime count CR LF for a paragraph break; the document counts one.
int RichTextBox::toRuntime(int position) const
{
    // Paragraph n has n breaks before it, each one position longer for callers. With paragraphs AB
    // and CD, the C is at 3 in the document and at 4 for callers.
    return position + mDoc.findBlock(position).blockNumber();
}

int RichTextBox::toDocument(int position) const
{
    if (position <= 0)
        return 0;
    // The document's count includes the last paragraph's separator, so one less is the last place
    // a cursor can stand.
    if (position >= Length())
        return mDoc.characterCount() - 1;
    // Writers work near the end: walking back a few paragraphs beats a search there.
    int number = mDoc.blockCount() - 1;
    // The walk carries the start of each paragraph along by subtracting lengths. For AB and CD the
    // count is 6, so start goes from 5 to 3, and CD begins at 3 + 1 = 4 for callers. Position 3,
    // between CR and LF, falls to AB and is cut to 2, the end of its text. Up to 64 paragraphs,
    // this loop always finds the answer.
    int start = mDoc.characterCount() - 1;
    for (QTextBlock b = mDoc.lastBlock(); b.isValid() && number >= mDoc.blockCount() - 64;
         b = b.previous(), --number) {
        start -= b.length() - 1;
        if (start + number <= position)
            return start + std::min(position - (start + number), b.length() - 1);
        --start;
    }
    // The last paragraph that starts at or before the position.
    int low = 0;
    int high = mDoc.blockCount() - 1;
    while (low < high) {
        // Rounded up because low may be set to mid: with low 4 and high 5, rounding down would
        // give 4 again and never end.
        const int mid = (low + high + 1) / 2;
        const QTextBlock b = mDoc.findBlockByNumber(mid);
        if (b.position() + mid <= position)
            low = mid;
        else
            high = mid - 1;
    }
    const QTextBlock block = mDoc.findBlockByNumber(low);
    // Between CR and LF counts as the end of the paragraph's text.
    const int offset = std::min(position - (block.position() + low), block.length() - 1);
    return block.position() + offset;
}

QString RichTextBox::Text() const
{
    QString text;
    text.reserve(Length());
    for (QTextBlock b = mDoc.begin(); b.isValid(); b = b.next()) {
        if (b != mDoc.begin())
            text += QLatin1String("\r\n");
        text += b.text();
    }
    return text;
}

int RichTextBox::Length() const
{
    // One separator per paragraph is already counted. The last one is taken off, and each break
    // adds one for its second character: AB and CD give 6 - 1 + 2 - 1 = 6.
    return mDoc.characterCount() - 1 + mDoc.blockCount() - 1;
}

int RichTextBox::SelStart() const
{
    return toRuntime(mCursor.selectionStart());
}

void RichTextBox::SetSelStart(int start)
{
    const int position = toDocument(start);
    // The caret staying where it is keeps the attributes set for the next insertion.
    if (!mCursor.hasSelection() && mCursor.position() == position)
        return;
    const EditScope edit(mCursor);
    mCursor.setPosition(position);
}

int RichTextBox::SelLength() const
{
    // The ends are converted separately, as each break inside the selection counts twice.
    return toRuntime(mCursor.selectionEnd()) - toRuntime(mCursor.selectionStart());
}

void RichTextBox::SetSelLength(int length)
{
    const int start = SelStart();
    const int anchor = toDocument(start);
    const int end = toDocument(start + std::max(length, 0));
    if (end == anchor && !mCursor.hasSelection() && mCursor.position() == anchor)
        return;
    const EditScope edit(mCursor);
    // The anchor goes to the start and the caret to the end, so SelStart keeps its value.
    mCursor.setPosition(anchor);
    mCursor.setPosition(end, QTextCursor::KeepAnchor);
}

QString RichTextBox::SelText() const
{
    QString text = mCursor.selectedText();
    // Qt separates the paragraphs of a selection with U+2029; callers get CR LF.
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return text;
}

void RichTextBox::SetSelText(const QString& text)
{
    ++mVersion;
    // Emptied as a whole, the document starts afresh at once: removing its text first would
    // take as long as writing it.
    const bool emptied = text.isEmpty() && mCursor.selectionStart() == 0 &&
                         mCursor.selectionEnd() >= mDoc.characterCount() - 1;
    // The edit has to close before the code below clears the document and replaces the cursor that
    // the scope refers to.
    if (!emptied) {
        const EditScope edit(mCursor);
        // The style and the paragraph number are read before the edit, which may merge or split
        // paragraphs. The number still finds the first of them afterwards.
        const QTextBlock first = mDoc.findBlock(mCursor.selectionStart());
        const int style = styleOf(first);
        const int from = first.blockNumber();
        if (text.isEmpty())
            mCursor.removeSelectedText();
        else
            mCursor.insertText(text);
        // The paragraphs of the inserted text continue the one it was inserted into.
        const QTextBlock last = mCursor.block();
        // Text with one break inserted into a centered paragraph leaves two centered paragraphs. A
        // deletion across paragraphs leaves one, with the style of the first.
        for (QTextBlock b = mDoc.findBlockByNumber(from); b.isValid(); b = b.next()) {
            b.setUserState(style);
            if (b == last)
                break;
        }
    }
    if (emptied || mDoc.isEmpty()) {
        // Keeps a report from depending on the one before it.
        mDoc.clear();
        mCursor = QTextCursor(&mDoc);
        // Format indices start over in a cleared document, so formats cached by index would name
        // the wrong fonts.
        mPage.reset();
        resetFormats();
    }
}

QTextCharFormat RichTextBox::startCharFormat() const
{
    // Without a selection this is the format the next insertion will take, including attributes
    // just set.
    if (!mCursor.hasSelection())
        return mCursor.charFormat();
    // With a selection the first selected character decides. The cursor's own format could be that
    // of the character before it.
    const int position = mCursor.selectionStart();
    const QTextBlock block = mDoc.findBlock(position);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    // Reached when the selection starts at the end of a paragraph's text, where no fragment holds
    // the position.
    return block.charFormat();
}

void RichTextBox::mergeChar(const QTextCharFormat& format)
{
    ++mVersion;
    const EditScope edit(mCursor);
    // The format carries only the property being set, so the others survive: making mixed fonts
    // bold keeps each font. Without a selection it applies to the next text inserted.
    mCursor.mergeCharFormat(format);
}

QString RichTextBox::SelFontName() const
{
    return fontName(startCharFormat());
}

void RichTextBox::SetSelFontName(const QString& name)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{name});
    mergeChar(format);
}

double RichTextBox::SelFontSize() const
{
    return fontSize(startCharFormat());
}

void RichTextBox::SetSelFontSize(double points)
{
    // Written as a negation so that NaN is refused too.
    if (!(points > 0))
        invalidValue();
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeChar(format);
}

bool RichTextBox::SelBold() const
{
    return bold(startCharFormat());
}

void RichTextBox::SetSelBold(bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeChar(format);
}

bool RichTextBox::SelUnderline() const
{
    return startCharFormat().fontUnderline();
}

void RichTextBox::SetSelUnderline(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    mergeChar(format);
}

int RichTextBox::styleOf(const QTextBlock& block) const
{
    const int style = block.userState();
    // A block whose state was never set has -1, which gives the default style, as does an index
    // outside the list.
    return style > 0 && style < int(mStyles.size()) ? style : 0;
}

const RichTextBox::ParagraphStyle& RichTextBox::startStyle() const
{
    // The reference points into mStyles, so it must not be held across changeParagraphs, which may
    // move the list's storage.
    return mStyles[styleOf(mDoc.findBlock(mCursor.selectionStart()))];
}

// Gives every paragraph that the selection touches the style that `change` makes of its own.
template <class Change> void RichTextBox::changeParagraphs(Change change)
{
    ++mVersion;
    // From old style index to new one: change runs once per distinct style, and paragraphs that
    // shared a style go on sharing one.
    QHash<int, int> changed;
    const QTextBlock last = mDoc.findBlock(mCursor.selectionEnd());
    for (QTextBlock b = mDoc.findBlock(mCursor.selectionStart()); b.isValid(); b = b.next()) {
        const int style = styleOf(b);
        auto to = changed.find(style);
        if (to == changed.end()) {
            // A copy is changed, never the entry itself, because paragraphs outside the selection
            // may use it as well.
            ParagraphStyle next = mStyles[style];
            change(next);
            // An equal style is reused, so repeated changes don't grow the list. When none is
            // equal, the distance from begin is the list's size, the index that push_back then
            // fills; it is taken first because push_back invalidates the iterator.
            const auto known = std::find(mStyles.begin(), mStyles.end(), next);
            to = changed.insert(style, int(known - mStyles.begin()));
            if (known == mStyles.end())
                mStyles.push_back(std::move(next));
        }
        b.setUserState(*to);
        if (b == last)
            break;
    }
}

int RichTextBox::SelAlignment() const
{
    return startStyle().alignment;
}

void RichTextBox::SetSelAlignment(int alignment)
{
    if (alignment != rtfLeft && alignment != rtfCenter)
        invalidValue();
    changeParagraphs([alignment](ParagraphStyle& p) { p.alignment = alignment; });
}

int RichTextBox::SelTabCount() const
{
    return int(startStyle().tabs.size());
}

void RichTextBox::SetSelTabCount(int count)
{
    if (count < 0 || count > 32)
        invalidValue();
    changeParagraphs([count](ParagraphStyle& p) {
        while (p.tabs.size() > count)
            p.tabs.removeLast();
        // New stops continue from the last one: a single stop at 1000 raised to a count of 3 gives
        // 1000, 1720 and 2440. With no stops yet they start at 720.
        while (p.tabs.size() < count)
            p.tabs.append((p.tabs.isEmpty() ? 0 : p.tabs.last()) + DefaultTabTwips);
    });
}

int RichTextBox::SelTabs(int index) const
{
    const QList<int>& tabs = startStyle().tabs;
    if (index < 0 || index >= tabs.size())
        invalidValue();
    return tabs[index];
}

void RichTextBox::SetSelTabs(int index, int twips)
{
    if (index < 0 || twips < 0)
        invalidValue();
    // Checked before any paragraph changes, as every touched paragraph must have the stop.
    const QTextBlock last = mDoc.findBlock(mCursor.selectionEnd());
    for (QTextBlock b = mDoc.findBlock(mCursor.selectionStart()); b.isValid(); b = b.next()) {
        if (index >= mStyles[styleOf(b)].tabs.size())
            invalidValue();
        if (b == last)
            break;
    }
    changeParagraphs([index, twips](ParagraphStyle& p) { p.tabs[index] = twips; });
}

int RichTextBox::SelHangingIndent() const
{
    return startStyle().hangingIndent;
}

void RichTextBox::SetSelHangingIndent(int twips)
{
    changeParagraphs([twips](ParagraphStyle& p) { p.hangingIndent = twips; });
}

// ---- printing

QTextLayout& RichTextBox::layoutOf(const QTextBlock& block, Printer& printer, double width)
{
    if (!mPage)
        mPage = std::make_unique<PageLayout>();
    PageLayout& page = *mPage;
    const QPaintDevice* device = &printer.Device();
    const double dpi = printer.DpiX();
    // A hit is the usual case when a paragraph runs over a page's end and the next call resumes in
    // it. The reference returned belongs to mPage and lasts until another paragraph is laid out or
    // mPage is released.
    if (page.layout && page.block == block.blockNumber() && page.version == mVersion &&
        page.device == device && page.dpi == dpi && page.width == width)
        return *page.layout;

    const auto pixels = [dpi](double twips) { return twips * dpi / TwipsPerInch; };
    QTextBlock::iterator it = block.begin();
    // An empty paragraph takes the height of its paragraph mark's font.
    const QTextCharFormat first = it.atEnd() ? block.charFormat() : it.fragment().charFormat();
    const QFont base(fontOf(first), device);
    auto layout = std::make_unique<QTextLayout>(block.text(), base, device);

    QList<QTextLayout::FormatRange> formats;
    for (; !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // These entries don't depend on mVersion, since an index keeps its meaning until the
        // document is cleared.
        auto format = page.formats.find(fragment.charFormatIndex());
        if (format == page.formats.end()) {
            // Only the font is set, completed with the defaults by fontOf. It is not tied to a
            // device, so the entry serves any printer.
            QTextCharFormat f;
            f.setFont(fontOf(fragment.charFormat()));
            format = page.formats.insert(fragment.charFormatIndex(), f);
        }
        // Fragments count from the document's start, the layout from the paragraph's.
        formats.append({fragment.position() - block.position(), fragment.length(), *format});
    }
    layout->setFormats(formats);

    // Measured once per resolution, with the base font of the first paragraph that needs it.
    auto scale = page.tabScale.find(int(dpi));
    if (scale == page.tabScale.end())
        scale = page.tabScale.insert(int(dpi), tabUnitsPerPixel(base, device));
    const ParagraphStyle& paragraph = mStyles[styleOf(block)];
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(paragraph.alignment == rtfCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    QList<QTextOption::Tab> tabs;
    // At 600 dpi a stop at 720 twips is 300 pixels, which the scale then turns into the option's
    // own units.
    for (int tab : paragraph.tabs)
        tabs.append(QTextOption::Tab(pixels(tab) * *scale, QTextOption::LeftTab));
    option.setTabs(tabs);
    option.setTabStopDistance(pixels(DefaultTabTwips) * *scale);
    layout->setTextOption(option);

    // A hanging indent: the first line at the left edge, the others that far in.
    const double firstIndent = 0;
    const double indent = pixels(paragraph.hangingIndent);
    double y = 0;
    layout->beginLayout();
    // An empty text still yields one line, which gives an empty paragraph its height.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // lineCount already includes the line just created, so 1 means the first.
        const double x = layout->lineCount() == 1 ? firstIndent : indent;
        line.setLeadingIncluded(true);
        line.setPosition(QPointF(x, y));
        // At least one pixel, even if the indent is wider than the area. The width has to be set
        // before the height is read, as setting it is what fills the line.
        line.setLineWidth(std::max(width - x, 1.0));
        y += line.height();
    }
    layout->endLayout();

    // The key is stored together with the finished layout, so the two always describe the same
    // paragraph.
    page.block = block.blockNumber();
    page.version = mVersion;
    page.device = device;
    page.dpi = dpi;
    page.width = width;
    page.layout = std::move(layout);
    return *page.layout;
}

int RichTextBox::FormatRange(Printer& printer, const TwipsRect& layout, const TwipsRect& page,
                             int first)
{
    // Counts as a printer output and may begin a job or a page, even when the checks below find
    // nothing to draw.
    QPainter& painter = printer.Painter();
    const int length = Length();
    first = std::clamp(first, 0, length);
    if (first >= length)
        return length;
    const double dpiX = printer.DpiX();
    const double dpiY = printer.DpiY();
    // The layout rectangle decides where lines wrap and the page breaks; the page rectangle only
    // clips.
    const double left = layout.Left * dpiX / TwipsPerInch;
    const double right = layout.Right * dpiX / TwipsPerInch;
    const double top = layout.Top * dpiY / TwipsPerInch;
    const double bottom = layout.Bottom * dpiY / TwipsPerInch;
    // Returning first tells the caller that nothing was drawn. A line taller than the area has a
    // similar effect, so a page loop must check that the result moves on.
    if (right <= left || bottom <= top)
        return first;

    // Paired with restore below, so the clip doesn't stay on the printer's painter.
    painter.save();
    painter.setClipRect(
        QRectF(QPointF(page.Left * dpiX / TwipsPerInch, page.Top * dpiY / TwipsPerInch),
               QPointF(page.Right * dpiX / TwipsPerInch, page.Bottom * dpiY / TwipsPerInch)));
    const int start = toDocument(first);
    QTextBlock block = mDoc.findBlock(start);
    int offset = start - block.position();
    double y = top;
    // Length here means that everything has fitted so far, and the loop goes on while that holds.
    // A page break puts in the start of the first line that did not fit.
    int next = length;
    for (; block.isValid() && next == length; block = block.next(), offset = 0) {
        QTextLayout& laid = layoutOf(block, printer, right - left);
        for (int i = 0; i < laid.lineCount(); ++i) {
            const QTextLine line = laid.lineAt(i);
            // Skips lines that end before the range: with 40 characters a line and an offset of
            // 40, the first is passed over. The last line is exempt, or an empty paragraph, whose
            // only line has length 0, would lose its height.
            if (line.textStart() + line.textLength() <= offset && i + 1 < laid.lineCount())
                continue;
            if (y + line.height() > bottom) {
                next = toRuntime(block.position() + line.textStart());
                break;
            }
            // A line draws at its own place in the paragraph plus this point, so its y is taken
            // off: a line at 120 that belongs at 50 is given -70. Its x, the indent, still counts.
            line.draw(&painter, QPointF(left, y - line.y()));
            y += line.height();
        }
    }
    painter.restore();
    return next;
}

void RichTextBox::FormatRangeRelease()
{
    // The measured tab scales and cached formats go with the layout; a later FormatRange builds
    // them again.
    mPage.reset();
}

// ---- Rich Text Format

namespace {

// The defaults are what an RTF reader assumes before any control word, 24 half-points being 12
// points. RtfWriter starts from them, so the control's 10 points are written as \fs20 at the first
// run.
struct RunFormat {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool underline = false;
};

class RtfWriter {
public:
    explicit RtfWriter(QString& out) : mOut(out) {}

    void word(QLatin1String control, int value)
    {
        mOut += control;
        mOut += QString::number(value);
        mDelimit = true;
    }
    void word(QLatin1String control)
    {
        mOut += control;
        mDelimit = true;
    }

    // Writes only what differs from the run before. That holds across paragraphs, because \pard
    // resets paragraph settings but not character ones.
    void format(const RunFormat& f)
    {
        if (f.font != mRun.font)
            word(QLatin1String("\\f"), f.font);
        if (f.halfPoints != mRun.halfPoints)
            word(QLatin1String("\\fs"), f.halfPoints);
        if (f.bold != mRun.bold)
            word(f.bold ? QLatin1String("\\b") : QLatin1String("\\b0"));
        if (f.underline != mRun.underline)
            word(f.underline ? QLatin1String("\\ul") : QLatin1String("\\ulnone"));
        mRun = f;
    }

    // ASCII only: RTF's specials escaped, a TAB as \tab, anything above 127 as \uN? with a
    // signed 16-bit N (a surrogate pair as two), other control characters dropped.
    void text(const QString& text)
    {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == u'\t') {
                word(QLatin1String("\\tab"));
            } else if (u >= 0x80) {
                // The value wraps to signed 16 bits: U+20AC is written as 8364, U+FFFD as -3.
                word(QLatin1String("\\u"), int(qint16(u)));
                mOut += QLatin1Char('?');
                mDelimit = false;
            } else if (u >= 0x20) {
                // The reader swallows this space as the end of the control word. Without it, \b
                // followed by old would read as one word, \bold.
                if (mDelimit)
                    mOut += QLatin1Char(' ');
                mDelimit = false;
                if (u == u'\\' || u == u'{' || u == u'}')
                    mOut += QLatin1Char('\\');
                mOut += c;
            }
        }
    }

    // Control words that need a delimiter before text.
    void words(const QString& controls)
    {
        mOut += controls;
        mDelimit = true;
    }

    // For text that ends its own control word, as the line break after \par does, so no space
    // follows.
    void raw(QLatin1String text)
    {
        mOut += text;
        mDelimit = false;
    }

private:
    QString& mOut;
    RunFormat mRun;
    // True while the output ends in a control word that following text would run into.
    bool mDelimit = false;
};

} // namespace

QString RichTextBox::TextRTF() const
{
    // Arial is font 0 and the document's default; any other font named gets the next number.
    QStringList fonts{DefaultFont};
    const auto fontNumber = [&fonts](const QString& name) {
        qsizetype n = fonts.indexOf(name);
        if (n < 0) {
            fonts.append(name);
            n = fonts.size() - 1;
        }
        return int(n);
    };
    // Formats by their index in the document, and each paragraph style's control words.
    QHash<int, RunFormat> runs;
    // Sizes go out in half-points, rounded to the nearest: 10.5 points become 21. The first use of
    // a format also gives its font a number.
    const auto runFormat = [&](int index, const QTextCharFormat& f) {
        auto run = runs.find(index);
        if (run == runs.end())
            run = runs.insert(index,
                              RunFormat{fontNumber(fontName(f)), int(std::lround(fontSize(f) * 2)),
                                        bold(f), f.fontUnderline()});
        return *run;
    };
    // Runs parallel to mStyles, so styleOf gives the index into both.
    std::vector<QString> paragraphs(mStyles.size());
    for (std::size_t i = 0; i < mStyles.size(); ++i) {
        const ParagraphStyle& style = mStyles[i];
        QString& words = paragraphs[i];
        // \pard clears what the paragraph before had set, so each style lists everything it needs.
        words = style.alignment == rtfCenter ? QStringLiteral("\\pard\\qc")
                                             : QStringLiteral("\\pard\\ql");
        for (int tab : style.tabs)
            words += QStringLiteral("\\tx%1").arg(tab);
        // \li moves all lines in and the negative \fi takes the first back to the edge: 360 gives
        // \li360\fi-360, the shape layoutOf draws.
        if (style.hangingIndent != 0)
            words +=
                QStringLiteral("\\li%1\\fi%2").arg(style.hangingIndent).arg(-style.hangingIndent);
    }

    // Built before the header, since the font table that precedes it is complete only when every
    // run has been seen.
    QString body;
    body.reserve(Length() * 2);
    RtfWriter out(body);
    for (QTextBlock b = mDoc.begin(); b.isValid(); b = b.next()) {
        // \par stands between paragraphs, so the last has none after it and no extra empty
        // paragraph appears on reading.
        if (b != mDoc.begin())
            out.raw(QLatin1String("\\par\r\n"));
        out.words(paragraphs[styleOf(b)]);
        QTextBlock::iterator it = b.begin();
        // An empty paragraph keeps the format of its mark, which gives it its height.
        if (it.atEnd())
            out.format(runFormat(b.charFormatIndex(), b.charFormat()));
        for (; !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            out.format(runFormat(fragment.charFormatIndex(), fragment.charFormat()));
            out.text(fragment.text());
        }
    }

    // \deftab720 has to agree with DefaultTabTwips for tabs to fall where layoutOf puts them.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720\\uc1{\\fonttbl");
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        QString name;
        // The name goes through a writer of its own, so braces, backslashes and characters beyond
        // ASCII are escaped as in the body.
        RtfWriter(name).text(fonts[i]);
        // The name is filled in by the last arg call, so a percent sign with a digit in it is not
        // taken for a place marker.
        rtf += QStringLiteral("{\\f%1\\f%2\\fcharset0 %3;}")
                   .arg(i)
                   .arg(i == 0 ? QStringLiteral("swiss") : QStringLiteral("nil"), name);
    }
    rtf += QLatin1String("}\r\n");
    rtf += body;
    rtf += QLatin1Char('}');
    return rtf;
}

} // namespace platform
