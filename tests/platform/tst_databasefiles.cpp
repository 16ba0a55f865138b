/*
 * Checks what the database layer does with a file that is damaged, closed to it, or lying beside a
 * journal from another state. crashImage copies a SQLite database and its rollback journal in the
 * middle of a write, and the journal tests ask JournalMisfits whether the two belong together.
 * That question has to come before the image is opened, since SQLite plays a leftover journal back
 * into the file and then removes it.
 */
#include "platform/dao/checks.h"
#include "platform/dao/database.h"
#include "platform/dao/journal.h"
#include "platform/error.h"
#include "support/fixtures.h"

#include <QtTest>
#include <sqlite3.h>

using namespace platform;

namespace {

void copyOver(const QString& from, const QString& to)
{
    // QFile::copy won't overwrite, so an existing target goes first. A failed QVERIFY returns from
    // this helper only; the calling code runs on, with the test marked as failed.
    QFile::remove(to);
    QVERIFY(QFile::copy(from, to));
}

// The database and its journal as they stand halfway through a write of every row: what a crash
// at that moment leaves. With `schemaToo` the write also changes the first page first.
void crashImage(const QString& database, const QString& imageDir, bool schemaToo)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // A small cache makes the engine write pages to the file before the end of the write.
    sqlite3_exec(db, "PRAGMA cache_size=5; BEGIN", nullptr, nullptr, nullptr);
    // A schema change alters the header on the first page, so that page's old content goes into
    // the journal as well.
    if (schemaToo)
        sqlite3_exec(db, "CREATE TABLE Scratch (x)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "UPDATE Rebates SET Remarks = hex(randomblob(160))", nullptr, nullptr,
                 nullptr);
    // Copied before the ROLLBACK below, which restores the source and ends its journal. No
    // statement runs between the two copies, so both show the same moment.
    copyOver(database, imageDir + "/Pennivox.mdb");
    copyOver(database + "-journal", imageDir + "/Pennivox.mdb-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

int entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files).size();
}

} // namespace

class tst_DatabaseFiles : public QObject {
    Q_OBJECT
private slots:
    void journalOfThisDatabaseFits_data();
    void journalOfThisDatabaseFits();
    void journalOfAnotherFileMisfits_data();
    void journalOfAnotherFileMisfits();
    void journalsTheEngineIgnores();
    void companionsMovedAside();
    void quickCheckFindsDamage();
    void tableColumns();
    void openRefusesWhatItMayNotWrite();
};

void tst_DatabaseFiles::journalOfThisDatabaseFits_data()
{
    QTest::addColumn<bool>("schemaToo");
    QTest::newRow("first page in the journal") << true;
    QTest::newRow("first page not written yet") << false;
}

void tst_DatabaseFiles::journalOfThisDatabaseFits()
{
    QFETCH(bool, schemaToo);
    testsupport::AppDir app;
    testsupport::AddRebates(app.database(), 400);
    QTemporaryDir crash;
    crashImage(app.database(), crash.path(), schemaToo);
    const QString database = crash.filePath("Pennivox.mdb");
    QVERIFY(!dao::JournalMisfits(database));
    // Rolled back, the crash leaves the database as it was before the write.
    dao::Database::Open(database)->Close();
    QVERIFY(!QFile::exists(database + "-journal"));
    QCOMPARE(testsupport::IntegrityCheck(database), QString("ok"));
    QCOMPARE(testsupport::RebateCount(database), 400);
}

void tst_DatabaseFiles::journalOfAnotherFileMisfits_data()
{
    QTest::addColumn<bool>("schemaToo");
    QTest::addColumn<int>("backupRows");
    QTest::newRow("older copy, first page in the journal") << true << 300;
    QTest::newRow("older copy, first page not written yet") << false << 100;
    QTest::newRow("newer copy of the same size") << true << 400;
}

