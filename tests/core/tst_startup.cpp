/*
 * Drives start-up inside the test process against throwaway application directories, then checks
 * the forms, globals, message boxes, log and files it leaves. A test lays out its database, spare
 * or leftovers, calls runMain and reads the results. The hook set in initTestCase turns an end of
 * the program into a thrown ProgramEnd, so a refused start yields a status and the test run goes
 * on. Start-up fills shared globals, so cleanup has to take them down between tests. Crashes and
 * real exit statuses need a process of their own and go through runFaultProbe.
 */
#include "core/cLogErr.h"
#include "core/modMain.h"
#include "faultprobe.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "support/fixtures.h"

#include <QtTest>
#include <optional>
#include <sqlite3.h>

using namespace platform;

namespace {

class StandInFrame : public Form {
public:
    StandInFrame() : Form(QStringLiteral("frmMDI"), Kind::MdiFrame) {}

protected:
    // Set during loading, so databasePresent can tell from the caption that the frame was really
    // loaded.
    void Form_Load() override { SetCaption(QStringLiteral("Pennivox")); }
};

class StandInSwitchboard : public Form {
public:
    StandInSwitchboard() : Form(QStringLiteral("frmSwitchboard")) {}
};

// A tip window that closes itself while it loads, as it does with tips switched off.
class ClosingTip : public Form {
public:
    ClosingTip() : Form(QStringLiteral("frmTip")) {}

protected:
    void Form_Load() override { Unload(); }
};

// A file that is missing or cannot be read gives empty bytes, just like an empty file; tests that
// must tell them apart check for existence or for content as well.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs start-up; the exit status when it ended the program.
std::optional<int> runMain()
{
    try {
        modMain::Main();
        // An empty result means that start-up returned normally, so QVERIFY(!runMain()) reads as
        // "the program started".
        return std::nullopt;
    } catch (const ProgramEnd& end) {
        return end.code;
    }
}

// Overwrites the file in place and leaves its neighbours alone, so a journal beside a database
// stays there. A failed QVERIFY leaves just this function; the calling test runs on, though it is
// marked as failed.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Only the one box, with this title and the critical icon, and the program ended with status 1.
void endedWithBox(const std::optional<int>& end, const QString& title)
{
    QCOMPARE(end, std::optional<int>(1));
    const auto shown = MsgBoxScript::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).title, title);
    QCOMPARE(shown.at(0).style, 16);
    QVERIFY(Forms::Loaded().isEmpty());
}

// Hidden and system entries are included so that a part copy under a dotted name would show up
// too. Sorting by name gives lists that can be compared as a whole.
QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString logOf(const testsupport::AppDir& app)
{
    return QString::fromUtf8(bytesOf(app.file("Pennivox.log")));
}

const QString MissingText =
    "Pennivox did not find the file 'Pennivox.mdb' in the application directory. This file is "
    "necessary for Pennivox to work. Please reinstall Pennivox and this should fix the problem. "
    "The program will now terminate.";

} // namespace

class tst_Startup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void databasePresent();
    void restoredFromSpare();
    void missingWithoutSpare();
    void copyFails();
    void notADatabase_data();
    void notADatabase();
    void damagedOrForeignDatabase_data();
    void damagedOrForeignDatabase();
    void healthyDatabaseRefused_data();
    void healthyDatabaseRefused();
    void linkedDatabase();
    void noFileAtTheName_data();
    void noFileAtTheName();
    void journalOfAnotherFileSetAside();
    void journalOfThisFileRolledBack();
    void journalSetAsideBeforeTheSpare();
    void leftoversPutBack_data();
    void leftoversPutBack();
    void exitStatusOfARealStart();
    void laterFailuresIgnored();

private:
    // Made anew in init and dropped last in cleanup, so that no test sees the settings of the one
    // before.
    std::unique_ptr<testsupport::ScratchSettings> mSettings;
};

void tst_Startup::initTestCase()
{
    testsupport::UsePrivateRuntimeDir();
    // Without this hook a refused start would end the whole test run. The exception passes up
    // through Main to runMain, which turns it into a status.
    SetEndHook([](int code) { throw ProgramEnd{code}; });
    Forms::Register("frmMDI", [] { return new StandInFrame; });
    Forms::Register("frmSwitchboard", [] { return new StandInSwitchboard; });
}

