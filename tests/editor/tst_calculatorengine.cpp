// The calculator's arithmetic, key by key, without its window.
#include "editor/calculatorengine.h"

#include <QtTest>

using platform::Currency;

namespace {

// Presses keys written as captions apart by spaces; a longer word is pressed a character at a
// time ("200" is three digits), except "CE". The alerts come back as letters, "D" for a
// division by zero and "O" for an overflow.
QString press(CalculatorEngine& engine, const QString& keys)
{
    // Letters are appended in the order the alerts are raised, one at most for each key, so "D"
    // means exactly one division by zero and an empty string means that no key raised an alert.
    QString alerts;
    for (const QString& word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Splitting by an empty separator gives the single characters with an empty string at both
        // ends, which SkipEmptyParts drops: "200" becomes "2", "0", "0". Without the exception
        // "CE" would be pressed as "C" and then "E".
        const QStringList captions =
            word == "CE" ? QStringList{word} : word.split(QString(), Qt::SkipEmptyParts);
        for (const QString& caption : captions) {
            // The switch has no default, so a compiler can warn here when Alert gains a value that
            // has no letter yet.
            switch (engine.press(caption)) {
            case CalculatorEngine::Alert::DivideByZero:
                alerts += 'D';
                break;
            case CalculatorEngine::Alert::Overflow:
                alerts += 'O';
                break;
            case CalculatorEngine::Alert::None:
                break;
            }
        }
    }
    return alerts;
}

// Turns a table's start text into the amount an engine is opened with. Empty text means a
// default-made Currency. Other text must parse, because value() is taken without asking whether
// there is one.
Currency amount(const QString& text)
{
    return text.isEmpty() ? Currency() : Currency::parse(text).value();
}

} // namespace

// QtTest runs the private slots and feeds each test from the slot of the same name ending in
// _data, once for each row. Both tests that press keys from a table build a new engine for every
// row, so no row depends on what an earlier one pressed.
class tst_CalculatorEngine : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void overflowKeepsRunningResult();
    void readoutAmount_data();
    void readoutAmount();
    void captionOfTypedCharacter_data();
    void captionOfTypedCharacter();
};

