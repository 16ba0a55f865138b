/*
 * Sets up process-wide state for tests and puts it back: the application path, the clock, and the
 * environment variables for temporary and configuration files. The fixtures redirect it in their
 * constructors and undo that in their destructors, before their scratch directories are removed.
 * Since the state is shared, fixtures of one kind must not overlap except strictly nested.
 */
#include "support/datafixtures.h"

#include "platform/app.h"
#include "platform/clock.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace testsupport {

AppDir::AppDir(bool withDatabase)
{
    platform::App::SetPathForTests(mDir.path());
    QFile::copy(builtSpare(), file(QStringLiteral("Pennivox.rdb")));
    if (withDatabase)
        QFile::copy(builtSpare(), database());
    // A copy takes over the permissions of its source, so a read-only spare would give read-only
    // copies. Without a database the second call finds no file and changes nothing.
    for (const QString& name : {QStringLiteral("Pennivox.rdb"), QStringLiteral("Pennivox.mdb")})
        QFile::setPermissions(file(name), QFile::ReadOwner | QFile::WriteOwner);
}

AppDir::~AppDir()
{
    platform::App::SetPathForTests(QString());
}

QString AppDir::builtSpare()
{
    return QStringLiteral(PVX_APP_DIR "/Pennivox.rdb");
}

FixedClock::FixedClock(const QDateTime& when) : mNow(when)
{
    // The source reads mNow through this object at each call, so set() and advance() take effect
    // at once.
    platform::Clock::setSource([this] { return mNow; });
}

FixedClock::~FixedClock()
{
    platform::Clock::setSource({});
}

QByteArray FileContent(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ScratchTempDir::ScratchTempDir() : mPrevious(qgetenv("TMPDIR"))
{
    qputenv("TMPDIR", mDir.path().toUtf8());
}

ScratchTempDir::~ScratchTempDir()
{
    qputenv("TMPDIR", mPrevious);
}

ScratchSettings::ScratchSettings() : mPrevious(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", mDir.path().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mDir.path());
}

ScratchSettings::~ScratchSettings()
{
    qputenv("XDG_CONFIG_HOME", mPrevious);
    // The variable is restored first, because writableLocation reads it to find the directory.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

void UsePrivateRuntimeDir()
{
    // Static, so the directory lasts until the process ends and repeated calls share it.
    static QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
}

} // namespace testsupport
