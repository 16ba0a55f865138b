// The find dialog's rule for an item's text, without any window.
#include "core/findpattern.h"

#include <QTest>

// One table drives the matching rules, and a separate test guards against the time a pattern of
// many stars could take.
class tst_FindPattern : public QObject {
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
    void noExponentialWalk();
};

// Each row holds a search, a text and whether they match. A search may be found anywhere in the
// text and ignores case. The wildcards are * for any run, even an empty one, ? for one character,
// # for one digit, and [list] or [!list] for one character in or outside a list.
void tst_FindPattern::matches_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("match");
    const QString item = QStringLiteral("12/5/2026: Acme Mail-In Rebate");
    // This text holds no digit, so it serves the row where # must fail.
    const QString undated = QStringLiteral("No date: Widget Rebate");

    QTest::newRow("anywhere") << "mail-in" << item << true;
    QTest::newRow("case does not matter") << "ACME MAIL" << item << true;
    QTest::newRow("typed in capitals, no date") << "NO DATE" << undated << true;
    QTest::newRow("not there") << "rebates" << item << false;
    QTest::newRow("whole text") << item << item << true;
    QTest::newRow("longer than the text") << item + "!" << item << false;
    QTest::newRow("accented letters fold") << "CAFÉ"
                                           << "café bonus" << true;

    QTest::newRow("# any digit") << "#" << item << true;
    QTest::newRow("# needs a digit") << "#" << undated << false;
    QTest::newRow("? any one character") << "?" << undated << true;
    // Unlike *, which matches even an empty text below, ? must use up one character.
    QTest::newRow("? needs a character") << "?"
                                         << "" << false;
    // Fits Acme: the a, then c and m for the two question marks, then the e.
    QTest::newRow("?? spans two") << "a??e" << item << true;
    QTest::newRow("#1? digit, one, one more") << "#1?"
                                              << "Rebate 51x" << true;
    // The # takes 5 and the 1 takes 1, which leaves nothing for the question mark. In the row
    // above it takes the x.
    QTest::newRow("#1? with nothing after the one") << "#1?"
                                                    << "Rebate 51" << false;
    QTest::newRow("* any run") << "acme*rebate" << item << true;
    QTest::newRow("* keeps the order") << "rebate*acme" << item << false;
    QTest::newRow("* alone") << "*"
                             << "" << true;
    // The stars take the gaps between the three letters a, and the last one reaches the b. The
    // next row differs only in its final letter.
    QTest::newRow("many stars") << "*a*a*a*b"
                                << "a a a b" << true;
    QTest::newRow("many stars, no b") << "*a*a*a*b"
                                      << "a a a a" << false;

    QTest::newRow("[list]") << "[xyz]idget" << undated << false;
    QTest::newRow("[list] hit") << "[vw]idget" << undated << true;
    QTest::newRow("[range]") << "[a-c]cme" << item << true;
    QTest::newRow("[range] in capitals") << "[A-C]CME" << item << true;
    // The letters cme occur once in this text, after a capital A. Case is ignored for an excluding
    // list too, so that A is ruled out and nothing else fits.
    QTest::newRow("[!list]") << "[!a]cme" << item << false;
    QTest::newRow("[!list] hit") << "[!x]cme" << item << true;
    QTest::newRow("pattern characters in a list are plain") << "[?]"
                                                            << "why?" << true;
    QTest::newRow("pattern characters in a list, none there") << "[*#]"
                                                              << "abc 1" << false;
    // The hyphen has no character before it in the list, so it starts no range and matches the one
    // in Mail-In.
    QTest::newRow("hyphen at the end is plain") << "mail[-x]in" << item << true;
    // The empty list uses up no character, so the search works as acme.
    QTest::newRow("empty list stands for nothing") << "ac[]me" << item << true;

    QTest::newRow("unclosed [ stands for itself") << "[draft"
                                                  << "Old [draft] rebate" << true;
    QTest::newRow("unclosed [ needs itself") << "[draft"
                                             << "draft" << false;
    QTest::newRow("backwards range stands for itself") << "[z-a]"
                                                       << "note [z-a] here" << true;
    // The letter m lies between a and z, so a matcher that swapped the two ends would wrongly
    // match here.
    QTest::newRow("backwards range is no range") << "[z-a]"
                                                 << "m" << false;
}

void tst_FindPattern::matches()
{
    QFETCH(QString, search);
    QFETCH(QString, text);
    QFETCH(bool, match);
    QCOMPARE(FindPattern(search).matches(text), match);
}

// A pattern of many stars against a long text that nearly matches ends at once.
void tst_FindPattern::noExponentialWalk()
{
    // A matcher that went back to try each star at each position would multiply its choices star
    // by star over 5000 characters, and this test would seem to hang rather than fail.
    const FindPattern pattern(QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*b"));
    const QString text(5000, QLatin1Char('a'));
    QVERIFY(!pattern.matches(text));
    // The same text with a final b must match, so the quick refusal above does not come from
    // giving up early.
    QVERIFY(pattern.matches(text + QLatin1Char('b')));
}

QTEST_GUILESS_MAIN(tst_FindPattern)
#include "tst_findpattern.moc"
