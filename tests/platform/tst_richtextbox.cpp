/*
 * Works a RichTextBox through its selection, placing the caret or a range and then setting text or
 * attributes there. Results are read back through the getters, as RTF taken apart by a reader, or
 * as a PDF printed through the shared Printer. Positions count a paragraph break as two
 * characters, CR and LF, and many of the numbers in the tests rest on that. The printing tests
 * install a PDF backend on the Printer and take it off again at their end.
 */
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/richtextbox.h"
#include "support/pdfwords.h"
#include "support/rtfreader.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using platform::RichTextBox;
using testsupport::ReadRtf;
using testsupport::RtfParagraph;

namespace {

// The caret attributes set just before survive this SetSelStart as long as the caret already
// stands at the end, and so apply to the added text.
void append(RichTextBox& box, const QString& text)
{
    box.SetSelStart(box.Length());
    box.SetSelText(text);
}

int errorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

class TestRichTextBox : public QObject {
    Q_OBJECT
private slots:
    void breaksCountAsCrLf_data()
    {
        QTest::addColumn<QString>("inserted");
        QTest::newRow("CR LF") << QStringLiteral("ab\r\ncd");
        QTest::newRow("lone CR") << QStringLiteral("ab\rcd");
        QTest::newRow("lone LF") << QStringLiteral("ab\ncd");
    }
    void breaksCountAsCrLf()
    {
        QFETCH(QString, inserted);
        RichTextBox box;
        // All three kinds of break are stored as CR LF, so the length is 2 + 2 + 2 = 6 even where
        // the break was inserted as one character.
        box.SetSelText(inserted);
        QCOMPARE(box.Text(), QStringLiteral("ab\r\ncd"));
        QCOMPARE(box.Length(), 6);
        QCOMPARE(box.SelStart(), 6);
        box.SetSelStart(4);
        box.SetSelLength(2);
        QCOMPARE(box.SelText(), QStringLiteral("cd"));
        // Positions 1 to 4 are b, CR, LF and c, so the selection spans the break; replacing it
        // joins the two paragraphs, and the caret ends behind the inserted dash at 1 + 1 = 2.
        box.SetSelStart(1);
        box.SetSelLength(4);
        QCOMPARE(box.SelText(), QStringLiteral("b\r\nc"));
        QCOMPARE(box.SelLength(), 4);
        box.SetSelText(QStringLiteral("-"));
        QCOMPARE(box.Text(), QStringLiteral("a-d"));
        QCOMPARE(box.SelStart(), 2);
    }

    void positionsAreClampedAndCountEveryBreak()
    {
        RichTextBox box;
        box.SetSelText(QStringLiteral("one\r\n\r\ntwo\r\nthree"));
        // 3 + 2 + 2 + 3 + 2 + 5 = 17, with three breaks of two; positions beyond either end are
        // moved to 0 or 17.
        QCOMPARE(box.Length(), 17);
        box.SetSelStart(99);
        QCOMPARE(box.SelStart(), 17);
        box.SetSelStart(-3);
        QCOMPARE(box.SelStart(), 0);
        box.SetSelStart(7); // the start of "two", after the empty paragraph
        box.SetSelLength(3);
        QCOMPARE(box.SelText(), QStringLiteral("two"));
        box.SetSelStart(0);
        box.SetSelLength(box.Length());
        QCOMPARE(box.SelText(), box.Text());
    }

    void caretAttributesGoToTheNextInsertion()
    {
        RichTextBox box;
        box.SetSelFontName(QStringLiteral("Liberation Serif"));
        box.SetSelFontSize(12);
        box.SetSelBold(true);
        append(box, QStringLiteral("Title"));
        // Putting the caret where it stands keeps what was set there.
        box.SetSelBold(false);
        box.SetSelUnderline(true);
        append(box, QStringLiteral(" heading"));
        // Unnamed attributes continue from the text before the caret.
        append(box, QStringLiteral(" more"));

        // Reads by moving the selection, so it has to wait until the caret attributes have been
        // used up by an insertion.
        const auto formatAt = [&](int start, int length) {
            box.SetSelStart(start);
            box.SetSelLength(length);
            return std::make_tuple(box.SelFontName(), box.SelFontSize(), box.SelBold(),
                                   box.SelUnderline());
        };
        QCOMPARE(formatAt(0, 5),
                 std::make_tuple(QStringLiteral("Liberation Serif"), 12.0, true, false));
        QCOMPARE(formatAt(5, 8),
                 std::make_tuple(QStringLiteral("Liberation Serif"), 12.0, false, true));
        QCOMPARE(formatAt(13, 5),
                 std::make_tuple(QStringLiteral("Liberation Serif"), 12.0, false, true));

        // On a selection the attribute goes to the selected text only.
        box.SetSelStart(1);
        box.SetSelLength(2);
        box.SetSelUnderline(true);
        QCOMPARE(formatAt(1, 2),
                 std::make_tuple(QStringLiteral("Liberation Serif"), 12.0, true, true));
        QCOMPARE(formatAt(3, 2),
                 std::make_tuple(QStringLiteral("Liberation Serif"), 12.0, true, false));
    }

