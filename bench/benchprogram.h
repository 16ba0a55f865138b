#pragma once

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

class frmSwitchboard;

// What the benchmarks of the program's windows run in.
namespace benchprogram {

// A run of its own: no screen unless one is given (accessible.sh gives one); the settings and
// window places, the temporary files and the single-instance lock in a scratch directory; every
// message box scripted, so that nothing waits on the run and a failure shows as a logged box; the
// program's end caught; and the frame and the switchboard registered as the program registers
// them.
class Session {
public:
    Session(int& argc, char** argv);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The scratch directory.
    QString path() const { return mDir.path(); }
    QString filePath(const QString& name) const { return mDir.filePath(name); }
    // The number of rebates asked for on the command line, else `fallback`.
    int rows(int fallback = 100000) const;

private:
    // Set before the application is made: it reads them as it starts.
    struct Environment {
        explicit Environment(const QTemporaryDir& dir);
    };

    QTemporaryDir mDir;
    Environment mEnvironment;
    QApplication mApp;
};

// The frame and the switchboard shown as the program opens them, until the switchboard's first
// timer tick has arranged its lists and the window is drawn.
frmSwitchboard* ShowSwitchboard();

} // namespace benchprogram
