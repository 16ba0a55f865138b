// The rules of the text and field helpers.
#include "core/modUtilities.h"
#include "platform/app.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/settings.h"
#include "tests/support/fixtures.h"

#include <QTest>

using namespace modUtilities;
using platform::Currency;

// Checks the helpers mostly through tables of rows, each naming one rule with its input and
// result. Several helpers take their text by reference, and some must change it while others must
// not, so the tests look at the argument after the call as well as at the returned value.
class TestTextHelpers : public QObject {
    Q_OBJECT
private slots:
    void nz()
    {
        // Without a second argument Null becomes an empty text, which is itself not Null.
        QCOMPARE(Nz(platform::Null).toString(), QString());
        QVERIFY(!platform::IsNull(Nz(platform::Null)));
        QCOMPARE(Nz(platform::Null, QStringLiteral("0")).toString(), QStringLiteral("0"));
        // An empty text counts as a value, so the substitute "0" is not used.
        QCOMPARE(Nz(QString(), QStringLiteral("0")).toString(), QString());
        QCOMPARE(Nz(QVariant(42), 0).toInt(), 42);
        // A field without a current row reads as Null.
        auto noRow = []() -> platform::Variant {
            // Nz also takes a function and calls it itself. This lets it catch the error for a
            // missing record, which would otherwise be thrown before Nz was even entered.
            throw platform::Error(platform::errors::NoCurrentRecord.number,
                                  QStringLiteral("No current record."));
        };
        QCOMPARE(Nz(noRow, QStringLiteral("none")).toString(), QStringLiteral("none"));
        QCOMPARE(Nz([] { return platform::Variant(QStringLiteral("x")); }).toString(),
                 QStringLiteral("x"));
    }