void tst_Startup::init()
{
    mSettings = std::make_unique<testsupport::ScratchSettings>();
    // From here message boxes are recorded and not shown, so none waits for a click; shown() gives
    // those of the current test.
    MsgBoxScript::start();
}

// Undoes what start-up did, in the reverse direction: forms go first, while the database they may
// use is still there, then the workspace is closed, and then the globals are released. It also
// runs after a failed test or a refused start, when some of these were not set.
void tst_Startup::cleanup()
{
    MsgBoxScript::stop();
    for (Form* f : Forms::Loaded())
        f->UnloadNow();
    // Deferred deletes wait for an event loop, which does not run between tests, so they are
    // carried out here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (modMain::gwsMain)
        modMain::gwsMain->Close();
    modMain::gwsMain.reset();
    modMain::gdbMain.reset();
    modMain::gobjLogErr.reset();
    // Start-up sets this flag; left set, it would make the next test's check of it pass without
    // proof.
    modMain::gbStartupDone = false;
    // Registered by laterFailuresIgnored alone, and taken out here so that it goes even when that
    // test fails half way.
    Forms::Unregister("frmTip");
    mSettings.reset();
}

void tst_Startup::databasePresent()
{
    testsupport::AppDir app;
    // Read before the start, to show afterwards that a start with a database in place leaves the
    // spare untouched.
    const QByteArray spare = bytesOf(app.file("Pennivox.rdb"));
    QVERIFY(!runMain());
    QVERIFY(MsgBoxScript::shown().isEmpty());
    QCOMPARE(bytesOf(app.file("Pennivox.rdb")), spare);
    QVERIFY(modMain::gobjLogErr);
    QVERIFY(modMain::gdbMain && modMain::gdbMain->isOpen());
    QCOMPARE(modMain::gdbMain->Name(), app.database());
    QVERIFY(modMain::gfrmMDI && modMain::gfrmMDI->isVisible());
    QCOMPARE(modMain::gfrmMDI->Caption(), QString("Pennivox"));
    QVERIFY(Forms::Find("frmSwitchboard"));
    QVERIFY(modMain::gbStartupDone);
    QVERIFY(modMain::gstrPartnerURL.contains("subscriptions.htm?RefID="));
}

void tst_Startup::restoredFromSpare()
{
    // False leaves out the database but not the spare, which the check further down finds still in
    // place.
    testsupport::AppDir app(false);
    QVERIFY(!runMain());
    QVERIFY(MsgBoxScript::shown().isEmpty());
    QVERIFY(QFile::exists(app.file("Pennivox.rdb")));
    // Equal byte for byte: the database was copied from the spare, not built anew, and opening it
    // changed nothing.
    QCOMPARE(bytesOf(app.database()), bytesOf(testsupport::AppDir::builtSpare()));
    QVERIFY(modMain::gdbMain && modMain::gdbMain->isOpen());
}

void tst_Startup::missingWithoutSpare()
{
    testsupport::AppDir app(false);
    QFile::remove(app.file("Pennivox.rdb"));
    QCOMPARE(runMain(), std::optional<int>(1));
    const auto shown = MsgBoxScript::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).text, MissingText);
    QCOMPARE(shown.at(0).style, 16);
    QCOMPARE(shown.at(0).title, QString("Missing File"));
    QVERIFY(Forms::Loaded().isEmpty());
    // SQLite makes a missing file when it opens one with its default flags, so this shows that no
    // empty database was left behind.
    QVERIFY(!QFile::exists(app.database()));
}

