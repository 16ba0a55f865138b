/*
 * Checks how AddRecordToRTF1 appends one rebate record to a RichTextBox as a centred title,
 * headings and label-tab-value lines. Rows go into a Database built anew for each test,
 * OpenRebateRecord fetches one by key, and the addRecord helper moves to it and calls the writer.
 * The result is then examined as plain text, as a list of paragraphs, or by reading the RTF back
 * with ReadRtf and comparing it with the box. Labels holds the expected text by paragraph index,
 * so the index numbers in the tests depend on its order. The mouse pointer is shared by the whole
 * process and is put back after each test.
 */
#include "platform/dao/recordset.h"
#include "platform/runtime.h"
#include "reports/recordwriter.h"
#include "reportsfixture.h"
#include "support/rtfreader.h"

#include <QApplication>
#include <QTest>

using namespace reportstest;
using platform::RichTextBox;

namespace {

// The record's lines as the writer lays them out, by paragraph.
const QStringList Labels{QString(),
                         QString(),
                         "Rebate Contact Info",
                         "Rebate Name: ",
                         "Exp Date: ",
                         "Address: ",
                         "Phone Number: ",
                         "E-mail Address: ",
                         "Web Site: ",
                         "Remarks: ",
                         QString(),
                         "Product Information",
                         "Product Name: ",
                         "Date Purchased: ",
                         "Place Purchased: ",
                         "Purchase Price: ",
                         "Coupon Amount: ",
                         "Rebate Amount: ",
                         QString(),
                         "Submission Info",
                         "Date Sent: ",
                         "Postage Price: ",
                         "Date Due: ",
                         "Date Received: ",
                         "Amount Received: ",
                         "Followup Date: ",
                         "Followup Postage: ",
                         "Rejected: ",
                         "Reason Rejected: ",
                         QString(),
                         QString()};

// Returns the writer's own result, so a test can expect either outcome. Text is added to whatever
// the box already holds, which lets a test call this twice to build a document of two records.
bool addRecord(RichTextBox& box, const QString& key)
{
    const auto rs = reports::OpenRebateRecord(key);
    rs->MoveFirst();
    return reports::AddRecordToRTF1(box, *rs);
}

// The line of the label in a one-record document.
QString lineOf(RichTextBox& box, const QString& label)
{
    // The tab belongs to the match, so a heading or a title that merely begins like a label is
    // passed over. The first match wins, and a second record's line would therefore never be
    // found.
    for (const QString& line : box.Text().split(QStringLiteral("\r\n")))
        if (line.startsWith(label + QLatin1Char('\t')))
            return line;
    // A null string cannot equal an expected line, which holds at least the label and its tab, so
    // a missing line fails the comparison.
    return {};
}

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each of them, and
// once more for every row of a _data table.
class TestRecordWriter : public QObject {
    Q_OBJECT

    std::unique_ptr<Database> db;

private slots:
    // A new database each time lets the tests reuse the keys "1" and "2" without meeting rows from
    // an earlier one.
    void init() { db = std::make_unique<Database>(); }
    void cleanup()
    {
        db.reset();
        // aNullNameChangesNothing ends with the hourglass showing. Without this line the tests
        // after it would start with that pointer.
        platform::SetMousePointer(platform::MousePointer::Default);
    }

    void aRecordsLayout()
    {
        // Only the name is stored, so the other value lines are expected to end right after the
        // tab.
        db->add(QStringLiteral("1"), {{QStringLiteral("RebateName"), QStringLiteral("Acme")}});
        RichTextBox box;
        StatusTrail status;
        QVERIFY(addRecord(box, QStringLiteral("1")));
        QCOMPARE(status.texts, (QStringList{"Preparing export...", "Ready..."}));
        QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
        // The selection must finish at the end of the text, the place where a following record is
        // to continue.
        QCOMPARE(box.SelStart(), box.Length());

        const QList<Paragraph> paragraphs = paragraphsOf(box);
        QCOMPARE(paragraphs.size(), 31);
        for (int i = 0; i < paragraphs.size(); ++i) {
            const Paragraph& p = paragraphs[i];
            // The blank paragraph before a heading has the heading's format too, hence the pairs 1
            // and 2, 10 and 11, 18 and 19. The two blanks at the end, 29 and 30, are plain.
            const bool heading = i == 1 || i == 2 || i == 10 || i == 11 || i == 18 || i == 19;
            // Title, blank and heading paragraphs have no tab. Index 4, for example, gives "Exp
            // Date: " and a tab, while index 11 gives "Product Information" alone. Index 3 is
            // handled in the comparison, since it repeats the name.
            const QString expected = i == 0                           ? QStringLiteral("Acme")
                                     : Labels[i].isEmpty() || heading ? Labels[i]
                                                                      : Labels[i] + "\t";
            QCOMPARE(p.text, i == 3 ? QStringLiteral("Rebate Name: \tAcme") : expected);
            QCOMPARE(p.alignment, i == 0 ? int(RichTextBox::rtfCenter) : 0);
            // Every paragraph of the record, the title's too: values at two inches.
            QCOMPARE(p.tabs, QList<int>{2880});
            // The unit is the twip, 1440 to the inch. With the indent equal to the tab stop, a
            // long value wraps to the column where it began.
            QCOMPARE(p.hangingIndent, 2880);
            const Format f = i == 0 ? Title : heading ? Heading : Plain;
            // One format per paragraph means that label and value are written alike. An empty
            // paragraph is expected to report a format as well.
            QCOMPARE(p.formats, QList<Format>{f});
        }
    }

