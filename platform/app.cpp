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
    return PVX_VERSION_MAJOR;
}

int Minor()
{
    return PVX_VERSION_MINOR;
}

int Revision()
{
    return PVX_VERSION_PATCH;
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
    state().exeName = QStringLiteral("Pennivox");
}

} // namespace platform::App
