#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// The runtime's input box: asks for one line of text. OK gives the text as typed, Cancel the
// empty text; an empty title shows the application title.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

// Test seam: while a script runs, no box shows; each call is recorded and answered from the
// queue, or with its default text (OK as it stands) when the queue is empty. Answer "" for
// Cancel.
namespace InputBoxScript {

struct Asked {
    QString prompt;
    QString title;
    QString defaultText;
};

void start(QStringList answers = {});
void stop();
bool active();
QList<Asked> asked();

} // namespace InputBoxScript

} // namespace platform
