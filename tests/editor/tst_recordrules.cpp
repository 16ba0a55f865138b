// The record rules over the boxes' texts, without a window.
#include "editor/recordrules.h"
#include "platform/errors.h"

#include <QMap>
#include <QtTest>

using Texts = QMap<int, QString>;
// Registers the map with Qt's meta-type system, so a data row can carry it in a column and QFETCH
// can take it out again.
Q_DECLARE_METATYPE(Texts)

namespace {

// A record that keeps every rule: name, product, price and amount.
Texts valid(const Texts& more = {})
{
    Texts texts{{20, "Acme"}, {14, "Widget"}, {2, "$10.00"}, {4, "$5.00"}};
    // An entry given in more replaces the default under the same box number, so one call can add
    // boxes or spoil one: {20, "   "} overwrites "Acme" and leaves the other three as they are.
    for (auto it = more.begin(); it != more.end(); ++it)
        texts[it.key()] = it.value();
    return texts;
}

std::optional<recordrules::Rule> check(const Texts& texts)
{
    // A box that is missing from the map reads as an empty string, so a row lists only the boxes
    // that hold text. The lambda borrows texts, which outlives the call.
    return recordrules::FirstBrokenRule([&](int box) { return texts.value(box); });
}

} // namespace

// Three angles on the same function: which rule is reported first, what each rule says and points
// at, and what happens when a text cannot be read at all.
class tst_RecordRules : public QObject {
    Q_OBJECT
private slots:
    void firstBrokenRule_data();
    void firstBrokenRule();
    void textsOfEachRule();
    void unreadableTextsFail_data();
    void unreadableTextsFail();
};

void tst_RecordRules::firstBrokenRule_data()
{
    // Each row gives the boxes' texts and the number of the rule that must be reported, not a list
    // of all that are broken.
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<int>("rule"); // 0: every rule passes
    // With nothing filled in, rules 1 to 4 are all broken and 1 is reported. The next three rows
    // fill one box each and move the answer to 2, 3 and 4, which pins the order of the checks.
    QTest::newRow("every box empty") << Texts() << 1;
    QTest::newRow("a name") << Texts{{20, "Acme"}} << 2;
    QTest::newRow("and a product") << Texts{{20, "Acme"}, {14, "W"}} << 3;
    QTest::newRow("and a price") << Texts{{20, "Acme"}, {14, "W"}, {2, "$1.00"}} << 4;
    // Blanks count as a name: the text is not trimmed before the test for empty.
    QTest::newRow("a name of blanks") << valid({{20, "   "}}) << 0;
    QTest::newRow("the four needed boxes") << valid() << 0;
    QTest::newRow("sent, no due date") << valid({{5, "3/4/2005"}}) << 5;
    QTest::newRow("due date, not sent") << valid({{9, "3/4/2005"}}) << 6;
    // One cent is enough to count as postage and to demand a date sent, while "$0.00" in the next
    // row counts as none.
    QTest::newRow("postage, not sent") << valid({{6, "$0.01"}}) << 6;
    QTest::newRow("zero postage, not sent") << valid({{6, "$0.00"}}) << 0;
    QTest::newRow("received amount, no date") << valid({{8, "$5.00"}}) << 7;
    // Rule 8 asks for a text, not for a sum: "$0.00" satisfies it, whereas an empty box 8 with the
    // same date breaks it.
    QTest::newRow("zero received with a date") << valid({{10, "3/4/2005"}, {8, "$0.00"}}) << 0;
    QTest::newRow("received date, no amount") << valid({{10, "3/4/2005"}}) << 8;
    QTest::newRow("followup postage, no date") << valid({{12, "$1.50"}}) << 9;
    QTest::newRow("zero followup postage") << valid({{12, "$0.00"}}) << 0;
    // Sent on 5 March, due and received on 4 March: rules 10 and 11 are both broken, and the lower
    // number wins.
    const Texts sent{{5, "03/05/2005"}, {9, "03/04/2005"}, {10, "03/04/2005"}, {8, "$5.00"}};
    QTest::newRow("sent after received and due") << valid(sent) << 10;
    QTest::newRow("sent after due") << valid({{5, "3/5/2005"}, {9, "3/4/2005"}}) << 11;
    // The due date of 30 April keeps rule 11 satisfied, so the check gets as far as the followup
    // date.
    QTest::newRow("sent after the followup")
        << valid({{5, "3/5/2005"}, {9, "4/30/2005"}, {11, "3/4/2005"}}) << 12;
    // The same day in four spellings passes, so a date breaks these rules only when it is earlier
    // than the date sent.
    QTest::newRow("equal dates") << valid({{5, "3/4/2005"},
                                           {9, "03/04/2005"},
                                           {10, "Mar 4, 2005"},
                                           {8, "$5.00"},
                                           {11, "2005-03-04"}})
                                 << 0;
    // As texts, "9/1/2005" sorts after "10/1/2005" and would break rule 11; as dates, September
    // comes before October.
    QTest::newRow("dates compared, not texts") << valid({{5, "9/1/2005"}, {9, "10/1/2005"}}) << 0;
}

