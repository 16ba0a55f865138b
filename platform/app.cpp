/*
 * Answers questions about the running program from one process-wide record. Path, executable name
 * and version numbers fall back to Qt or to the built-in macros while nothing is set; title and
 * help file are returned as stored. The two test setters write the same record, so an override
 * holds until it is set again.
 */
#include "app.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform::App {

namespace {
struct State {
    QString path;
    QString exeName;
    QString title = QStringLiteral("Pennivox");
    QString helpFile;
    // Major, minor, revision set by a test; below 0 the built number.
    int version[3] = {-1, -1, -1};
};
State& state()
{
    static State s;
    return s;
}
} // namespace

QString Path()
{
    if (state().path.isEmpty())
        return QCoreApplication::applicationDirPath();
    return state().path;
}

QString EXEName()
{
    if (state().exeName.isEmpty())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return state().exeName;
}

QString Title()
{
    return state().title;
}

void SetTitle(const QString& title)
{
    state().title = title;
}

int Major()
{
    // 0 counts as a set number: 0 gives 0, -1 gives PVX_VERSION_MAJOR.
    return state().version[0] < 0 ? PVX_VERSION_MAJOR : state().version[0];
}

int Minor()
{
    return state().version[1] < 0 ? PVX_VERSION_MINOR : state().version[1];
}

int Revision()
{
    return state().version[2] < 0 ? PVX_VERSION_PATCH : state().version[2];
}

QString HelpFile()
{
    return state().helpFile;
}

void SetHelpFile(const QString& path)
{
    state().helpFile = path;
}

void SetPathForTests(const QString& dir)
{
    state().path = dir;
    // Otherwise EXEName would report the test binary's own name.
    state().exeName = QStringLiteral("Pennivox");
}

void SetVersionForTests(int major, int minor, int revision)
{
    state().version[0] = major;
    state().version[1] = minor;
    state().version[2] = revision;
}

} // namespace platform::App
