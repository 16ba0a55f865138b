/*
 * Replaces what surrounds the program during a test and reads or damages its database from
 * outside. The fakes for sound, links, desktop and mail record what the program asks for, so that
 * a test can look at it afterwards. The database helpers open SQLite connections of their own
 * beside the program's, while OpenDatabase and UnloadAllForms build up and clear the program's
 * globals. The last classes make file access fail through locks, permissions or size limits, and
 * lift that when they are destroyed.
 */
#include "fixtures.h"

#include "core/cLogErr.h"
#include "core/modMain.h"
#include "core/rebatesschema.h"
#include "platform/form.h"
#include "platform/runtime.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <csignal>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace testsupport {

int FakeSound::deviceCount()
{
    // The failure goes before the count: with failQuery set, devices is not looked at.
    if (failQuery)
        throw std::runtime_error("no audio system");
    return devices;
}

bool FakeSound::play(const QByteArray& wav)
{
    played << wav;
    return true;
}

CaughtUrls::CaughtUrls(const QString& scheme) : mScheme(scheme)
{
    // The handler is called by its name through Qt's meta-object system, so open has to remain a
    // slot that takes a QUrl.
    QDesktopServices::setUrlHandler(mScheme, this, "open");
}

CaughtUrls::~CaughtUrls()
{
    QDesktopServices::unsetUrlHandler(mScheme);
}