void tst_RecordRules::firstBrokenRule()
{
    QFETCH(Texts, texts);
    QFETCH(int, rule);
    const auto broken = check(texts);
    // No broken rule arrives as an empty optional and is mapped to 0, which works because rule
    // numbers start at 1.
    QCOMPARE(broken ? broken->number : 0, rule);
}

void tst_RecordRules::textsOfEachRule()
{
    struct Expected {
        Texts texts;
        int box;
        const char* text;
        const char* title;
        const char* tab;
    };
    // The rows stand in rule order, and the loop below relies on it: row n must break rule n
    // first. For the last three rules the box is the date compared with the date sent, not box 5
    // itself.
    const Expected table[] = {
        {Texts(), 20, "You must enter a Rebate Name before saving the record.",
         "Missing Rebate Name", "Rebate Info"},
        {Texts{{20, "A"}}, 14, "You must enter a Product Name before saving the record.",
         "Missing Product Name", "Product Info"},
        {Texts{{20, "A"}, {14, "B"}}, 2,
         "You must enter a Purchase Price before saving the record.", "Missing Purchase Price",
         "Product Info"},
        {Texts{{20, "A"}, {14, "B"}, {2, "$1.00"}}, 4,
         "You must enter a Rebate Amount before saving the record.", "Missing Rebate Amount",
         "Rebate Info"},
        {valid({{5, "3/4/2005"}}), 9, "You must enter a Date Due before saving the record.",
         "Missing Date Due", "Rebate Info"},
        {valid({{9, "3/4/2005"}}), 5, "You must enter a Date Sent before saving the record.",
         "Missing Date Sent", "Rebate Info"},
        {valid({{8, "$1.00"}}), 10, "You must enter a Date Received before saving the record.",
         "Missing Date Received", "Rebate Info"},
        {valid({{10, "3/4/2005"}}), 8,
         "You must enter an Amount Received before saving the record.", "Missing Amount Received",
         "Rebate Info"},
        {valid({{12, "$1.00"}}), 11, "You must enter a Followup Date before saving the record.",
         "Missing Followup Date", "Followup Info"},
        {valid({{5, "3/5/2005"}, {9, "3/6/2005"}, {10, "3/4/2005"}, {8, "$1.00"}}), 10,
         "Date Received must be greater than the Date Sent.", "Dates Invalid", "Rebate Info"},
        {valid({{5, "3/5/2005"}, {9, "3/4/2005"}}), 9,
         "Date Due must be greater than the Date Sent.", "Dates Invalid", "Rebate Info"},
        {valid({{5, "3/5/2005"}, {9, "3/6/2005"}, {11, "3/4/2005"}}), 11,
         "Followup Date must be greater than the Date Sent.", "Dates Invalid", "Followup Info"},
    };
    int number = 0;
    for (const Expected& e : table) {
        const auto broken = check(e.texts);
        // Leaves the test when no rule was reported, so the optional is never read while empty.
        QVERIFY(broken);
        // The counter rises before it is compared: the first row expects 1 and the twelfth 12. A
        // row put in out of order fails here.
        QCOMPARE(broken->number, ++number);
        QCOMPARE(broken->box, e.box);
        QCOMPARE(broken->text, QString::fromLatin1(e.text));
        QCOMPARE(broken->title, QString::fromLatin1(e.title));
        QCOMPARE(broken->tab, QString::fromLatin1(e.tab));
    }
}

void tst_RecordRules::unreadableTextsFail_data()
{
    // No expected number is needed: every row must end in the same error instead of a rule.
    QTest::addColumn<Texts>("texts");
    QTest::newRow("postage that is no amount") << valid({{6, "abc"}});
    QTest::newRow("followup postage that is no amount") << valid({{12, "1.2.3"}});
    // Both dates are filled in here and in the next row; with one left empty, rule 5 or 6 would be
    // reported as missing instead.
    QTest::newRow("date sent that is no date") << valid({{5, "13/45/2005"}, {9, "3/4/2005"}});
    QTest::newRow("due date that is no date") << valid({{5, "3/4/2005"}, {9, "3/45"}});
}

void tst_RecordRules::unreadableTextsFail()
{
    QFETCH(Texts, texts);
    try {
        check(texts);
        // Reached only when check returned, whether it found a broken rule or none.
        QFAIL("the rules read a text that is none");
    } catch (const platform::Error& e) {
        // The error number tells a failed conversion from other platform errors. An exception of
        // another type is not caught here and fails the test.
        QCOMPARE(e.number(), platform::errors::TypeMismatch.number);
    }
}

// Runs on a plain QCoreApplication, so the rules must stay free of widgets.
QTEST_GUILESS_MAIN(tst_RecordRules)
#include "tst_recordrules.moc"
