/*
 * Compose sends a message down one of three paths: into the recording while that is on, to
 * xdg-email when its executable is found, or else to the desktop as a URL. Each path yields one
 * bool, and false becomes the thrown Error. The recording is one process-wide state that
 * StartRecording and StopRecording replace whole, so Recorded must be read before either is called
 * again.
 */
#include "mail.h"

#include "error.h"

#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace platform::Mail {

namespace {

struct Recording {
    bool on = false;
    QList<bool> answers;
    QList<Message> messages;
};

Recording& recording()
{
    static Recording r;
    return r;
}

constexpr int ClientWaitMs = 5000;

bool composeWithXdgEmail(const QString& program, const QString& to, const QString& subject,
                         const QString& body)
{
    // Not owned by anything: a client that outlives the wait must outlive us too, and Qt ends a
    // process whose QProcess is destroyed. Without our pipes it never writes into a closed one.
    auto* process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(program, {QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                             QStringLiteral("--body"), body, to});
    // A program that fails to start never emits finished, so the deletion connected above would
    // not happen.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (!process->waitForFinished(ClientWaitMs))
        return true;
    // The finished signal has only queued the deletion, which waits for the event loop, so the
    // process can still be read here.
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

// "mailto:" with every value percent-encoded (RFC 6068): spaces "%20", line breaks "%0D%0A".
QUrl mailtoUrl(const QString& to, const QString& subject, const QString& body)
{
    // The pair comes first so that it matches as one break: "a\nb\r\nc" becomes "a\r\nb\r\nc",
    // with no break doubled.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString crlfBody = body;
    crlfBody.replace(lineBreak, QStringLiteral("\r\n"));
    // Encoding turns an "&" in the subject into "%26", so it cannot start another field.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(to, "@") +
                               "?subject=" + QUrl::toPercentEncoding(subject) +
                               "&body=" + QUrl::toPercentEncoding(crlfBody);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace

void Compose(const QString& to, const QString& subject, const QString& body)
{
    bool taken = true;
    Recording& r = recording();
    if (r.on) {
        r.messages.append({to, subject, body});
        // Answers are used up in order: with {false}, the first message fails and later ones are
        // taken. Failed messages stay recorded too.
        taken = r.answers.isEmpty() || r.answers.takeFirst();
    } else {
        const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        taken = xdgEmail.isEmpty() ? QDesktopServices::openUrl(mailtoUrl(to, subject, body))
                                   : composeWithXdgEmail(xdgEmail, to, subject, body);
    }
    if (!taken)
        throw Error(errors::MailFailure,
                    QStringLiteral("The default e-mail client could not be opened."),
                    QStringLiteral("Mail"));
}

void StartRecording(QList<bool> answers)
{
    recording() = Recording{true, std::move(answers), {}};
}

void StopRecording()
{
    recording() = Recording{};
}

QList<Message> Recorded()
{
    return recording().messages;
}

} // namespace platform::Mail