// Each row gives the start amount, the keys in the notation of press(), the readout after the last
// key and the alerts of all the keys together. The values must follow the order of the columns.
void tst_CalculatorEngine::keys_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("alerts");

    QTest::newRow("opened with 0") << ""
                                   << ""
                                   << "0."
                                   << "";
    QTest::newRow("opened with 19.99") << "19.99"
                                       << ""
                                       << "19.99"
                                       << "";
    // The start value behaves like an entry still open: the 5 is appended to "19.99" and does not
    // replace it.
    QTest::newRow("start value is being typed") << "19.99"
                                                << "5"
                                                << "19.995"
                                                << "";
    QTest::newRow("opened with -12.5") << "-12.5"
                                       << ""
                                       << "-12.5"
                                       << "";
    // An entry without decimals is shown with its point, whether typed or given as the start
    // value.
    QTest::newRow("whole number start") << "10"
                                        << ""
                                        << "10."
                                        << "";
    // The start value is entered whole, not cut to its first 8 characters.
    QTest::newRow("long start value") << "123456.78"
                                      << ""
                                      << "123456.78"
                                      << "";
    QTest::newRow("nine-digit start value") << "123456789"
                                            << ""
                                            << "123456789."
                                            << "";

    // A computed result has no trailing point: "15" here, against "2." for the typed digit in the
    // next row. The readout's form thus tells a result from an entry.
    QTest::newRow("sum") << ""
                         << "7 + 8 ="
                         << "15"
                         << "";
    // After "=" the 2 replaces the 15. Appending it, as with a start value, would show "152".
    QTest::newRow("digit after = starts anew") << ""
                                               << "7 + 8 = 2"
                                               << "2."
                                               << "";
    QTest::newRow("chain") << ""
                           << "2 + 3 + 4 ="
                           << "9"
                           << "";
    // The second "+" computes the waiting 2 + 3 and shows 5 before the next operand is typed.
    QTest::newRow("chain shows running result") << ""
                                                << "2 + 3 +"
                                                << "5"
                                                << "";
    // The refused division leaves the 9 in its entry form, with the point, instead of a result or
    // an error text.
    QTest::newRow("divide by zero") << ""
                                    << "9 / 0 ="
                                    << "9."
                                    << "D";
    // The 9 is still the running value after the alert, so + 1 makes 10. The single "D" also shows
    // that the second "=" does not try the division again.
    QTest::newRow("divide by zero goes on") << ""
                                            << "9 / 0 = + 1 ="
                                            << "10"
                                            << "D";
    // A "-" straight after another operator is the sign of the next number: 5 + (-3) = 2. Were it
    // to replace the "+", the result would be 5 - 3, which is 2 as well, so the lone minus rows
    // below are the ones that show the sign at work.
    QTest::newRow("negative right operand") << ""
                                            << "5 + - 3 ="
                                            << "2"
                                            << "";
    QTest::newRow("negative first number") << ""
                                           << "- 5"
                                           << "-5."
                                           << "";
    // Unlike "-", an "X" after "+" can only be an operator, and it replaces the waiting one: 5 X 3
    // = 15.
    QTest::newRow("last operator wins") << ""
                                        << "5 + X 3 ="
                                        << "15"
                                        << "";
    QTest::newRow("one third") << ""
                               << "1 / 3 ="
                               << "0.333333333333333"
                               << "";
    // The chain goes on with the unrounded quotient. Multiplying the 15 digits shown,
    // 0.333333333333333, by 3 would give 0.999999999999999.
    QTest::newRow("full precision kept") << ""
                                         << "1 / 3 X 3 ="
                                         << "1"
                                         << "";
    // With no operation waiting, "=" leaves the 3 as an entry, hence "3." with its point.
    QTest::newRow("clear entry") << ""
                                 << "5 CE 3 ="
                                 << "3."
                                 << "";
    // CE drops only the number being entered. The 5 and the "+" stay, so the 3 completes 5 + 3 =
    // 8.
    QTest::newRow("clear entry keeps operation") << ""
                                                 << "5 + CE 3 ="
                                                 << "8"
                                                 << "";
    // C goes back to the amount the engine was opened with, not to zero, even after a finished
    // sum. Without a start amount that is "0.", as the next row shows.
    QTest::newRow("C enters start again") << "10"
                                          << "5 + 3 = C"
                                          << "10."
                                          << "";
    QTest::newRow("C without start") << ""
                                     << "5 + 3 = C"
                                     << "0."
                                     << "";
    // If the 5 survived the C, the readout would be 7, and if the sum 8 did, 10. The point in "2."
    // is the form of an entry, not of a computed sum.
    QTest::newRow("C forgets running result") << ""
                                              << "5 + 3 C + 2 ="
                                              << "2."
                                              << "";
    QTest::newRow("leading zeros stay") << ""
                                        << "005"
                                        << "005."
                                        << "";
    QTest::newRow("decimals") << ""
                              << "1.5"
                              << "1.5"
                              << "";
    // Only the second point is dropped. The digit after it is still appended, so "1.5" becomes
    // "1.52".
    QTest::newRow("second decimal point ignored") << ""
                                                  << "1.5.2"
                                                  << "1.52"
                                                  << "";
    QTest::newRow("decimal first") << ""
                                   << ".5"
                                   << "0.5"
                                   << "";
    // A point typed before any digit gets a zero in front of it, after the sign if there is one.
    QTest::newRow("negative decimal") << ""
                                      << "- ."
                                      << "-0."
                                      << "";
    // After "=" the result 15 is the left operand, so here "-" subtracts: 15 - 5 = 10. As a sign
    // it would start a new number and give -5.
    QTest::newRow("subtract after =") << ""
                                      << "7 + 8 = - 5 ="
                                      << "10"
                                      << "";
    // After an operator, "%" takes the percentage of the left operand: 200 X 10 / 100 = 20. The
    // "=" then adds nothing, so the result is 20 and not 220.
    QTest::newRow("percent of sum") << ""
                                    << "200 + 10 % ="
                                    << "20"
                                    << "";
    // With no left operand the entry is just divided by 100.
    QTest::newRow("percent alone") << ""
                                   << "50 %"
                                   << "0.5"
                                   << "";

    // "=" again repeats nothing; a count above 2 computes as 2 and never stalls.
    QTest::newRow("= again") << ""
                             << "7 + 8 = = ="
                             << "15"
                             << "";
    // The first "%" gives 5 X 3 / 100 = 0.15 and the second divides that by 100, giving 0.0015.
    // Taking 0.15 percent of the 5 again would give 0.0075.
    QTest::newRow("double percent") << ""
                                    << "5 + 3 % % ="
                                    << "0.0015"
                                    << "";
    // Nothing of the double percent may leak into the next sum, so 7 + 8 still makes 15.
    QTest::newRow("after double percent") << ""
                                          << "5 + 3 % % = 7 + 8 ="
                                          << "15"
                                          << "";

    // Results: 15 significant digits, "." always, the exponent form outside 0.0001 to 1E15.
    QTest::newRow("0.1 + 0.2") << ""
                               << "0.1 + 0.2 ="
                               << "0.3"
                               << "";
    QTest::newRow("zero") << ""
                          << "2 - 2 ="
                          << "0"
                          << "";
    // In floating point 0 times -1 is a negative zero, which must not show as "-0".
    QTest::newRow("negative zero") << ""
                                   << "0 X - 1 ="
                                   << "0"
                                   << "";
    // The sum is 1E14, which has 15 digits and still fits the plain form. The next row reaches
    // 1E15, the first value in exponent form.
    QTest::newRow("below 1E15") << ""
                                << "99999999999999 + 1 ="
                                << "100000000000000"
                                << "";
    QTest::newRow("1E15") << ""
                          << "999999999999999 + 1 ="
                          << "1E+15"
                          << "";
    // The value lies below 1E15, but rounding it to 15 digits reaches 1E15. The form therefore has
    // to follow from the rounded number, not from the exact one.
    QTest::newRow("rounds up to 1E15") << ""
                                       << "999999999999999.9 + 0 ="
                                       << "1E+15"
                                       << "";
    QTest::newRow("big") << ""
                         << "123456789 X 987654321 X 1000 ="
                         << "1.21932631112635E+20"
                         << "";
    // The lower limit itself still takes the plain form. The next row, a tenth of it, takes the
    // exponent form, with at least two exponent digits: "1E-05".
    QTest::newRow("0.0001") << ""
                            << "1 / 10000 ="
                            << "0.0001"
                            << "";
    QTest::newRow("below 0.0001") << ""
                                  << "1 / 100000 ="
                                  << "1E-05"
                                  << "";
    QTest::newRow("small negative") << ""
                                    << "0 - 15 / 1000000 ="
                                    << "-1.5E-05"
                                    << "";
    QTest::newRow("trailing zeros dropped") << ""
                                            << "2.50 X 2 ="
                                            << "5"
                                            << "";

    // A lone "-" is no number and counts as 0.
    QTest::newRow("lone minus as first operand") << ""
                                                 << "5 + - = 3 ="
                                                 << "-3"
                                                 << "";
    // The percentage is 5 X 0 / 100 = 0, shown as a result without a point.
    QTest::newRow("percent of lone minus") << ""
                                           << "5 + - %"
                                           << "0"
                                           << "";
    QTest::newRow("lone minus shows") << ""
                                      << "5 + -"
                                      << "-"
                                      << "";
}

