// The dialer's hand-off: the recording seam, and the real backend against scratch desktops.
#include "platform/telephony.h"
#include "support/fixtures.h"

#include <QUrl>
#include <QtTest>

using namespace platform;

using testsupport::ScratchDesktop;

class tst_Telephony : public QObject {
    Q_OBJECT
private slots:
    void recorderKeepsTextsAndAnswersFromQueue();
    void invalidDestination_data();
    void invalidDestination();
    void noHandlerIsNoRecipient();
    void refusedOpenIsNoRecipient();
    void opensTelAddress_data();
    void opensTelAddress();
};

void tst_Telephony::recorderKeepsTextsAndAnswersFromQueue()
{
    // Two answers are queued for three calls; once the queue is empty, a call is answered with 0.
    Telephony::StartRecording({-3, -1});
    QCOMPARE(Telephony::RequestMakeCall("555 1234", "AutoDial", "Rebate Center", ""), -3);
    QCOMPARE(Telephony::RequestMakeCall("x", "AutoDial", "x", ""), -1);
    QCOMPARE(Telephony::RequestMakeCall("1", "", "", "note"), 0);
    // Taken before StopRecording, which empties the record, as the last check shows.
    const auto calls = Telephony::Recorded();
    Telephony::StopRecording();
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls.at(0).destination, QString("555 1234"));
    QCOMPARE(calls.at(0).appName, QString("AutoDial"));
    QCOMPARE(calls.at(0).calledParty, QString("Rebate Center"));
    QCOMPARE(calls.at(0).comment, QString());
    QCOMPARE(calls.at(2).comment, QString("note"));
    QVERIFY(Telephony::Recorded().isEmpty());
}

void tst_Telephony::invalidDestination_data()
{
    QTest::addColumn<QString>("destination");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << "   ";
    // These characters are accepted beside digits, but a number needs at least one digit.
    QTest::newRow("punctuation only") << "(+) - . * #";
    // Letters are not translated into keypad digits.
    QTest::newRow("letters") << "1-800-REBATES";
    QTest::newRow("tab") << "555\t1234";
    QTest::newRow("slash") << "555/1234";
    QTest::newRow("percent") << "555%201234";
    QTest::newRow("comma pause") << "555,1234";
    // Arabic-Indic digits, which Unicode-aware tests such as QChar::isDigit accept; here just 0 to
    // 9 count.
    QTest::newRow("other script digits") << QString::fromUtf8("\u0665\u0665\u0665");
    QTest::newRow("line break") << "555\n1234";
}

void tst_Telephony::invalidDestination()
{
    QFETCH(QString, destination);
    // The check comes before the desktop is asked: no handler is needed to refuse.
    ScratchDesktop desktop(true);
    testsupport::CaughtUrls catcher("tel");
    QCOMPARE(Telephony::RequestMakeCall(destination, "AutoDial", destination, ""),
             int(Telephony::InvalidDestAddress));
    // The return code alone would not show whether an address had been opened before the refusal.
    QVERIFY(catcher.urls.isEmpty());
}

void tst_Telephony::noHandlerIsNoRecipient()
{
    // False leaves the desktop without a handler for the address, so the call has to stop before
    // anything is opened.
    ScratchDesktop desktop(false);
    testsupport::CaughtUrls catcher("tel");
    QCOMPARE(Telephony::RequestMakeCall("555-1234", "AutoDial", "555-1234", ""),
             int(Telephony::NoRequestRecipient));
    QVERIFY(catcher.urls.isEmpty());
}

void tst_Telephony::refusedOpenIsNoRecipient()
{
    // A handler is named, but the desktop refuses to open (offscreen has no services).
    ScratchDesktop desktop(true);
    // No CaughtUrls here, unlike in the neighbouring slots: the request has to reach the desktop
    // and fail there. The caller gets the same code as for a missing handler.
    QCOMPARE(Telephony::RequestMakeCall("555-1234", "AutoDial", "555-1234", ""),
             int(Telephony::NoRequestRecipient));
}

void tst_Telephony::opensTelAddress_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QByteArray>("url");
    QTest::newRow("plain") << "5551234" << QByteArray("tel:5551234");
    // Spaces go at the ends and between the digits alike.
    QTest::newRow("spaces dropped") << " 555 123 4567 " << QByteArray("tel:5551234567");
    QTest::newRow("punctuation kept") << "+1 (555) 123-4567" << QByteArray("tel:+1(555)123-4567");
    // A bare # would start the URL's fragment and cut the number short, so it travels as %23,
    // while the star and the dot stay as they are.
    QTest::newRow("hash encoded") << "*67 555.1234#" << QByteArray("tel:*67555.1234%23");
}

void tst_Telephony::opensTelAddress()
{
    QFETCH(QString, destination);
    QFETCH(QByteArray, url);
    ScratchDesktop desktop(true);
    testsupport::CaughtUrls catcher("tel");
    QCOMPARE(Telephony::RequestMakeCall(destination, "AutoDial", "Rebate Center", ""),
             int(Telephony::RequestAccepted));
    // Exactly one address for each request; a second would mean dialing twice.
    QCOMPARE(catcher.urls.size(), 1);
    // Compared in encoded form, because a decoded one could hide whether the # was escaped.
    QCOMPARE(catcher.urls.first().toEncoded(), url);
}

QTEST_MAIN(tst_Telephony)
#include "tst_telephony.moc"