    // Each row names a column, the value stored in it, the label of its line and the text expected
    // after the tab.
    void valueForms_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        // A default QVariant is null and stands for a column without a value. Such a line keeps
        // its label and tab with nothing behind them.
        const QVariant null;
        QTest::newRow("plain") << "PhoneNumber" << QVariant("555-1234") << "Phone Number: "
                               << "555-1234";
        QTest::newRow("plain null") << "Email" << null << "E-mail Address: "
                                    << "";
        // Stored year first, shown as month/day/year without leading zeros.
        QTest::newRow("date") << "ExpDate" << QVariant("2005-03-04") << "Exp Date: "
                              << "3/4/2005";
        QTest::newRow("date null") << "DateSent" << null << "Date Sent: "
                                   << "";
        QTest::newRow("address joined by commas")
            << "Address" << QVariant("1 Main St\r\nSuite 2\r\nSpringfield") << "Address: "
            << "1 Main St, Suite 2, Springfield";
        QTest::newRow("place joined by commas")
            << "LocationPurchased" << QVariant("Mall\r\nNorth") << "Place Purchased: "
            << "Mall, North";
        // Remarks are running text, so their line breaks turn into spaces, while those of an
        // address or a place turn into a comma and a space.
        QTest::newRow("remarks joined by spaces")
            << "Remarks" << QVariant("send\r\nthe\r\nreceipt") << "Remarks: "
            << "send the receipt";
        QTest::newRow("lone LF and CR are line breaks too")
            << "Address" << QVariant("1 Main St\nSuite 2\rSpringfield") << "Address: "
            << "1 Main St, Suite 2, Springfield";
        // Zero is an amount and is printed. Only a null leaves the money line blank, as the "money
        // null" row shows.
        QTest::newRow("money zero") << "PurchasePrice" << QVariant(0.0) << "Purchase Price: "
                                    << "$0.00";
        QTest::newRow("money, no grouping")
            << "RebateAmount" << QVariant(1234.5) << "Rebate Amount: "
            << "$1234.50";
        // The minus sign goes before the dollar sign, not between it and the digits.
        QTest::newRow("money negative") << "CouponAmount" << QVariant(-5.0) << "Coupon Amount: "
                                        << "-$5.00";
        QTest::newRow("money null") << "PostagePrice" << null << "Postage Price: "
                                    << "";
        // Only a set flag prints a word; 0 leaves the line as empty as a null would.
        QTest::newRow("rejected") << "Rejected" << QVariant(1) << "Rejected: "
                                  << "Yes";
        QTest::newRow("not rejected") << "Rejected" << QVariant(0) << "Rejected: "
                                      << "";
    }
    void valueForms()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, label);
        QFETCH(QString, value);
        // The name is stored beside the tested column because the writer refuses a record whose
        // name is null.
        db->add(QStringLiteral("1"),
                {{QStringLiteral("RebateName"), QStringLiteral("Acme")}, {column, stored}});
        RichTextBox box;
        QVERIFY(addRecord(box, QStringLiteral("1")));
        QCOMPARE(lineOf(box, label), label + "\t" + value);
    }

    void aRowAllNullButTheNameHasEveryLabel()
    {
        db->add(QStringLiteral("1"), {{QStringLiteral("RebateName"), QStringLiteral("Acme")}});
        RichTextBox box;
        QVERIFY(addRecord(box, QStringLiteral("1")));
        const QStringList lines = box.Text().split(QStringLiteral("\r\n"));
        for (int i = 4; i < Labels.size(); ++i)
            if (Labels[i].endsWith(QLatin1String(": ")))
                QCOMPARE(lines[i], Labels[i] + "\t");
    }

    void twoRecordsFollowEachOther()
    {
        db->add(QStringLiteral("1"), {{QStringLiteral("RebateName"), QStringLiteral("First")}});
        db->add(QStringLiteral("2"), {{QStringLiteral("RebateName"), QStringLiteral("Second")},
                                      {QStringLiteral("Remarks"), QStringLiteral("more")}});
        RichTextBox box;
        QVERIFY(addRecord(box, QStringLiteral("1")));
        QVERIFY(addRecord(box, QStringLiteral("2")));
        const QList<Paragraph> paragraphs = paragraphsOf(box);
        // Two records give 61 paragraphs and not 62: the empty last paragraph of the first, index
        // 30, becomes the title of the second. Index 29 stays as the blank between them, and the
        // second record's remarks stand at 30 + 9 = 39.
        QCOMPARE(paragraphs.size(), 61);
        QCOMPARE(paragraphs[29].text, QString());
        QCOMPARE(paragraphs[30].text, QStringLiteral("Second"));
        QCOMPARE(paragraphs[30].alignment, int(RichTextBox::rtfCenter));
        QCOMPARE(paragraphs[30].formats, QList<Format>{Title});
        QCOMPARE(paragraphs[39].text, QStringLiteral("Remarks: \tmore"));
        for (const Paragraph& p : paragraphs) {
            QCOMPARE(p.tabs, QList<int>{2880});
            QCOMPARE(p.hangingIndent, 2880);
        }
        // No page break, nothing but the records.
        QCOMPARE(box.Text().count(QStringLiteral("\f")), 0);
    }

    void aNullNameChangesNothing()
    {
        db->add(QStringLiteral("1"), {{QStringLiteral("RebateName"), QStringLiteral("First")}});
        // A row with nothing but its key, so RebateName is null.
        db->add(QStringLiteral("2"));
        RichTextBox box;
        QVERIFY(addRecord(box, QStringLiteral("1")));
        const QString before = box.TextRTF();
        StatusTrail status;
        QVERIFY(!addRecord(box, QStringLiteral("2")));
        // Comparing the RTF and not just the text also catches a change of formatting in the
        // record already there.
        QCOMPARE(box.TextRTF(), before);
        // The caller restores the pointer and the status line.
        QCOMPARE(status.texts, QStringList{"Preparing export..."});
        QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Hourglass);
    }

    void noCurrentRowFails()
    {
        RichTextBox box;
        // No row has this key. The writer gets the record set just as it was opened, without the
        // MoveFirst of addRecord, and must return false and leave the box empty.
        const auto rs = reports::OpenRebateRecord(QStringLiteral("none"));
        QVERIFY(!reports::AddRecordToRTF1(box, *rs));
        QCOMPARE(box.Length(), 0);
    }

    void aKeyWithAQuoteIsAValue()
    {
        db->add(QStringLiteral("it's"), {{QStringLiteral("RebateName"), QStringLiteral("Quote")}});
        const auto rs = reports::OpenRebateRecord(QStringLiteral("it's"));
        QVERIFY(!rs->Eof());
        QCOMPARE(rs->Fields(QStringLiteral("RebateName")).toString(), QStringLiteral("Quote"));
        // The key is compared as a whole. If it became part of the condition, its OR would hold
        // for the stored row and Eof() would be false.
        QVERIFY(reports::OpenRebateRecord(QStringLiteral("x' OR '1'='1"))->Eof());
    }

    void theRichTextReadsBackAsTheDocument()
    {
        // The values hold what RTF has to escape: its own backslash and braces, a tab, characters
        // beyond ASCII, and an emoji that takes two UTF-16 units.
        db->add(QStringLiteral("1"),
                {{QStringLiteral("RebateName"), QStringLiteral("Back\\slash {braces}\tcaf\u00e9")},
                 {QStringLiteral("Remarks"), QStringLiteral("\u20ac 5\tand \U0001F600\r\nbye")}});
        db->add(QStringLiteral("2"), {{QStringLiteral("RebateName"), QStringLiteral("Plain")}});
        RichTextBox box;
        QVERIFY(addRecord(box, QStringLiteral("1")));
        QVERIFY(addRecord(box, QStringLiteral("2")));
        const QString rtf = box.TextRTF();
        // With every character below 128, the toLatin1 call that follows loses nothing.
        for (const QChar c : rtf)
            QVERIFY(c.unicode() < 128);
        const auto doc = testsupport::ReadRtf(rtf.toLatin1());
        const QList<Paragraph> model = paragraphsOf(box);
        QCOMPARE(doc.paragraphs.size(), model.size());
        for (int i = 0; i < model.size(); ++i) {
            const auto& read = doc.paragraphs[i];
            QCOMPARE(read.text, model[i].text);
            QCOMPARE(int(read.alignment), model[i].alignment);
            QCOMPARE(read.tabs, model[i].tabs);
            QCOMPARE(read.leftIndent, model[i].hangingIndent);
            // RTF expresses a hanging indent as a left indent with a first line pulled back by the
            // same amount, here 2880 and -2880.
            QCOMPARE(read.firstIndent, -model[i].hangingIndent);
            QList<Format> formats;
            for (const auto& run : read.runs)
                formats << run.format;
            // An empty paragraph has no runs, so its format is taken from the paragraph mark.
            // Otherwise the list would be empty and differ from the model's.
            if (read.runs.isEmpty())
                formats << read.mark;
            QCOMPARE(formats, model[i].formats);
        }
        // Comparing with the box alone would miss an error that box and file share, so two lines
        // are also checked against literal text. The tab inside the remarks stays, and their line
        // break has become a space.
        QCOMPARE(doc.paragraphs[0].text, QStringLiteral("Back\\slash {braces}\tcaf\u00e9"));
        QCOMPARE(doc.paragraphs[9].text, QStringLiteral("Remarks: \t\u20ac 5\tand \U0001F600 bye"));
    }
};

QTEST_MAIN(TestRecordWriter)
#include "tst_recordwriter.moc"