void tst_CalculatorEngine::keys()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, readout);
    QFETCH(QString, alerts);
    CalculatorEngine engine(amount(start));
    // The keys have to be pressed before the readout is compared. A failing QCOMPARE leaves the
    // function, so the readout is looked at only when the alerts are as expected.
    QCOMPARE(press(engine, keys), alerts);
    QCOMPARE(engine.readout(), readout);
}

void tst_CalculatorEngine::overflowKeepsRunningResult()
{
    // 1E200 fits in a double, whose largest value is about 1.8E308, but the product 1E400 does
    // not. The overflow thus comes from the multiplication, not from the typed numbers.
    const QString big = "1" + QString(200, '0');
    CalculatorEngine engine;
    QCOMPARE(press(engine, big + " X " + big + " ="), QString("O"));
    QCOMPARE(engine.readout(), big + ".");
    // The running 1E200 is still usable after the alert. Adding 1 does not change it within 15
    // digits, whereas a lost running value would leave a readout near 1.
    QCOMPARE(press(engine, "+ 1 ="), QString());
    QCOMPARE(engine.readout(), QString("1E+200"));
    // A typed number too long for a double counts as 0, like any readout that is no number.
    CalculatorEngine huge;
    press(huge, "2 + " + QString(400, '9') + " =");
    QCOMPARE(huge.readout(), QString("2"));
}

