// The record form's box rules without a window: keys by kind of box, the week converter's
// answers and the checks' rewrites.
#include "editor/fieldrules.h"

#include <QtTest>

using fieldrules::KeyRule;
using rebatefields::Kind;

// The test table stores its values by meta type, so both enums must be declared before addColumn
// and QFETCH can use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(KeyRule)

class tst_FieldRules : public QObject {
    Q_OBJECT
private slots:
    void keysByKind_data();
    void keysByKind();
    void kindsOfTheFields();
    void weeksToDays_data();
    void weeksToDays();
    void checkedTexts_data();
    void checkedTexts();
    void proposedDateDue();
};

// The keys of a row are tried one at a time, and every one of them must give the row's rule.
void tst_FieldRules::keysByKind_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<KeyRule>("rule");
    const auto row = [](const char* name, Kind kind, const QString& keys, KeyRule rule) {
        QTest::newRow(name) << kind << keys << rule;
    };
    row("date: digits, slash, backspace", Kind::Date, "0123456789/\b", KeyRule::Pass);
    row("date: one-key dates", Kind::Date, "tTyY+=-_", KeyRule::DateKey);
    row("date: week converter", Kind::Date, "wW", KeyRule::WeekConverter);
    row("date: calendar", Kind::Date, "cC", KeyRule::Calendar);
    // A hex escape takes in all the hex digits that follow it, so the character after \x1a in
    // these strings must not be 0 to 9 or a to f.
    row("date: anything else", Kind::Date, "a .,$\r\x1a\t", KeyRule::Drop);
    row("money: digits, point, dollar, backspace", Kind::Money, "0123456789.$\b", KeyRule::Pass);
    row("money: calculator", Kind::Money, "cC", KeyRule::Calculator);
    row("money: anything else", Kind::Money, "a -,/\r\x1a+", KeyRule::Drop);
    row("phone: letters", Kind::Phone, "aZqQ", KeyRule::PhoneDigit);
    // These count as letters in Unicode but have no digit on a phone's keys. Only plain A to Z in
    // either case may be turned into digits, so phone boxes drop the accented ones.
    const QString accented = QStringLiteral("\u00e9\u00c9\u00ff");
    row("phone: accented letters", Kind::Phone, accented, KeyRule::Drop);
    // Phone boxes let Return through, while date and money boxes drop it.
    row("phone: the rest", Kind::Phone, "0 ()-+\b\r", KeyRule::Pass);
    row("other: everything", Kind::Other, QStringLiteral("aZ0 -\r\b\x1a") + accented,
        KeyRule::Pass);
    // Esc undoes in every kind of box, even in Other, which passes all the keys tried above. The
    // kind's number keeps the row names apart.
    for (Kind kind : {Kind::Date, Kind::Money, Kind::Phone, Kind::Other})
        QTest::newRow(qPrintable(QStringLiteral("Esc undoes %1").arg(int(kind))))
            << kind << QStringLiteral("\x1b") << KeyRule::Undo;
}

void tst_FieldRules::keysByKind()
{
    QFETCH(Kind, kind);
    QFETCH(QString, keys);
    QFETCH(KeyRule, rule);
    // The message gives the key's code, because control characters such as backspace could not be
    // read in it.
    for (const QChar key : keys)
        QVERIFY2(fieldrules::RuleOf(kind, key.unicode()) == rule,
                 qPrintable(QStringLiteral("key %1").arg(key.unicode())));
}

void tst_FieldRules::kindsOfTheFields()
{
    // The kind is looked up by the field's name, the expected one by its index. Renaming or
    // renumbering a field so that the two no longer agree fails here.
    for (const rebatefields::Field& f : rebatefields::Fields) {
        const Kind kind = rebatefields::KindOf(QString::fromLatin1(f.dataField));
        const int i = f.index;
        // A field whose index is not listed here is expected to be Other, so a new date, money or
        // phone field has to be added.
        const Kind expected =
            (i == 5 || i == 10 || i == 9 || i == 11 || i == 1 || i == 19) ? Kind::Date
            : (i == 4 || i == 2 || i == 6 || i == 8 || i == 12 || i == 3) ? Kind::Money
            : i == 13                                                     ? Kind::Phone
                                                                          : Kind::Other;
        QVERIFY2(kind == expected, f.dataField);
    }
}