    void paragraphAttributesTouchEveryParagraphOfTheSelection()
    {
        RichTextBox box;
        box.SetSelText(QStringLiteral("first\r\nsecond\r\nthird"));
        box.SetSelStart(2);
        box.SetSelLength(7); // "rst", CR LF, "se"
        box.SetSelAlignment(RichTextBox::rtfCenter);
        box.SetSelTabCount(1);
        box.SetSelTabs(0, 2880);
        box.SetSelHangingIndent(1440);
        // The starts 0, 9 and 16 lie in the first, second and third paragraph, which begin at 0, 7
        // and 15. The stop is read just where there is one, since an index beyond the count is an
        // error.
        const auto paragraph = [&](int start) {
            box.SetSelStart(start);
            return std::make_tuple(box.SelAlignment(), box.SelTabCount(),
                                   box.SelTabCount() ? box.SelTabs(0) : 0, box.SelHangingIndent());
        };
        // The selection covers just part of both paragraphs, yet the attributes apply to them
        // whole.
        QCOMPARE(paragraph(0), std::make_tuple(2, 1, 2880, 1440));
        QCOMPARE(paragraph(9), std::make_tuple(2, 1, 2880, 1440));
        QCOMPARE(paragraph(16), std::make_tuple(0, 0, 0, 0));

        // The caret's own paragraph only.
        box.SetSelStart(18);
        box.SetSelTabCount(2);
        // New stops stand at multiples of 720 until they are set.
        QCOMPARE(box.SelTabs(0), 720);
        QCOMPARE(box.SelTabs(1), 1440);
        box.SetSelStart(9);
        QCOMPARE(box.SelTabCount(), 1);

        // With one stop, 0 is the only valid index; the refused call must leave that stop as it
        // was.
        QCOMPARE(errorOf([&] { box.SetSelTabs(1, 100); }),
                 platform::errors::InvalidPropertyValue.number);
        QCOMPARE(box.SelTabs(0), 2880);
        QCOMPARE(errorOf([&] { box.SelTabs(3); }), platform::errors::InvalidPropertyValue.number);
        QCOMPARE(errorOf([&] { box.SetSelAlignment(1); }),
                 platform::errors::InvalidPropertyValue.number);
        QCOMPARE(errorOf([&] { box.SetSelFontSize(0); }),
                 platform::errors::InvalidPropertyValue.number);
    }

    void emptyingResetsTheFormats()
    {
        RichTextBox box;
        box.SetSelFontName(QStringLiteral("Liberation Serif"));
        box.SetSelFontSize(14);
        box.SetSelBold(true);
        box.SetSelUnderline(true);
        box.SetSelAlignment(RichTextBox::rtfCenter);
        box.SetSelTabCount(1);
        box.SetSelHangingIndent(2880);
        box.SetSelText(QStringLiteral("text\r\nmore"));

        box.SetSelStart(0);
        box.SetSelLength(box.Length());
        // Removing the last text also drops the character and paragraph formats, back to Arial 10,
        // left aligned, without stops or indent.
        box.SetSelText(QString());
        QCOMPARE(box.Text(), QString());
        QCOMPARE(box.Length(), 0);
        QCOMPARE(box.SelFontName(), QStringLiteral("Arial"));
        QCOMPARE(box.SelFontSize(), 10.0);
        QVERIFY(!box.SelBold());
        QVERIFY(!box.SelUnderline());
        QCOMPARE(box.SelAlignment(), 0);
        QCOMPARE(box.SelTabCount(), 0);
        QCOMPARE(box.SelHangingIndent(), 0);
        // The new text shows that no caret attribute is left waiting either.
        box.SetSelText(QStringLiteral("x"));
        box.SetSelStart(0);
        box.SetSelLength(1);
        QCOMPARE(box.SelFontName(), QStringLiteral("Arial"));
        QVERIFY(!box.SelBold());
    }

