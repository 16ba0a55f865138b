#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace platform {

// The help viewer: shows a help file of our own text format (see resources/HELPFORMAT.md)
// in a window of the program. Commands and their numbers are the runtime's help interface.
namespace Help {

enum Command {
    HELP_CONTEXT = 1,        // the topic of a context number
    HELP_QUIT = 2,           // the program needs no help window any more
    HELP_CONTENTS = 3,       // the help file's contents topic
    HELP_FINDER = 11,        // the help topics window, on its contents
    HELP_PARTIALKEY = 0x105, // the keyword search, with a start text
};

// Runs a help command. The viewer reports a missing or damaged help file in its own window;
// an unknown command raises platform::Error.
void WinHelp(QWidget* parent, const QString& helpFile, int command, int context = 0,
             const QString& keyword = {});

// Test seam: a backend takes every call instead of the viewer; an empty one restores it.
struct Call {
    int command = 0;
    int context = 0;
    QString keyword;
    QString file;
    QPointer<QWidget> parent;
};
using Backend = std::function<void(const Call&)>;
void SetBackend(Backend backend);

// Recording backend for tests, like the shell's.
void StartRecording();
void StopRecording();
QList<Call> Recorded();

// The viewer window while it is open, and the context number of the topic it shows (0 for
// none), for tests.
QWidget* Viewer();
int ShownContext();
QString ShownTitle();

// A parsed help file.
struct Topic {
    int context = 0;
    QString title;
    QStringList keywords;
    QString body;
};
// Reads a help file; raises platform::Error when it cannot be read or holds no topic.
QList<Topic> ReadHelpFile(const QString& path);

} // namespace Help

} // namespace platform