void tst_CalculatorEngine::readoutAmount_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("amount"); // empty: no amount
    QTest::newRow("typed whole number") << "12"
                                        << "12";
    // The result 0.333333333333333 comes back as an amount with four decimals.
    QTest::newRow("one third") << "1 / 3 ="
                               << "0.3333";
    QTest::newRow("negative") << "- 5"
                              << "-5";
    // A lone "-" counts as 0 in the arithmetic, yet as an amount it is absent, not zero.
    QTest::newRow("lone minus") << "5 + -"
                                << "";
    QTest::newRow("too big") << "1000000000000000 X 10 ="
                             << "";
    QTest::newRow("large amount") << "123456789012.34"
                                  << "123456789012.34";
}

void tst_CalculatorEngine::readoutAmount()
{
    QFETCH(QString, keys);
    // This local name hides the helper function amount() for the rest of the test.
    QFETCH(QString, amount);
    CalculatorEngine engine;
    press(engine, keys);
    const auto value = engine.readoutAmount();
    // Whether there is an amount is settled first. Past this check a missing value is an expected
    // one, and the text is compared only when there is something to compare.
    QCOMPARE(value.has_value(), !amount.isEmpty());
    if (value)
        QCOMPARE(value->toPlainText(), amount);
}

// An empty caption stands for a character that is no key.
void tst_CalculatorEngine::captionOfTypedCharacter_data()
{
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("digit") << QChar('7') << "7";
    // The multiply key's caption is "X", but it is typed as "*". The letter x itself is no key,
    // while c works in both cases.
    QTest::newRow("star") << QChar('*') << "X";
    QTest::newRow("slash") << QChar('/') << "/";
    QTest::newRow("plus") << QChar('+') << "+";
    QTest::newRow("minus") << QChar('-') << "-";
    QTest::newRow("equals") << QChar('=') << "=";
    QTest::newRow("percent") << QChar('%') << "%";
    QTest::newRow("point") << QChar('.') << ".";
    QTest::newRow("c") << QChar('c') << "C";
    QTest::newRow("C") << QChar('C') << "C";
    QTest::newRow("x is no key") << QChar('x') << "";
    QTest::newRow("comma is no key") << QChar(',') << "";
    QTest::newRow("space") << QChar(' ') << "";
    // U+0665 is a digit by Unicode's rules, so a test with QChar::isDigit would let it through.
    // Only 0 to 9 may be keys.
    QTest::newRow("other digit") << QChar(0x0665) << "";
}

void tst_CalculatorEngine::captionOfTypedCharacter()
{
    QFETCH(QChar, typed);
    QFETCH(QString, caption);
    QCOMPARE(CalculatorEngine::captionOf(typed), caption);
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The .moc file
// is included below because a class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_CalculatorEngine)
#include "tst_calculatorengine.moc"
