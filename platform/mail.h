#pragma once

#include <QList>
#include <QString>

namespace platform {

// The user's mail client: a new message, shown for the user to check and send.
namespace Mail {

// Hands recipient, subject and body to xdg-email, each as an argument of its own; without
// xdg-email, as a "mailto:" address to the desktop. Raises platform::Error (errors::MailFailure)
// when no client took the message: xdg-email did not start, crashed or ended with an error
// within five seconds, or the desktop refused the address. A client still running then has it.
void Compose(const QString& to, const QString& subject, const QString& body);

// Test seam: while recording, messages are kept instead of sent; each is answered from the
// queue, true taking the message and false failing as Compose fails (true when it is empty).
struct Message {
    QString to;
    QString subject;
    QString body;
};
void StartRecording(QList<bool> answers = {});
void StopRecording();
QList<Message> Recorded();

} // namespace Mail

} // namespace platform