    void richTextReadsBack()
    {
        RichTextBox box;
        box.SetSelFontSize(12);
        box.SetSelBold(true);
        box.SetSelAlignment(RichTextBox::rtfCenter);
        append(box, QStringLiteral("A \\ {brace} caf\u00e9 \u20ac \U0001F600"));
        box.SetSelFontSize(10);
        box.SetSelUnderline(true);
        // This break and the one below enclose an empty paragraph. Its alignment can differ from
        // the title's, and its 10 point, bold and underlined format shows in its paragraph mark
        // alone.
        append(box, QStringLiteral("\r\n"));
        box.SetSelAlignment(RichTextBox::rtfLeft);
        append(box, QStringLiteral("\r\nHeading"));
        box.SetSelBold(false);
        box.SetSelUnderline(false);
        append(box, QStringLiteral("\r\nName:\tva\x01lue"));
        // The title has 21 UTF-16 units, the emoji counting as two; with its break the empty
        // paragraph is at 23, and that one's break puts the heading at 25. The length set next
        // runs past the end, where the selection stops.
        box.SetSelStart(25); // the heading and what follows it
        box.SetSelLength(box.Length());
        box.SetSelTabCount(1);
        box.SetSelTabs(0, 2880);
        box.SetSelHangingIndent(2880);

        const QString rtf = box.TextRTF();
        QVERIFY(rtf.startsWith(QLatin1String(
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 "
            "Arial;}}")));
        QVERIFY(rtf.endsWith(QLatin1Char('}')));
        // A \par after the last paragraph would make a reader see an empty fifth one.
        QVERIFY(!rtf.contains(QLatin1String("\\par}")));
        // Other characters have to be written as RTF escapes; this goes for the tab as well, as 9
        // is below 32.
        for (const QChar c : rtf)
            QVERIFY2(c.unicode() < 128 &&
                         (c.unicode() >= 32 || c == QLatin1Char('\r') || c == QLatin1Char('\n')),
                     qPrintable(QString::number(c.unicode())));

        const auto doc = ReadRtf(rtf.toLatin1());
        QCOMPARE(doc.fonts, QStringList{QStringLiteral("Arial")});
        QCOMPARE(doc.paragraphs.size(), 4);
        const RtfParagraph& title = doc.paragraphs[0];
        QCOMPARE(title.text, QStringLiteral("A \\ {brace} caf\u00e9 \u20ac \U0001F600"));
        QCOMPARE(title.alignment, RtfParagraph::Centre);
        QCOMPARE(title.runs.size(), 1);
        QCOMPARE(title.runs[0].format,
                 (testsupport::RtfFormat{QStringLiteral("Arial"), 12, true, false}));
        const RtfParagraph& empty = doc.paragraphs[1];
        QCOMPARE(empty.text, QString());
        QCOMPARE(empty.alignment, RtfParagraph::Left);
        QCOMPARE(empty.mark, (testsupport::RtfFormat{QStringLiteral("Arial"), 10, true, true}));
        const RtfParagraph& heading = doc.paragraphs[2];
        QCOMPARE(heading.text, QStringLiteral("Heading"));
        QCOMPARE(heading.alignment, RtfParagraph::Left);
        QCOMPARE(heading.runs[0].format.underline, true);
        QCOMPARE(heading.tabs, QList<int>{2880});
        QCOMPARE(heading.leftIndent, 2880);
        // A hanging indent is a left indent with an equal negative first line: the first line
        // starts at 0, the following ones at 2880.
        QCOMPARE(heading.firstIndent, -2880);
        const RtfParagraph& line = doc.paragraphs[3];
        QCOMPARE(line.text, QStringLiteral("Name:\tvalue"));
        QCOMPARE(line.runs[0].format,
                 (testsupport::RtfFormat{QStringLiteral("Arial"), 10, false, false}));
        QCOMPARE(line.tabs, QList<int>{2880});
    }

