#pragma once

#include <QList>
#include <QString>

namespace platform {

// Assisted telephony: hands a number to the desktop's dialer, which places the call.
namespace Telephony {

// Results of a call request, numbered as assisted telephony numbers them.
enum Result {
    RequestAccepted = 0,
    NoRequestRecipient = -2,
    RequestQueueFull = -3,
    InvalidDestAddress = -4,
};

// Opens "tel:" and the destination without its spaces in the desktop's handler of such addresses.
// A destination without a digit, or with any character but digits, spaces and + * # - . ( ),
// is invalid; no handler, or one that refuses, is no request recipient. The desktop has no
// place for the application name, the called party or the comment, so they go nowhere.
int RequestMakeCall(const QString& destination, const QString& appName, const QString& calledParty,
                    const QString& comment);

// Test seam: while recording, requests are kept and answered from the queue (0 when it is
// empty) instead of reaching the desktop.
struct Request {
    QString destination;
    QString appName;
    QString calledParty;
    QString comment;
};
void StartRecording(QList<int> answers = {});
void StopRecording();
QList<Request> Recorded();

} // namespace Telephony

} // namespace platform
