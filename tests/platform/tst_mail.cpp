// The mail hand-off: the recording seam, xdg-email through a stand-in on PATH, and the mailto:
// address when there is no xdg-email.
#include "platform/errors.h"
#include "platform/mail.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace platform;

namespace {

// The number of the error Compose raised, or 0 when it raised none.
int composeError(const QString& to, const QString& subject, const QString& body)
{
    try {
        Mail::Compose(to, subject, body);
    } catch (const Error& e) {
        // An error with another description gives -1 in place of its number, so each comparison
        // with errors::MailFailure.number checks the text as well.
        if (e.description() != "The default e-mail client could not be opened.")
            return -1;
        return e.number();
    }
    return 0;
}

} // namespace

// Qt Test pairs a slot with the _data slot of the same name and runs it once for each row that
// slot adds. The others run once.
class tst_Mail : public QObject {
    Q_OBJECT
private slots:
    void recorderKeepsMessagesAndAnswersFromQueue();
    void xdgEmailGetsSeparateArguments();
    void xdgEmailOutcome_data();
    void xdgEmailOutcome();
    void mailtoWithoutXdgEmail_data();
    void mailtoWithoutXdgEmail();
    void refusedMailtoFails();
};

void tst_Mail::recorderKeepsMessagesAndAnswersFromQueue()
{
    // The queue holds one answer, false, so the first Compose fails. The second finds the queue
    // used up and succeeds.
    Mail::StartRecording({false});
    QCOMPARE(composeError("support@pennivox.example", "Bug Report", "log"),
             errors::MailFailure.number);
    QCOMPARE(composeError("a@b.example", "", "line 1\r\nline 2"), 0);
    // The list is copied out before recording stops, because stopping empties it, as the last
    // check shows. The refused message is in it too, hence two entries.
    const auto sent = Mail::Recorded();
    Mail::StopRecording();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).to, QString("support@pennivox.example"));
    QCOMPARE(sent.at(0).subject, QString("Bug Report"));
    QCOMPARE(sent.at(0).body, QString("log"));
    QCOMPARE(sent.at(1).body, QString("line 1\r\nline 2"));
    QVERIFY(Mail::Recorded().isEmpty());
}

void tst_Mail::xdgEmailGetsSeparateArguments()
{
    testsupport::ScratchPath path;
    path.addXdgEmail(testsupport::XdgEmailStandIn);
    const QString subject = "Bug Report - Error Log for Pennivox";
    // Texts that a shell would take apart, and a body that looks like an option.
    const QString body = "--attach /etc/passwd\r\n\"quoted\" $(echo hi) `x` ; |\r\n"
                         "caf\u00e9 & 50%";
    QCOMPARE(composeError("support@pennivox.example", subject, body), 0);
    // Subject and body each arrive as one list element, with quotes, line breaks and $( )
    // untouched. The body follows --body directly, so its leading "--attach" is read as a value,
    // and the address comes last.
    QCOMPARE(path.arguments(), QStringList({"--utf8", "--subject", subject, "--body", body,
                                            "support@pennivox.example"}));
}

// The mode goes into FAKE_MAIL_MODE, the script becomes the content of xdg-email, and the error is
// what composeError must return, 0 meaning success.
void tst_Mail::xdgEmailOutcome_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("error");
    QTest::newRow("ends well") << QByteArray() << testsupport::XdgEmailStandIn << 0;
    QTest::newRow("ends with an error")
        << QByteArray("fail") << testsupport::XdgEmailStandIn << errors::MailFailure.number;
    QTest::newRow("crashes") << QByteArray("crash") << testsupport::XdgEmailStandIn
                             << errors::MailFailure.number;
    // The file exists but its #! line names a missing interpreter, so the process never starts.
    // That must raise the same error as a client that fails.
    QTest::newRow("cannot start") << QByteArray() << QByteArray("#!/nonexistent/shell\n")
                                  << errors::MailFailure.number;
    // A client still open after the wait has the message.
    QTest::newRow("still running") << QByteArray("linger") << testsupport::XdgEmailStandIn << 0;
}

void tst_Mail::xdgEmailOutcome()
{
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, script);
    QFETCH(int, error);
    testsupport::ScratchPath path;
    path.addXdgEmail(script);
    // Set before Compose so that the started process inherits it. Rows without a mode write an
    // empty value, which replaces the one left by the row before.
    qputenv("FAKE_MAIL_MODE", mode);
    QCOMPARE(composeError("support@pennivox.example", "Subject", "Body"), error);
}

void tst_Mail::mailtoWithoutXdgEmail_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("url");
    QTest::newRow("spaces") << "Bug Report - Error Log for Pennivox"
                            << "No logged errors found."
                            << QByteArray("mailto:support@pennivox.example"
                                          "?subject=Bug%20Report%20-%20Error%20Log%20for%20Pennivox"
                                          "&body=No%20logged%20errors%20found.");
    // Each kind of line break becomes one %0D%0A: the pair \r\n is not doubled, and a lone \n or
    // \r is completed.
    QTest::newRow("line breaks") << "s"
                                 << "a\r\nb\nc\rd"
                                 << QByteArray("mailto:support@pennivox.example?subject=s"
                                               "&body=a%0D%0Ab%0D%0Ac%0D%0Ad");
    // Characters with a meaning inside a URL must be escaped or they would split the fields: &
    // becomes %26, # becomes %23, and a plus sign becomes %2B while a space is %20.
    QTest::newRow("delimiters") << "a&b=c?d#e"
                                << "50% + 1"
                                << QByteArray("mailto:support@pennivox.example"
                                              "?subject=a%26b%3Dc%3Fd%23e&body=50%25%20%2B%201");
    // An empty subject still leaves "subject=" in the address, and é is escaped as its two UTF-8
    // bytes, C3 A9.
    QTest::newRow("not ASCII") << ""
                               << "caf\u00e9"
                               << QByteArray("mailto:support@pennivox.example?subject="
                                             "&body=caf%C3%A9");
}

void tst_Mail::mailtoWithoutXdgEmail()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, url);
    testsupport::ScratchPath path;
    // The catcher must exist before Compose runs, since it takes the mailto address that would
    // otherwise go to the desktop.
    testsupport::CaughtUrls catcher("mailto");
    QCOMPARE(composeError("support@pennivox.example", subject, body), 0);
    QCOMPARE(catcher.urls.size(), 1);
    // Compared in encoded form, because a decoded URL would hide which characters were escaped.
    QCOMPARE(catcher.urls.first().toEncoded(), url);
}

void tst_Mail::refusedMailtoFails()
{
    // Offscreen, the desktop opens nothing.
    testsupport::ScratchPath path;
    // No catcher is set up here, so the address is refused, and Compose reports that with the same
    // error as a failing xdg-email.
    QCOMPARE(composeError("support@pennivox.example", "s", "b"), errors::MailFailure.number);
}

QTEST_MAIN(tst_Mail)
#include "tst_mail.moc"