namespace {
void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

ScratchDesktop::ScratchDesktop(bool telHandler)
{
    const QString config = mDir.filePath(QStringLiteral("config"));
    const QString data = mDir.filePath(QStringLiteral("data"));
    QDir().mkpath(config);
    QDir().mkpath(data + QStringLiteral("/applications"));
    // Both files are needed: the first names the default handler for the scheme, the second is the
    // entry that name leads to. Its command, true, succeeds without doing anything.
    if (telHandler) {
        writeFile(config + QStringLiteral("/mimeapps.list"),
                  "[Default Applications]\nx-scheme-handler/tel=scratch-dialer.desktop\n");
        writeFile(data + QStringLiteral("/applications/scratch-dialer.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Dialer\nExec=true %u\n");
    }
    set("XDG_CONFIG_HOME", config);
    set("XDG_CONFIG_DIRS", config);
    set("XDG_DATA_HOME", data);
    set("XDG_DATA_DIRS", data);
    set("XDG_CURRENT_DESKTOP", QStringLiteral("X-Generic"));
}

ScratchDesktop::~ScratchDesktop()
{
    for (auto it = mSaved.cbegin(); it != mSaved.cend(); ++it) {
        if (it.value().isNull())
            qunsetenv(it.key());
        else
            qputenv(it.key(), it.value());
    }
}

void ScratchDesktop::set(const QByteArray& name, const QString& value)
{
    // A variable that was not set is saved as a null array, which tells the destructor to unset it
    // rather than leave it empty. Set each name only once: a second call would save the scratch
    // value over the original.
    mSaved.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    qputenv(name, value.toUtf8());
}

ScratchPath::ScratchPath() : mPath(qgetenv("PATH"))
{
    qputenv("PATH", mDir.path().toUtf8());
    qputenv("FAKE_MAIL_LOG", log().toUtf8());
}

ScratchPath::~ScratchPath()
{
    // FAKE_MAIL_MODE is set by the tests themselves and cleared here, so that it does not reach
    // the next one.
    qputenv("PATH", mPath);
    qunsetenv("FAKE_MAIL_LOG");
    qunsetenv("FAKE_MAIL_MODE");
}

void ScratchPath::addXdgEmail(const QByteArray& script)
{
    const QString path = mDir.filePath(QStringLiteral("xdg-email"));
    writeFile(path, script);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QStringList ScratchPath::arguments() const
{
    QFile f(log());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList args = QString::fromUtf8(f.readAll()).split(QChar(0));
    args.removeLast();
    return args;
}

// The arguments are written before the mode is looked at, so they can be read even after a failure
// or crash. Sleep needs its full path, because PATH holds only the scratch folder.
const QByteArray XdgEmailStandIn = "#!/bin/sh\n"
                                   "printf '%s\\0' \"$@\" > \"$FAKE_MAIL_LOG\"\n"
                                   "case \"$FAKE_MAIL_MODE\" in\n"
                                   "  fail) exit 3 ;;\n"
                                   "  crash) kill -SEGV $$ ;;\n"
                                   "  linger) exec /bin/sleep 8 ;;\n"
                                   "esac\n"
                                   "exit 0\n";

OpenDatabase::OpenDatabase(const QString& path)
{
    modMain::gobjLogErr = std::make_unique<cLogErr>();
    modMain::gobjLogErr->Init();
    modMain::gwsMain = platform::dao::Workspace::Create({}, QStringLiteral("Admin"), {});
    modMain::gdbMain = modMain::gwsMain->OpenDatabase(path, rebatesschema::TableName);
}

OpenDatabase::~OpenDatabase()
{
    // The code under test may already have released the workspace, hence the check. It is closed
    // while the database object still exists; the pointers then go in reverse order of their
    // creation.
    if (modMain::gwsMain)
        modMain::gwsMain->Close();
    modMain::gdbMain.reset();
    modMain::gwsMain.reset();
    modMain::gobjLogErr.reset();
}

void UnloadAllForms()
{
    for (platform::Form* f : platform::Forms::Loaded())
        if (f != modMain::gfrmMDI)
            f->UnloadNow();
    try {
        // Unloading the frame ends the program by throwing ProgramEnd, which must stop here for
        // the test to go on.
        if (modMain::gfrmMDI)
            modMain::gfrmMDI->Form::UnloadNow();
    } catch (const platform::ProgramEnd&) {
    }
    delete modMain::gfrmMDI.data();
    // Forms removed with deleteLater would otherwise wait for an event loop, and could still be
    // there in the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// One read-only connection for a check; closed on every path.
struct ReadOnly {
    sqlite3* db = nullptr;
    explicit ReadOnly(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands out a connection even when opening fails, and it must be
            // closed. The null pointer then makes rows() return nothing, and closing null in the
            // destructor does nothing.
            sqlite3_close(db);
            db = nullptr;
        }
    }
    ~ReadOnly() { sqlite3_close(db); }
    // The first column of the query's rows, joined by line breaks; empty on failure.
    QString rows(const char* sql) const
    {
        sqlite3_stmt* stmt = nullptr;
        if (!db || sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return {};
        QStringList out;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return out.join(QLatin1Char('\n'));
    }
};

} // namespace

int RebateCount(const QString& database)
{
    bool ok = false;
    // A failed query gives an empty text, which toInt rejects, so a missing table also ends as -1,
    // distinct from 0 for an empty one. The temporary connection closes at the end of this
    // statement.
    const int n = ReadOnly(database).rows("SELECT count(*) FROM Rebates").toInt(&ok);
    return ok ? n : -1;
}

QString IntegrityCheck(const QString& database)
{
    return ReadOnly(database).rows("PRAGMA integrity_check");
}

void AddRebates(const QString& database, int count)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // One transaction for all rows spares a commit to disk for each.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // With a count of 3 the keys start with T00000000 to T00000002; the random ending keeps a
    // second call from repeating them. 150 random bytes in hex make remarks of 300 characters.
    sqlite3_prepare_v2(db,
                       "INSERT INTO Rebates (RebateID, RebateName, Remarks) VALUES "
                       "(printf('T%08d-%s', ?1, hex(randomblob(4))), 'Rebate', "
                       "hex(randomblob(150)))",
                       -1, &stmt, nullptr);
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_int(stmt, 1, i);
        sqlite3_step(stmt);
        // A statement must be reset before it can take a new value and run again.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void OverwriteMiddlePage(const QString& database)
{
    constexpr qint64 Page = 4096;
    QFile file(database);
    // Dividing and multiplying in whole numbers rounds down to the start of a page: a file of
    // 45056 bytes gives 22528 / 4096 = 5, so offset 20480. Below 8192 bytes the offset is 0, which
    // hits the database header.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(file.size() / 2 / Page * Page) ||
        file.write(QByteArray(Page, '\x5a')) != Page)
        qFatal("cannot damage %s", qPrintable(database));
}

ExclusiveLock::ExclusiveLock(const QString& database)
{
    sqlite3_open_v2(QFile::encodeName(database).constData(), &mDb, SQLITE_OPEN_READWRITE, nullptr);
    // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first access.
    if (sqlite3_exec(mDb, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("cannot lock %s", qPrintable(database));
}

ExclusiveLock::~ExclusiveLock()
{
    sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(mDb);
}

DeniedAccess::DeniedAccess(const QString& path) : mPath(path), mAsNobody(::geteuid() == 0)
{
    constexpr uid_t Nobody = 65534;
    if (mAsNobody) {
        // The group changes first, since without root's rights it could no longer be changed. Only
        // the effective ids change, so the process can return; the destructor takes the user back
        // first for the same reason.
        if (::setegid(Nobody) != 0 || ::seteuid(Nobody) != 0)
            qFatal("cannot act as nobody");
    } else {
        QFile::setPermissions(path, {});
    }
}

DeniedAccess::~DeniedAccess()
{
    if (mAsNobody) {
        if (::seteuid(0) != 0 || ::setegid(0) != 0)
            qFatal("cannot act as root again");
    } else {
        QFile::setPermissions(mPath, QFile::ReadOwner | QFile::WriteOwner);
    }
}

FileSizeLimit::FileSizeLimit(long bytes)
{
    // The write fails with an error instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is changed; the hard one stays, so the old value may be set again. An
    // unlimited value becomes -1 in the long and converts back to unlimited.
    mPrevious = long(limit.rlim_cur);
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(mPrevious);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace testsupport