    // The "after" column is the text as the helper leaves it: a plain number without sign,
    // grouping or trailing zeros when accepted, and the unchanged input when refused.
    void validateCurrency_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("plain") << "12.50" << true << "12.5";
        QTest::newRow("whole") << "7.00" << true << "7";
        QTest::newRow("dollar") << "$12.50" << true << "12.5";
        QTest::newRow("grouping") << "$1,234,567.89" << true << "1234567.89";
        QTest::newRow("minus") << "-3.25" << true << "-3.25";
        // Parentheses mean a negative amount, as in bookkeeping: "($4.10)" becomes "-4.1".
        QTest::newRow("parentheses") << "($4.10)" << true << "-4.1";
        // Amounts keep four decimals, so 0.123456 is rounded to 0.1235.
        QTest::newRow("many decimals") << "0.123456" << true << "0.1235";
        // Exactly half way between 0.0000 and 0.0001. Rounding to the even digit would give 0, so
        // this row fixes the direction as upwards.
        QTest::newRow("half up at the fifth") << "0.00005" << true << "0.0001";
        QTest::newRow("letters") << "abc" << false << "abc";
        QTest::newRow("letters after a number") << "12x" << false << "12x";
        QTest::newRow("two points") << "1.2.3" << false << "1.2.3";
        QTest::newRow("a lone sign") << "$" << false << "$";
    }
    void validateCurrency()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, after);
        // The call rewrites text in place, so it must come before the comparison on the next line.
        QCOMPARE(ValidateCurrency(text), ok);
        QCOMPARE(text, after);
    }

    void isLetter_data()
    {
        QTest::addColumn<QString>("ch");
        QTest::addColumn<bool>("letter");
        QTest::newRow("k") << "k" << true;
        QTest::newRow("K") << "K" << true;
        QTest::newRow("e acute") << QStringLiteral("é") << true;
        QTest::newRow("E acute") << QStringLiteral("É") << true;
        // The last character of Latin-1, U+00FF; the row for U+0142 below lies past that range and
        // is refused, although Unicode calls it a letter.
        QTest::newRow("y diaeresis") << QStringLiteral("ÿ") << true;
        QTest::newRow("5") << "5" << false;
        QTest::newRow("dash") << "-" << false;
        QTest::newRow("space") << " " << false;
        QTest::newRow("beyond Western") << QStringLiteral("ł") << false;
    }
    void isLetter()
    {
        QFETCH(QString, ch);
        QFETCH(bool, letter);
        QCOMPARE(IsLetter(ch), letter);
    }
    void isLetterOfNothingFails()
    {
        // With no character to judge, the helper raises an error and does not answer false.
        QVERIFY_THROWS_EXCEPTION(platform::Error, IsLetter(QString()));
    }

    // Three helpers share these rows: one accepts or refuses the whole text, one keeps the digits,
    // and one keeps digits together with parentheses, dash and slash.
    void phoneText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("phoneChars");
        QTest::newRow("number") << "(555)123-45" << true << "55512345"
                                << "(555)123-45";
        QTest::newRow("empty") << "" << true << ""
                               << "";
        // A space is enough to refuse the text, yet dropping it gives "(555)123-45", which the row
        // above accepts.
        QTest::newRow("space") << "(555) 123-45" << false << "55512345"
                               << "(555)123-45";
        QTest::newRow("slash") << "555/1234" << true << "5551234"
                               << "555/1234";
        QTest::newRow("dot") << "555.1234" << false << "5551234"
                             << "5551234";
        // Dropping the spaces and the x from "(1) 2-3 x4" leaves "(1)2-34", and the digits alone
        // are "1234".
        QTest::newRow("letters") << "(1) 2-3 x4" << false << "1234"
                                 << "(1)2-34";
        // The first character is an Arabic-Indic three, a digit to Unicode; just 0 to 9 count
        // here, so "12" is left.
        QTest::newRow("other digits") << QStringLiteral("٣12") << false << "12"
                                      << "12";
    }
    void phoneText()
    {
        QFETCH(QString, text);
        QFETCH(bool, phone);
        QFETCH(QString, digits);
        QFETCH(QString, phoneChars);
        QCOMPARE(IsPhoneText(text), phone);
        QCOMPARE(DigitsOnly(text), digits);
        QCOMPARE(PhoneCharsOnly(text), phoneChars);
    }

    void phoneKeyDigit_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("digit");
        QTest::newRow("2") << "abcABC" << 2;
        QTest::newRow("3") << "defDEF" << 3;
        QTest::newRow("4") << "ghiGHI" << 4;
        QTest::newRow("5") << "jklJKL" << 5;
        QTest::newRow("6") << "mnoMNO" << 6;
        QTest::newRow("7") << "prsPRS" << 7;
        QTest::newRow("8") << "tuvTUV" << 8;
        QTest::newRow("9") << "wxyWXY" << 9;
        // Q and Z are missing from the rows for 7 and 9 because they map to 0 here.
        QTest::newRow("0") << "qzQZ" << 0;
        QTest::newRow("digit 5") << "5" << 5;
        QTest::newRow("digit 0") << "0" << 0;
    }
    void phoneKeyDigit()
    {
        QFETCH(QString, letters);
        QFETCH(int, digit);
        for (QChar c : letters)
            QCOMPARE(PhoneKeyDigit(QString(c)), digit);
    }
    void phoneKeyDigitOfOthersFails()
    {
        // The accented letter passes IsLetter but has no place on a phone key, so being a letter
        // is not a sufficient check before this call.
        for (const QString& ch : {QStringLiteral("é"), QStringLiteral("-"), QString()})
            QVERIFY_THROWS_EXCEPTION(platform::Error, PhoneKeyDigit(ch));
    }

    void dateFromKey_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("result");
        // The first of March in a year without a leap day, so one day back is 28 February.
        const QDate today(2005, 3, 1);
        QTest::newRow("t") << today << int('t') << "" << today;
        // The keys t and y work from today and ignore the date in the text; the plus and minus
        // keys step from the date in the text.
        QTest::newRow("T with a date") << today << int('T') << "6/15/2004" << today;
        QTest::newRow("y over a month end") << today << int('y') << "" << QDate(2005, 2, 28);
        QTest::newRow("Y over a year end")
            << QDate(2005, 1, 1) << int('Y') << "" << QDate(2004, 12, 31);
        QTest::newRow("+ over a year end")
            << today << int('+') << "12/31/1999" << QDate(2000, 1, 1);
        // The equals sign acts as plus and the underscore as minus. From 2/28/2004 one day on is
        // 29 February, as 2004 is a leap year.
        QTest::newRow("= over a leap day")
            << today << int('=') << "2/28/2004" << QDate(2004, 2, 29);
        // With no date to step from, the result is today itself, not the day after.
        QTest::newRow("+ empty") << today << int('+') << "" << today;
        QTest::newRow("- over a month start")
            << today << int('-') << "3/1/2005" << QDate(2005, 2, 28);
        QTest::newRow("_ over a year start")
            << today << int('_') << "01/01/2000" << QDate(1999, 12, 31);
        QTest::newRow("- empty") << today << int('-') << "" << today;
        // Steps onto the last day of the range, and the row after it onto the first, 1 January of
        // the year 100; both ends are still valid results.
        QTest::newRow("+ at the range end")
            << today << int('+') << "12/30/9999" << QDate(9999, 12, 31);
        QTest::newRow("- at the range start") << today << int('-') << "1/2/100" << QDate(100, 1, 1);
        // A key without a meaning gives today, even though the text holds a different date.
        QTest::newRow("other key") << today << int('x') << "5/5/2005" << today;
        // A step needs a readable date; for other text the result is the zero date and not an
        // error.
        QTest::newRow("not a date") << today << int('+') << "soon" << platform::ZeroDate();
    }
    void dateFromKey()
    {
        QFETCH(QDate, today);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QDate, result);
        // Fixes today for the length of the test, so the rows do not depend on the day they are
        // run.
        testsupport::FixedClock clock(QDateTime(today, QTime(10, 0)));
        // Kept to show that the helper leaves the caller's key as it was.
        const int before = key;
        QCOMPARE(DateFromKey(key, text), result);
        QCOMPARE(key, before);
    }

    void replaceText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        // The replacement contains the text searched for. The search must go on behind what was
        // inserted, or the "(" in "{(}" would be found again without end.
        QTest::newRow("not inside a replacement") << "a(b)c("
                                                  << "("
                                                  << "{(}"
                                                  << "a{(}b)c{(}";
        QTest::newRow("absent") << "abc"
                                << "x"
                                << "y"
                                << "abc";
        // The search ignores letter case, and the letters around the match keep theirs.
        QTest::newRow("letter case") << "ABC"
                                     << "b"
                                     << "x"
                                     << "AxC";
        QTest::newRow("several") << "aAaA"
                                 << "a"
                                 << "-"
                                 << "----";
        QTest::newRow("longer find") << "Mr. mr. MR."
                                     << "mr."
                                     << "Dr."
                                     << "Dr. Dr. Dr.";
        QTest::newRow("empty text") << ""
                                    << "a"
                                    << "b"
                                    << "";
        // An empty text to find matches nothing, so the input comes back unchanged.
        QTest::newRow("empty find") << "abc"
                                    << ""
                                    << "x"
                                    << "abc";
    }
    void replaceText()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        // The result is a new text; this copy shows that the argument was not touched.
        const QString original = text;
        QCOMPARE(ReplaceText(text, find, replacement), result);
        QCOMPARE(text, original);
    }

    // Parentheses group keys in SendKeys, and braces make them plain characters. Both kinds must
    // be wrapped without wrapping the braces or parentheses just added. The text is changed in
    // place.
    void escapeSendKeysParens()
    {
        QString text = QStringLiteral("(555) 123");
        EscapeSendKeysParens(text);
        QCOMPARE(text, QStringLiteral("{(}555{)} 123"));
    }

    void defaultPostage_data()
    {
        QTest::addColumn<QString>("stored"); // "-" for no stored option
        // Units are ten-thousandths of the currency unit: 0.37 is 3700 and 1.5 is 15000.
        QTest::addColumn<qint64>("units");
        // No stored option gives the built-in 0.32, while a stored but empty or unreadable one
        // gives 0.
        QTest::newRow("absent") << "-" << qint64(3200);
        QTest::newRow("money text") << "$0.37" << qint64(3700);
        QTest::newRow("plain") << "1.5" << qint64(15000);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("not an amount") << "cheap" << qint64(0);
    }
    void defaultPostage()
    {
        QFETCH(QString, stored);
        QFETCH(qint64, units);
        // Has to exist before SaveSetting, so that the option goes into settings that last for
        // this row alone.
        testsupport::ScratchSettings settings;
        if (stored != QLatin1String("-"))
            platform::SaveSetting(platform::App::Title(), "Options", "Postage", stored);
        QCOMPARE(DefaultPostage().units(), units);
    }
};

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
