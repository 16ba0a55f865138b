#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

// The fixtures that need no window: tests of the rules and of the database layer use them alone.
namespace testsupport {

// A scratch application directory holding a copy of the built spare database; the program's
// App path points at it while the fixture lives.
class AppDir {
public:
    explicit AppDir(bool withDatabase = true);
    ~AppDir();

    QString path() const { return mDir.path(); }
    QString file(const QString& name) const { return mDir.filePath(name); }
    QString database() const { return file(QStringLiteral("Pennivox.mdb")); }
    // The built spare database, as the build made it.
    static QString builtSpare();

private:
    QTemporaryDir mDir;
};

// A fixed clock for the fixture's lifetime.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& when);
    ~FixedClock();
    void set(const QDateTime& when) { mNow = when; }
    void advance(int seconds) { mNow = mNow.addSecs(seconds); }

private:
    QDateTime mNow;
};

// The system's temporary directory is a fresh one of its own while the fixture lives.
class ScratchTempDir {
public:
    ScratchTempDir();
    ~ScratchTempDir();
    QString path() const { return mDir.path(); }
    QString filePath(const QString& name) const { return mDir.filePath(name); }

private:
    QByteArray mPrevious;
    QTemporaryDir mDir;
};

// An environment variable (PATH, TMPDIR) holds another value while the fixture lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : mName(name), mOld(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv() { qputenv(mName, mOld); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* mName;
    QByteArray mOld;
};

// A file's bytes; none when it cannot be read.
QByteArray FileContent(const QString& path);

// Settings of a test go to a fresh configuration directory.
class ScratchSettings {
public:
    ScratchSettings();
    ~ScratchSettings();

private:
    QTemporaryDir mDir;
    QByteArray mPrevious;
};

// Gives this test process a runtime directory of its own, so that the single-instance lock of
// one test never meets another's. Call before anything reads the runtime directory.
void UsePrivateRuntimeDir();

} // namespace testsupport