    void anotherFontJoinsTheTable()
    {
        RichTextBox box;
        append(box, QStringLiteral("plain "));
        box.SetSelFontName(QStringLiteral("Liberation Serif"));
        append(box, QStringLiteral("serif"));
        const auto doc = ReadRtf(box.TextRTF().toLatin1());
        QCOMPARE(doc.fonts,
                 (QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Serif")}));
        QCOMPARE(doc.paragraphs[0].runs.size(), 2);
        QCOMPARE(doc.paragraphs[0].runs[1].format.font, QStringLiteral("Liberation Serif"));
    }

    void formatRangeDrawsWholeLinesPageByPage()
    {
        QTemporaryDir dir;
        platform::Printer& printer = platform::Printer::Instance();
        printer.SetTestBackend(dir.path());
        RichTextBox box;
        for (int i = 1; i <= 40; ++i)
            append(box, QStringLiteral("Line %1%2").arg(i).arg(i < 40 ? "\r\n" : ""));
        // Two inches of height: about eleven lines of Arial 10 a page.
        const platform::TwipsRect layout{1440, 1440, 1440 * 7, 1440 * 3};
        const platform::TwipsRect page{0, 0, 12240, 15840};
        int first = 0;
        QList<int> starts;
        for (;;) {
            starts << first;
            // FormatRange draws what fits and returns the position of the first character left
            // over, which is where the next call begins; the length of the text means done.
            // NewPage comes after that test, so no blank page follows the last.
            const int next = box.FormatRange(printer, layout, page, first);
            QVERIFY(next > first);
            if (next >= box.Length())
                break;
            first = next;
            printer.NewPage();
        }
        box.FormatRangeRelease();
        printer.EndDoc();
        QVERIFY(starts.size() >= 3);
        // Each page begins at the start of a line.
        const QString text = box.Text();
        for (int start : starts)
            QVERIFY(text.mid(start).startsWith(QLatin1String("Line ")));

        const auto pdf = testsupport::ReadPdf(dir.filePath(QStringLiteral("job-1.pdf")));
        QCOMPARE(pdf.pages, int(starts.size()));
        QStringList lines;
        for (int p = 1; p <= pdf.pages; ++p) {
            lines << pdf.lines(p);
            for (const auto& w : pdf.words)
                if (w.page == p) {
                    // Twips divided by 20 are points: the rectangle runs from 1440 / 20 = 72 down
                    // to 4320 / 20 = 216.
                    QVERIFY(w.yMin >= 72 - 0.5);
                    QVERIFY(w.yMax <= 216 + 0.5);
                    if (w.text == QLatin1String("Line"))
                        QCOMPARE(qRound(w.xMin), 72);
                }
        }
        QStringList expected;
        for (int i = 1; i <= 40; ++i)
            expected << QStringLiteral("Line %1").arg(i);
        QCOMPARE(lines, expected);
        printer.ClearTestBackend();
    }

    void aPageWithoutRoomTakesNothing()
    {
        QTemporaryDir dir;
        platform::Printer& printer = platform::Printer::Instance();
        printer.SetTestBackend(dir.path());
        RichTextBox box;
        append(box, QStringLiteral("Some text\r\nmore"));
        const platform::TwipsRect page{0, 0, 12240, 15840};
        // 60 twips of height are 3 points, too low for a line, and the next rectangle has no
        // width. Both return the start position, so a caller must take no progress as lack of room
        // and stop.
        QCOMPARE(box.FormatRange(printer, {1440, 1440, 2880, 1500}, page, 0), 0);
        QCOMPARE(box.FormatRange(printer, {1440, 1440, 1440, 9000}, page, 0), 0);
        QCOMPARE(box.FormatRange(printer, {1440, 1440, 9000, 9000}, page, 0), box.Length());
        // An empty document has nothing to draw.
        RichTextBox empty;
        // Here 0 is also the length, so it means finished and not lack of room.
        QCOMPARE(empty.FormatRange(printer, {1440, 1440, 9000, 9000}, page, 0), 0);
        // The drawing opened a job that nobody reads; it is abandoned while the backend is still
        // in place.
        printer.KillDoc();
        printer.ClearTestBackend();
    }
};

QTEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