void tst_Startup::copyFails()
{
    testsupport::AppDir app(false);
    std::optional<int> end;
    {
        // The disk fills up half way through the copy.
        testsupport::FileSizeLimit limit(8192);
        // The result is declared outside the block so that the size limit is gone again before the
        // checks run.
        end = runMain();
    }
    QVERIFY(end);
    QCOMPARE(*end, 1);
    // Nothing half done: no part copy under the database's name or beside it.
    QCOMPARE(filesIn(app.path()), QStringList{"Pennivox.rdb"});
    const auto shown = MsgBoxScript::shown();
    // The failed copy is reported first; after that the database is still absent, so the box for a
    // missing file follows and ends the program.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).title, QString("Error Renaming Pennivox.rdb"));
    QCOMPARE(shown.at(0).style, 48);
    QVERIFY(!shown.at(0).text.isEmpty());
    QCOMPARE(shown.at(1).title, QString("Missing File"));
    QVERIFY(Forms::Loaded().isEmpty());
}

void tst_Startup::notADatabase_data()
{
    QTest::addColumn<QByteArray>("content");
    // SQLite takes a file of no bytes for a valid new database, so opening it without an error
    // does not prove that it is ours.
    QTest::newRow("empty file") << QByteArray();
    // The length is given because the text would otherwise stop at its first zero byte: 15 letters
    // and spaces, 3 zeros, 9 more characters and the closing zero make 28.
    QTest::newRow("other file") << QByteArray("Standard Jet DB\0\0\0 not ours", 28);
}

void tst_Startup::notADatabase()
{
    QFETCH(QByteArray, content);
    testsupport::AppDir app(false);
    {
        QFile f(app.database());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QCOMPARE(runMain(), std::optional<int>(1));
    const auto shown = MsgBoxScript::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).title, QString("Corrupt Database File"));
    QCOMPARE(shown.at(0).style, 16);
    const QStringList paragraphs = shown.at(0).text.split("\r\n\r\n");
    // Blank lines in the box are CR LF pairs, so splitting at two of them gives the four
    // paragraphs checked one by one below.
    QCOMPARE(paragraphs.size(), 4);
    QVERIFY(paragraphs.at(0).startsWith("The database file 'Pennivox.mdb' in the Pennivox "
                                        "application directory is corrupt."));
    QVERIFY(paragraphs.at(1).contains("reinstall Pennivox  This should get"));
    QCOMPARE(paragraphs.at(2), QString("If you have data you'd like to try to recover, visit the "
                                       "Pennivox web site at https://www.pennivox.example/ to "
                                       "check for availability of a database repair utility."));
    QCOMPARE(paragraphs.at(3), QString("This program will now terminate."));
    // A refused file must stay as it is, since the user may still want to recover data from it.
    QCOMPARE(bytesOf(app.database()), content);
}

void tst_Startup::damagedOrForeignDatabase_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut short") << "truncated";
    QTest::newRow("a page overwritten") << "page";
    // A sound SQLite file with the wrong table: a check of the file's integrity alone would let it
    // pass.
    QTest::newRow("a Rebates of two columns") << "two columns";
}

void tst_Startup::damagedOrForeignDatabase()
{
    QFETCH(QString, damage);
    testsupport::AppDir app;
    // Rows enough to spread over many pages, so that halving the file or overwriting its middle
    // page hits real content.
    testsupport::AddRebates(app.database(), 600);
    if (damage == "truncated") {
        QFile f(app.database());
        QVERIFY(f.resize(f.size() / 2));
    } else if (damage == "page") {
        testsupport::OverwriteMiddlePage(app.database());
    } else {
        // The database made by AppDir already has a Rebates table, and CREATE TABLE would fail on
        // it; with the file gone, sqlite3_open starts a new one.
        QFile::remove(app.database());
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(app.database()).constData(), &db);
        sqlite3_exec(db, "CREATE TABLE Rebates (RebateID TEXT, RebateName TEXT);", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    // Taken after the damage, so the comparison at the end shows that start-up itself neither
    // repaired nor changed the file.
    const QByteArray before = bytesOf(app.database());
    endedWithBox(runMain(), "Corrupt Database File");
    QCOMPARE(bytesOf(app.database()), before);
}

void tst_Startup::healthyDatabaseRefused_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("another program writing") << "locked"
                                             << "Database In Use"
                                             << "The Pennivox database is in use by another "
                                                "program. Close that program and start Pennivox "
                                                "again.";
    QTest::newRow("the user may not use it")
        << "denied"
        << "Cannot Open Database"
        << "Pennivox cannot open its database file:\r\n\r\nPermission denied";
}

