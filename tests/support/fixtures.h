#pragma once

#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "platform/statusline.h"
#include "support/datafixtures.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <functional>

struct sqlite3;

namespace testsupport {

// Scripted message boxes for the fixture's lifetime.
class ScriptedBoxes {
public:
    explicit ScriptedBoxes(QList<int> answers = {}) { platform::MsgBoxScript::start(answers); }
    ~ScriptedBoxes() { platform::MsgBoxScript::stop(); }
    QList<platform::MsgBoxScript::Shown> shown() const { return platform::MsgBoxScript::shown(); }
};

// The sound output while the fixture lives: a number of devices, and what it was asked to play.
class FakeSound : public platform::Sound::Backend {
public:
    FakeSound() { platform::Sound::SetBackend(this); }
    ~FakeSound() override { platform::Sound::SetBackend(nullptr); }
    FakeSound(const FakeSound&) = delete;
    FakeSound& operator=(const FakeSound&) = delete;

    int devices = 1;
    // The device query fails, as without an audio system.
    bool failQuery = false;
    QList<QByteArray> played;

    int deviceCount() override;
    bool play(const QByteArray& wav) override;
};

// Every text written to the status line while it lives; the line shows nothing meanwhile.
struct StatusTrail {
    QStringList texts;
    StatusTrail()
    {
        platform::StatusLine::SetSink([this](const QString& text) { texts << text; });
    }
    ~StatusTrail() { platform::StatusLine::SetSink({}); }
};

// Acts on a form once its modal showing has begun: the code under test shows it and returns
// when the step closes it. Gives up after some seconds, so a form that never shows fails its
// test instead of leaving a timer behind.
template <class F> void whenShown(const QString& name, std::function<void(F*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act, ticks = 0]() mutable {
        auto* form = platform::Forms::FindAs<F>(name);
        const bool shown = form && form->isVisible();
        if (!shown && ++ticks < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        if (shown)
            act(form);
    });
    timer->start();
}

// What the desktop is asked to open for one scheme ("tel", "mailto") lands here while the
// fixture lives, in place of the desktop.
class CaughtUrls : public QObject {
    Q_OBJECT
public:
    explicit CaughtUrls(const QString& scheme);
    ~CaughtUrls() override;
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }

private:
    QString mScheme;
};

// A desktop of empty configuration and data folders, optionally with a handler of "tel:", in
// the environment while the fixture lives.
class ScratchDesktop {
public:
    explicit ScratchDesktop(bool telHandler);
    ~ScratchDesktop();

private:
    void set(const QByteArray& name, const QString& value);

    QTemporaryDir mDir;
    QMap<QByteArray, QByteArray> mSaved;
};

// PATH holds only a scratch folder while the fixture lives; the folder may hold a stand-in
// xdg-email (XdgEmailStandIn) that writes its arguments to a file and then does what
// FAKE_MAIL_MODE asks: "fail", "crash", "linger" or nothing.
class ScratchPath {
public:
    ScratchPath();
    ~ScratchPath();
    void addXdgEmail(const QByteArray& script);
    // The arguments the stand-in was last started with.
    QStringList arguments() const;

private:
    QString log() const { return mDir.filePath(QStringLiteral("arguments")); }
    QTemporaryDir mDir;
    QByteArray mPath;
};

extern const QByteArray XdgEmailStandIn;

// The program's globals as start-up leaves them: the error logger, and the database open in its
// workspace. They are released when the fixture goes.
class OpenDatabase {
public:
    explicit OpenDatabase(const QString& path);
    ~OpenDatabase();
};

// Unloads every loaded form, the frame last, as the program's end would; the frame's end of the
// program is caught, and what is left of it is deleted.
void UnloadAllForms();

// What a test checks of the user's data after a fault, read straight through the engine: the
// number of rebates (-1 when the file does not open) and the engine's full integrity check
// ("ok" for a whole database).
int RebateCount(const QString& database);
QString IntegrityCheck(const QString& database);
// Adds rebates with long remarks, so that the file spans many pages.
void AddRebates(const QString& database, int count);
// Damage inside a database: a page halfway through the file overwritten with garbage.
void OverwriteMiddlePage(const QString& database);

// Another program's write lock on a database file, from a second connection, for its lifetime:
// nobody else may read or write the file meanwhile.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString& database);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
    sqlite3* mDb = nullptr;
};

// For its lifetime, this process may not reach the path: as root, whom permissions do not stop,
// it acts as the user "nobody" (who may not search the scratch directories); otherwise the
// file loses its permissions.
class DeniedAccess {
public:
    explicit DeniedAccess(const QString& path);
    ~DeniedAccess();

private:
    QString mPath;
    bool mAsNobody;
};

// For its lifetime, no file this process writes may grow past the given size: a write beyond
// fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();

private:
    long mPrevious;
};

} // namespace testsupport
