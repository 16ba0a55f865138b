/*
 * Turns a phone number into a "tel:" address and opens it with the desktop's handler. A request is
 * checked in order: the number first, then whether a handler is registered, then whether opening
 * succeeds, and the first failure decides the result. While recording is on, none of this runs:
 * the request is stored in the one shared Recording and the answer comes from its queue.
 */
#include "telephony.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <optional>

namespace platform::Telephony {

namespace {

struct Recording {
    bool on = false;
    QList<int> answers;
    QList<Request> requests;
};

Recording& recording()
{
    static Recording r;
    return r;
}

std::optional<QUrl> telUrl(const QString& destination)
{
    static const QString punctuation = QStringLiteral(" +*#-.()");
    bool digit = false;
    QString number;
    for (QChar c : destination) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (!punctuation.contains(c))
            return std::nullopt;
        // Only spaces are dropped: "*21# 5" becomes "*21#5".
        if (c != QLatin1Char(' '))
            number += c;
    }
    if (!digit)
        return std::nullopt;
    // Decoded mode encodes what a path cannot hold as it stands: "#" becomes "%23".
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(number, QUrl::DecodedMode);
    return url;
}

// Whether the desktop names a program for "tel:" addresses at all; opening one without a
// handler may only fail later, out of our sight.
bool handlerKnown()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/tel")});
    if (!query.waitForStarted())
        return false;
    if (!query.waitForFinished(5000)) {
        query.kill();
        // Waits after the kill, so that the QProcess is not destroyed while its program still
        // runs.
        query.waitForFinished();
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

int RequestMakeCall(const QString& destination, const QString& appName, const QString& calledParty,
                    const QString& comment)
{
    Recording& r = recording();
    if (r.on) {
        // Comes before the number is checked, so an invalid destination is recorded and answered
        // like any other.
        r.requests.append({destination, appName, calledParty, comment});
        return r.answers.isEmpty() ? RequestAccepted : r.answers.takeFirst();
    }
    const std::optional<QUrl> url = telUrl(destination);
    if (!url)
        return InvalidDestAddress;
    if (!handlerKnown() || !QDesktopServices::openUrl(*url))
        return NoRequestRecipient;
    return RequestAccepted;
}

void StartRecording(QList<int> answers)
{
    recording() = Recording{true, std::move(answers), {}};
}

void StopRecording()
{
    // Drops the requests as well, so Recorded() must be called before this.
    recording() = Recording{};
}

QList<Request> Recorded()
{
    return recording().requests;
}

} // namespace platform::Telephony