void tst_Startup::healthyDatabaseRefused()
{
    QFETCH(QString, fault);
    QFETCH(QString, title);
    QFETCH(QString, text);
    testsupport::AppDir app;
    testsupport::AddRebates(app.database(), 30);
    const QByteArray before = bytesOf(app.database());
    std::optional<int> end;
    {
        // Both start empty and just one is filled, as the row asks. They let go at the end of the
        // block, which has to come before the file is read and counted again below.
        std::optional<testsupport::ExclusiveLock> lock;
        std::optional<testsupport::DeniedAccess> denied;
        if (fault == "locked")
            lock.emplace(app.database());
        else
            denied.emplace(app.database());
        end = runMain();
    }
    // Not called corrupt, and left as it was.
    endedWithBox(end, title);
    QCOMPARE(MsgBoxScript::shown().at(0).text, text);
    QCOMPARE(bytesOf(app.database()), before);
    // The same 30 rows and a clean integrity check show that the file was healthy all along and
    // that the fault lay outside it.
    QCOMPARE(testsupport::RebateCount(app.database()), 30);
    QCOMPARE(testsupport::IntegrityCheck(app.database()), QString("ok"));
}

void tst_Startup::linkedDatabase()
{
    // The rebates live on another disk, reached through a link.
    testsupport::AppDir app;
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath("Rebates.mdb");
    // The database moves away and a link takes its name, so start-up meets the link where it
    // expects a file.
    QVERIFY(QFile::rename(app.database(), real));
    testsupport::AddRebates(real, 12);
    QVERIFY(QFile::link(real, app.database()));
    QVERIFY(!runMain());
    QVERIFY(MsgBoxScript::shown().isEmpty());
    // The name stays that of the link in the application directory; it is not resolved to the file
    // on the other disk.
    QCOMPARE(modMain::gdbMain->Name(), app.database());
    modMain::gdbMain->Execute("INSERT INTO Rebates (RebateID) VALUES ('entered now')");
    // Writing must go through the link. Replacing the file by name would leave a plain file here
    // and the real one without the new row.
    QVERIFY(QFileInfo(app.database()).isSymLink());
    // Closed first, so that the count made through another connection sees the finished file: 12
    // rows from before and the one just entered make 13.
    modMain::gdbMain->Close();
    QCOMPARE(testsupport::RebateCount(real), 13);
    QCOMPARE(testsupport::IntegrityCheck(real), QString("ok"));
    QCOMPARE(filesIn(app.path()), QStringList({"Pennivox.mdb", "Pennivox.rdb"}));
}

void tst_Startup::noFileAtTheName_data()
{
    QTest::addColumn<QString>("what");
    // A plain test for existence follows the link and reports false, as if nothing had the name;
    // start-up must notice the link itself and not put the spare there.
    QTest::newRow("dangling link: a drive not mounted yet") << "dangling";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to a folder") << "link to folder";
}