// The answer times 7, rounded to whole days. INT_MIN stands in the table for a refused answer, and
// no accepted answer comes near it.
void tst_FieldRules::weeksToDays_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("days"); // INT_MIN: no number
    const int none = INT_MIN;
    QTest::newRow("the default") << "8" << 56;
    // 1.5 weeks are 10.5 days and go down to the even 10. In the next row 2.5 weeks are 17.5 days
    // and go up to the even 18.
    QTest::newRow("a half rounds to even, down") << "1.5" << 10;
    QTest::newRow("a half rounds to even, up") << "2.5" << 18;
    // 7 times this is 10.500000000000007, just above the tie, so it rounds up to 11 and not to the
    // even 10.
    QTest::newRow("a tie from far digits is above it") << "1.500000000000001" << 11;
    QTest::newRow("negative") << "-2" << -14;
    QTest::newRow("negative half") << "-1.5" << -10;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("blanks around") << "  3 " << 21;
    QTest::newRow("a leading point") << ".5" << 4;
    QTest::newRow("a trailing point") << "3." << 21;
    // 4681 X 7 = 32767, the largest signed 16-bit number. 5000 weeks would be 35000 days and are
    // refused.
    QTest::newRow("the last weeks in range") << "4681" << 32767;
    QTest::newRow("past the range") << "5000" << none;
    QTest::newRow("far past the range") << "123456789" << none;
    QTest::newRow("letters") << "abc" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("a point alone") << "." << none;
    QTest::newRow("grouping") << "1,000" << none;
    QTest::newRow("exponent") << "1e2" << none;
    QTest::newRow("inf") << "inf" << none;
    QTest::newRow("nan") << "nan" << none;
    QTest::newRow("two points") << "1.2.3" << none;
}

void tst_FieldRules::weeksToDays()
{
    QFETCH(QString, answer);
    QFETCH(int, days);
    const auto result = fieldrules::WeeksToDays(answer);
    QCOMPARE(result.value_or(INT_MIN), days);
}

void tst_FieldRules::checkedTexts_data()
{
    QTest::addColumn<bool>("date");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("checked"); // "<none>": refused
    const QString none = QStringLiteral("<none>");
    QTest::newRow("date without zeros") << true << "3/4/2005"
                                        << "03/04/2005";
    QTest::newRow("two-digit year") << true << "3/4/05"
                                    << "03/04/2005";
    QTest::newRow("no date") << true << "13/45/2005" << none;
    QTest::newRow("month name") << true << "Mar 4, 2005"
                                << "03/04/2005";
    QTest::newRow("one decimal") << false << "12.5"
                                 << "$12.50";
    // Grouping commas are accepted in money and left out of the rewritten text, whereas the week
    // converter refuses them.
    QTest::newRow("grouped, one decimal") << false << "$1,234.5"
                                          << "$1234.50";
    QTest::newRow("two points") << false << "1.2.3" << none;
    QTest::newRow("negative") << false << "-5"
                              << "-$5.00";
    // The sign may come after the dollar in the text, but the rewritten form always puts it in
    // front.
    QTest::newRow("negative as loaded") << false << "$-5.00"
                                        << "-$5.00";
    QTest::newRow("letters") << false << "abc" << none;
}

void tst_FieldRules::checkedTexts()
{
    QFETCH(bool, date);
    QFETCH(QString, text);
    QFETCH(QString, checked);
    const auto result =
        date ? fieldrules::CheckedDateText(text) : fieldrules::CheckedMoneyText(text);
    // A refused text has no value at all. The marker keeps that apart from an empty string.
    QCOMPARE(result.value_or(QStringLiteral("<none>")), checked);
}

void tst_FieldRules::proposedDateDue()
{
    // The proposal is 56 days on, the same as the converter's 8 weeks: 27 days to March 31 and 29
    // more to April 29. It is written without leading zeros.
    QCOMPARE(fieldrules::ProposedDateDue(QStringLiteral("03/04/2005")),
             std::optional<QString>(QStringLiteral("4/29/2005")));
    // 56 days from November 5 end exactly on the last day in range. One day later there is no
    // proposal, just as for a text that is no date.
    QCOMPARE(fieldrules::ProposedDateDue(QStringLiteral("11/5/9999")),
             std::optional<QString>(QStringLiteral("12/31/9999")));
    QCOMPARE(fieldrules::ProposedDateDue(QStringLiteral("11/6/9999")), std::nullopt);
    QCOMPARE(fieldrules::ProposedDateDue(QStringLiteral("13/45/2005")), std::nullopt);
    // Both ends of the range are tried: the first day of the year 100 is inside, while the day
    // before it and the first day of the year 10000 are outside.
    QVERIFY(fieldrules::InDateRange(QDate(100, 1, 1)));
    QVERIFY(!fieldrules::InDateRange(QDate(10000, 1, 1)));
    QVERIFY(!fieldrules::InDateRange(QDate(99, 12, 31)));
}

QTEST_GUILESS_MAIN(tst_FieldRules)
#include "tst_fieldrules.moc"
