#pragma once

#include <QList>
#include <QString>

namespace platform {

// Answer codes of the runtime's message box.
enum MsgBoxResult {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// Style numbers: buttons + icon + default button, as the runtime sums them.
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Shows a modal message box with plain text; an empty title shows the application title.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});

// The runtime's beep.
void Beep();

// Test seam: while a script runs, no box shows; each call is recorded and answered from the
// queue, or with the box's default button when the queue is empty.
namespace MsgBoxScript {

struct Shown {
    QString text;
    int style = 0;
    QString title;
};

void start(QList<int> answers = {});
void answer(int code);
void stop();
bool active();
QList<Shown> shown();
// Returns and forgets what was recorded so far.
QList<Shown> take();
int beeps();

} // namespace MsgBoxScript

} // namespace platform