void tst_DatabaseFiles::journalOfAnotherFileMisfits()
{
    QFETCH(bool, schemaToo);
    QFETCH(int, backupRows);
    testsupport::AppDir app;
    // Adds the backup's rows, then after the copy the rest up to 400: with 300 the database gets
    // 100 more, with 400 it gets none.
    testsupport::AddRebates(app.database(), qMin(backupRows, 400));
    QTemporaryDir safe;
    const QString backup = safe.filePath("backup.mdb");
    QVERIFY(QFile::copy(app.database(), backup));
    testsupport::AddRebates(app.database(), 400 - qMin(backupRows, 400));
    if (backupRows == 400) {
        // Saved more than once since the copy: same size, later state.
        sqlite3* db = nullptr;
        // Each UPDATE is a transaction of its own, so the backup gets three commits the journal
        // knows nothing of.
        sqlite3_open_v2(QFile::encodeName(backup).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        for (int i = 0; i < 3; ++i)
            sqlite3_exec(db, "UPDATE Rebates SET RebateName = hex(randomblob(4))", nullptr, nullptr,
                         nullptr);
        sqlite3_close(db);
    }
    QTemporaryDir crash;
    crashImage(app.database(), crash.path(), schemaToo);
    // The user copies the backup over the database, as the corrupt-file box tells them.
    const QString database = crash.filePath("Pennivox.mdb");
    // Only the database is replaced; the journal of the crash stays beside it and now belongs to
    // another state.
    copyOver(backup, database);
    QVERIFY(dao::JournalMisfits(database));
    // Counts in the backup itself, because reading the mixed pair could play the wrong journal
    // into the file.
    QCOMPARE(testsupport::RebateCount(backup), backupRows);
}

void tst_DatabaseFiles::journalsTheEngineIgnores()
{
    QTemporaryDir dir;
    testsupport::AppDir app;
    QVERIFY(!dao::JournalMisfits(app.database()));
    // Empty, 600 zero bytes, and plain text: none starts with a valid journal header, so SQLite
    // rolls none of them back and none counts as a misfit.
    for (const QByteArray& bytes : {QByteArray(), QByteArray(600, '\0'), QByteArray("text")}) {
        QFile journal(app.database() + "-journal");
        QVERIFY(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
        journal.write(bytes);
        journal.close();
        QVERIFY(!dao::JournalMisfits(app.database()));
    }
}

void tst_DatabaseFiles::companionsMovedAside()
{
    testsupport::AppDir app;
    QTemporaryDir other;
    // Through a link the companions lie beside the real file.
    const QString real = other.filePath("real.mdb");
    QVERIFY(QFile::rename(app.database(), real));
    QVERIFY(QFile::link(real, app.database()));
    // All three names are listed whether or not the files exist; MoveCompanionsAside below skips
    // the missing -wal.
    QCOMPARE(dao::CompanionFiles(app.database()),
             QStringList({real + "-journal", real + "-wal", real + "-shm"}));
    for (const QString& name : {QString("-journal"), QString("-shm")}) {
        QFile f(real + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    const QStringList moved = dao::MoveCompanionsAside(app.database());
    QCOMPARE(moved.size(), 2);
    QVERIFY(moved.at(0).startsWith(real + "-journal.aside-"));
    QVERIFY(moved.at(1).startsWith(real + "-shm.aside-"));
    // The three are real.mdb and the two moved files: nothing was deleted, and the link lies in
    // the other directory.
    QCOMPARE(entries(other.path()), 3);
    QVERIFY(!QFile::exists(real + "-journal"));
}

void tst_DatabaseFiles::quickCheckFindsDamage()
{
    testsupport::AppDir app;
    testsupport::AddRebates(app.database(), 600);
    // The undamaged file has to pass first, so that the error below can be put down to the
    // overwritten page.
    dao::QuickCheck(*dao::Database::Open(app.database()));
    // A page in the middle overwritten: the file still opens, its rows do not all read.
    testsupport::OverwriteMiddlePage(app.database());
    // Opened outside the try, so an error from Open fails the test instead of passing for one from
    // QuickCheck.
    auto db = dao::Database::Open(app.database());
    try {
        dao::QuickCheck(*db);
        QFAIL("a damaged file passed");
    } catch (const Error& e) {
        QCOMPARE(e.number(), errors::DatabaseCorrupt);
    }
}

void tst_DatabaseFiles::tableColumns()
{
    testsupport::AppDir app;
    auto db = dao::Database::Open(app.database());
    const QStringList columns = dao::TableColumns(*db, "Rebates");
    QCOMPARE(columns.size(), 24);
    QCOMPARE(columns.first(), QString("RebateID"));
    // The name holds a quote and a second statement. It matches no table, so no columns come back,
    // and the count below shows that Rebates is still there.
    QCOMPARE(dao::TableColumns(*db, "Missing'; DROP TABLE Rebates; --"), QStringList());
    QCOMPARE(dao::TableColumns(*db, "Rebates").size(), 24);
}

void tst_DatabaseFiles::openRefusesWhatItMayNotWrite()
{
    testsupport::AppDir app;
    const QByteArray before = [&] {
        QFile f(app.database());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        // The inner block limits how long access is denied, so the file can be read again below
        // and compared byte for byte.
        testsupport::DeniedAccess denied(app.database());
        try {
            dao::Database::Open(app.database());
            QFAIL("opened a file it may not use");
        } catch (const Error& e) {
            QCOMPARE(e.number(), errors::PermissionDenied);
            QCOMPARE(e.description(), QString("Permission denied"));
        }
    }
    QFile f(app.database());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

QTEST_GUILESS_MAIN(tst_DatabaseFiles)
#include "tst_databasefiles.moc"