void tst_Startup::noFileAtTheName()
{
    QFETCH(QString, what);
    testsupport::AppDir app(false);
    QTemporaryDir elsewhere;
    if (what == "dangling")
        QVERIFY(QFile::link(elsewhere.filePath("not mounted/Pennivox.mdb"), app.database()));
    else if (what == "folder")
        QVERIFY(QDir(app.path()).mkdir("Pennivox.mdb"));
    else
        QVERIFY(QFile::link(elsewhere.path(), app.database()));
    endedWithBox(runMain(), "Missing File");
    QCOMPARE(MsgBoxScript::shown().at(0).text, MissingText);
    // Never removed, never replaced by the spare.
    if (what == "folder")
        QVERIFY(QFileInfo(app.database()).isDir());
    else
        QVERIFY(QFileInfo(app.database()).isSymLink());
    // For the two link rows this shows that nothing was written through the link either.
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

void tst_Startup::journalOfAnotherFileSetAside()
{
    testsupport::AppDir app;
    testsupport::AddRebates(app.database(), 300);
    // The backup holds 300 rows; the 100 added next are in the database alone, so backup and
    // journal belong to different states of the file.
    const QByteArray backup = bytesOf(app.database());
    testsupport::AddRebates(app.database(), 100);
    // A crash in the middle of a write...
    const ProbeRun crash = runFaultProbe({"crash-write", app.database()});
    // The write has to die with its process: an orderly end would roll back and take the journal
    // away.
    QVERIFY(crash.killed);
    const QString journal = app.database() + "-journal";
    const QByteArray journalBytes = bytesOf(journal);
    QVERIFY(!journalBytes.isEmpty());
    // ...then the user copies the backup over the database, as the corrupt-file box says.
    writeFile(app.database(), backup);

    QVERIFY(!runMain());
    QVERIFY(MsgBoxScript::shown().isEmpty());
    // SQLite would roll a journal of this name back into whatever database lies beside it. Here
    // that would mix pages of the 400-row file into the backup, so exactly 300 rows show that the
    // journal was kept out.
    QCOMPARE(testsupport::RebateCount(app.database()), 300);
    QCOMPARE(testsupport::IntegrityCheck(app.database()), QString("ok"));
    const QStringList aside = QDir(app.path()).entryList({"Pennivox.mdb-journal.aside-*"});
    QCOMPARE(aside.size(), 1);
    // Moved, not deleted: the bytes are the same under the new name, and the log tells where they
    // went.
    QCOMPARE(bytesOf(app.file(aside.at(0))), journalBytes);
    QVERIFY(logOf(app).contains("moved aside as '" + app.file(aside.at(0)) + "'"));
}

void tst_Startup::journalOfThisFileRolledBack()
{
    testsupport::AppDir app;
    testsupport::AddRebates(app.database(), 300);
    QVERIFY(runFaultProbe({"crash-write", app.database()}).killed);
    // Confirms the starting point, since without a journal the test would pass with nothing to
    // recover.
    QVERIFY(QFile::exists(app.database() + "-journal"));
    QVERIFY(!runMain());
    QVERIFY(MsgBoxScript::shown().isEmpty());
    // The engine's own recovery ran: the write that was cut short is undone.
    QVERIFY(!QFile::exists(app.database() + "-journal"));
    // The counterpart of the test before: a journal that does belong to the database must not be
    // moved aside, or the half-done write would stay in the file.
    QVERIFY(QDir(app.path()).entryList({"*.aside-*"}).isEmpty());
    modMain::gdbMain->Close();
    QCOMPARE(testsupport::RebateCount(app.database()), 300);
    QCOMPARE(testsupport::IntegrityCheck(app.database()), QString("ok"));
}

void tst_Startup::journalSetAsideBeforeTheSpare()
{
    testsupport::AppDir app;
    testsupport::AddRebates(app.database(), 300);
    QVERIFY(runFaultProbe({"crash-write", app.database()}).killed);
    // The damaged database was taken away; its journal stayed.
    QVERIFY(QFile::remove(app.database()));
    QVERIFY(!runMain());
    QVERIFY(MsgBoxScript::shown().isEmpty());
    // The spare holds no rebates, so 0 rows also show that nothing from the old journal got into
    // the new database.
    QCOMPARE(testsupport::RebateCount(app.database()), 0);
    QCOMPARE(testsupport::IntegrityCheck(app.database()), QString("ok"));
    QCOMPARE(QDir(app.path()).entryList({"Pennivox.mdb-journal.aside-*"}).size(), 1);
    QVERIFY(logOf(app).contains("was made from the spare copy"));
}

void tst_Startup::leftoversPutBack_data()
{
    QTest::addColumn<QString>("temp");
    QTest::addColumn<QString>("backup");
    // The compacted copy is given 40 rows and the backup 39, so the count alone tells which of
    // them was put back; 0 stands for the spare.
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("from");
    // What a compaction cut short between its two renames left behind.
    QTest::newRow("both whole, the compacted copy newer") << "whole"
                                                          << "whole" << 40 << "temp";
    // The newer copy is not enough by itself: cut to half its size it is passed over, and the
    // older but whole backup is used.
    QTest::newRow("compacted copy cut short") << "truncated"
                                              << "whole" << 39 << "backup";
    QTest::newRow("only the backup") << "none"
                                     << "whole" << 39 << "backup";
    QTest::newRow("none whole: the spare, the leftovers kept") << "garbage"
                                                               << "truncated" << 0 << "spare";
}

void tst_Startup::leftoversPutBack()
{
    QFETCH(QString, temp);
    QFETCH(QString, backup);
    QFETCH(int, rows);
    QFETCH(QString, from);
    testsupport::AppDir app;
    // Builds one leftover from the present database, which has no rebates yet, so count is also
    // the final number of rows. For "truncated" the rows go in first and the file is then halved.
    // With "none" no file is made.
    const auto make = [&](const QString& kind, const QString& name, int count) {
        const QString path = app.file(name);
        if (kind == "none")
            return;
        if (kind == "garbage") {
            writeFile(path, "not a database");
            return;
        }
        QVERIFY(QFile::copy(app.database(), path));
        testsupport::AddRebates(path, count);
        if (kind == "truncated") {
            QFile f(path);
            QVERIFY(f.resize(f.size() / 2));
        }
    };
    // The backup has to be made first, since the age of the two files decides between them when
    // both are whole.
    make(backup, "Pvxtmpbu.mdb", 39);
    QTest::qWait(20); // the compacted copy is the newer file
    make(temp, "Pvxtemp.mdb", 40);
    // Removed only now, because make copies from it.
    QVERIFY(QFile::remove(app.database()));
    const QByteArray tempBytes = bytesOf(app.file("Pvxtemp.mdb"));
    const QByteArray backupBytes = bytesOf(app.file("Pvxtmpbu.mdb"));

    QVERIFY(!runMain());
    QVERIFY(MsgBoxScript::shown().isEmpty());
    QCOMPARE(testsupport::RebateCount(app.database()), rows);
    QCOMPARE(testsupport::IntegrityCheck(app.database()), QString("ok"));
    // With neither leftover usable, both must still lie there unchanged, for a later attempt to
    // recover data.
    if (from == "spare") {
        QCOMPARE(bytesOf(app.file("Pvxtemp.mdb")), tempBytes);
        QCOMPARE(bytesOf(app.file("Pvxtmpbu.mdb")), backupBytes);
        return;
    }
    const QString used = app.file(from == "temp" ? "Pvxtemp.mdb" : "Pvxtmpbu.mdb");
    // The chosen copy was moved to the database's name, so its old name is free again.
    QVERIFY(!QFile::exists(used));
    QVERIFY(logOf(app).contains("was missing; it was put back from '" + used + "'"));
    // The other copy stays as it was.
    if (from == "temp")
        QCOMPARE(bytesOf(app.file("Pvxtmpbu.mdb")), backupBytes);
}

// The other tests replace the end of the program with an exception; here a process of its own
// shows the status that the system really gets, 1 for a refused start and 0 for a good one.
void tst_Startup::exitStatusOfARealStart()
{
    testsupport::AppDir app(false);
    QFile::remove(app.file("Pennivox.rdb"));
    const ProbeRun missing = runFaultProbe({"start", app.path()});
    QVERIFY(!missing.killed);
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.lines, QStringList{"box: Missing File"});

    QVERIFY(QFile::copy(testsupport::AppDir::builtSpare(), app.database()));
    // A copy takes over the permissions of its source, so reading and writing are granted here
    // explicitly.
    QFile::setPermissions(app.database(), QFile::ReadOwner | QFile::WriteOwner);
    const ProbeRun started = runFaultProbe({"start", app.path()});
    QCOMPARE(started.exitCode, 0);
    QCOMPARE(started.lines, QStringList{"started"});
}

void tst_Startup::laterFailuresIgnored()
{
    testsupport::AppDir app;
    // The tip window unloads itself while start-up is still loading it. The switchboard and the
    // finished flag checked below show that start-up carries on past this.
    Forms::Register("frmTip", [] { return new ClosingTip; });
    QVERIFY(!runMain());
    QVERIFY(MsgBoxScript::shown().isEmpty());
    QVERIFY(Forms::Find("frmSwitchboard"));
    QVERIFY(modMain::gbStartupDone);
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
