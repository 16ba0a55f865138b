/*
 * Runs CompactRebateDatabase on real files and checks that no failure or kill at any of its status
 * texts costs a rebate. The status line is the hook: the sink set in init records each text and,
 * at a chosen one, runs a sabotage in the middle of the compaction. Kills cannot be done in the
 * test's own process, so runFaultProbe performs those runs and the test then examines the files
 * left behind. Steps ties it together, since the tests compare against it, pick sabotage points
 * from it by index and kill at each of its entries.
 */
#include "core/cLogErr.h"
#include "core/compaction.h"
#include "core/modMain.h"
#include "faultprobe.h"
#include "platform/dao/recordset.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "tests/support/fixtures.h"

#include <QUuid>
#include <QtTest>

namespace {

// The texts of a full run in the order shown, without the closing "Ready...". The data tables
// refer to entries by index, so inserting or moving one shifts the meaning of their rows.
const QStringList Steps = {
    QStringLiteral("Removing old temp files..."),
    QStringLiteral("Closing active database connection..."),
    QStringLiteral("Compacting/repairing to temp file..."),
    QStringLiteral("Verifying compacted database..."),
    QStringLiteral("Database verified..."),
    QStringLiteral("Deleting old temp file..."),
    QStringLiteral("Renaming current database to backup..."),
    QStringLiteral("Renaming compacted database to current..."),
    QStringLiteral("Reopening database connection..."),
};

// RecordCount is read only after MoveLast because a DAO recordset counts the rows visited so far.
// An empty recordset has no last row to move to, hence the early return.
int rowsIn(platform::dao::Database& db)
{
    auto rs = platform::dao::OpenRecordset(db, QStringLiteral("SELECT * FROM Rebates"), {},
                                           platform::dao::dbOpenSnapshot);
    if (rs->Eof())
        return 0;
    rs->MoveLast();
    return rs->RecordCount();
}

// Opens a connection of its own, so a backup can be counted while gdbMain stays on the current
// database. The connection goes out of scope on return.
int rowsInFile(const QString& path)
{
    auto db = platform::dao::Database::Open(path);
    return rowsIn(*db);
}

// Keys are fresh UUIDs, so a test can call this again on the same database without a clash. The
// quote, the semicolon and the line break in the texts show whether compaction carries values over
// unchanged.
void addRows(int n)
{
    for (int i = 0; i < n; ++i)
        modMain::gdbMain->Execute(
            QStringLiteral("INSERT INTO Rebates (RebateID, RebateName, Remarks) VALUES (?, ?, ?)"),
            {QUuid::createUuid().toString(), QStringLiteral("O'Neil; DROP TABLE Rebates"),
             QStringLiteral("line 1\r\nline 2")});
}

} // namespace

class TestCompaction : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        mDir = std::make_unique<testsupport::AppDir>();
        mSettings = std::make_unique<testsupport::ScratchSettings>();
        mDatabase = std::make_unique<testsupport::OpenDatabase>(mDir->database());
        mShown.clear();
        // The text is recorded before the sabotage runs, so mShown has the step even if the
        // sabotage upsets what follows. The damage falls after a step is announced and before the
        // compaction goes on.
        platform::StatusLine::SetSink([this](const QString& text) {
            mShown << text;
            if (text == mSabotageAt && mSabotage)
                mSabotage();
        });
    }
    void cleanup()
    {
        // The sink captures this fixture, so it is detached before anything it uses is torn down.
        platform::StatusLine::SetSink({});
        // The sabotage holds references to locals of a test function that has already returned, so
        // it must not survive into the next test.
        mSabotage = {};
        mSabotageAt.clear();
        // The lock is on a file in the test directory and has to go before the directory does.
        mLock.reset();
        mDatabase.reset();
        mSettings.reset();
        mDir.reset();
    }

    void successKeepsRowsAndBackup()
    {
        testsupport::ScriptedBoxes boxes;
        addRows(40);
        // A leftover of an interrupted run goes first.
        QFile leftover(mDir->file(QStringLiteral("Pvxtemp.mdb")));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.write("not a database");
        leftover.close();

        QVERIFY(modUtilities::CompactRebateDatabase());
        // Comparing the whole list proves both the order and that no step was skipped or repeated.
        QCOMPARE(mShown, Steps + QStringList{QStringLiteral("Ready...")});
        QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(modMain::gdbMain->isOpen());
        QCOMPARE(rowsIn(*modMain::gdbMain), 40);
        QVERIFY(!QFileInfo::exists(mDir->file(QStringLiteral("Pvxtemp.mdb"))));
        QCOMPARE(rowsInFile(mDir->file(QStringLiteral("Pvxtmpbu.mdb"))), 40);

        // A second run replaces the backup with the database as it was before it.
        addRows(2);
        QVERIFY(modUtilities::CompactRebateDatabase());
        QCOMPARE(rowsIn(*modMain::gdbMain), 42);
        // 42 and not 40: the backup of the first run has been replaced.
        QCOMPARE(rowsInFile(mDir->file(QStringLiteral("Pvxtmpbu.mdb"))), 42);
        auto rs = platform::dao::OpenRecordset(*modMain::gdbMain,
                                               QStringLiteral("SELECT * FROM Rebates"));
        QCOMPARE(rs->Fields(QStringLiteral("RebateName")).toString(),
                 QStringLiteral("O'Neil; DROP TABLE Rebates"));
        QCOMPARE(rs->Fields(QStringLiteral("Remarks")).toString(),
                 QStringLiteral("line 1\r\nline 2"));
    }

    void failureLeavesDataOpen_data()
    {
        // step is the text at which the damage is done, sabotage is "action:file", and failing is
        // the text at which the compaction must give up. The two texts differ where the damage is
        // only noticed later: a directory put in the backup's place at Steps[5] does no harm until
        // the rename at Steps[6].
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("failing");
        // A directory in the temp file's place is no file to remove; the compaction fails.
        QTest::newRow("directory at temp file") << Steps[0] << "dir:Pvxtemp.mdb" << Steps[2];
        QTest::newRow("compacted copy locked") << Steps[3] << "lock:Pvxtemp.mdb" << Steps[3];
        QTest::newRow("compacted copy vanished") << Steps[3] << "remove:Pvxtemp.mdb" << Steps[3];
        QTest::newRow("directory at backup") << Steps[5] << "dir:Pvxtmpbu.mdb" << Steps[6];
        QTest::newRow("compacted copy vanished after backup")
            << Steps[7] << "remove:Pvxtemp.mdb" << Steps[7];
        // By now the file under the database's name is overwritten whole, so the 25 rows expected
        // afterwards have to come from another copy.
        QTest::newRow("compacted database unreadable")
            << Steps[8] << "garble:Pennivox.mdb" << Steps[8];
    }
    void failureLeavesDataOpen()
    {
        QFETCH(QString, step);
        QFETCH(QString, sabotage);
        QFETCH(QString, failing);
        testsupport::ScriptedBoxes boxes;
        addRows(25);
        // "lock:Pvxtemp.mdb" gives the action "lock" and the file "Pvxtemp.mdb", which is then
        // placed in the test directory.
        const QString what = sabotage.section(QLatin1Char(':'), 0, 0);
        const QString file = mDir->file(sabotage.section(QLatin1Char(':'), 1));
        mSabotageAt = step;
        // Captures locals by reference, which holds because the sink calls it only while the
        // compaction below is running.
        mSabotage = [&] {
            if (what == QLatin1String("dir")) {
                QDir().mkpath(file);
            } else if (what == QLatin1String("remove")) {
                QFile::remove(file);
            } else if (what == QLatin1String("lock")) {
                mLock = std::make_unique<testsupport::ExclusiveLock>(file);
            } else if (what == QLatin1String("garble")) {
                QFile f(file);
                // Inside the lambda a failed QVERIFY returns from the lambda only; the test is
                // marked as failed but the compaction carries on.
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(QByteArray(4096, 'x'));
            }
        };
        QVERIFY(!modUtilities::CompactRebateDatabase());
        // Let go before the files are looked at, so the lock cannot disturb the checks.
        mLock.reset();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Pennivox Error"));
        QCOMPARE(mShown.last(), QStringLiteral("Ready..."));
        // "Ready..." comes last even after a failure, so the entry before it is the step that
        // failed.
        QCOMPARE(mShown.at(mShown.size() - 2), failing);
        QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);

        QVERIFY(QFileInfo(mDir->database()).isFile());
        QVERIFY(modMain::gdbMain && modMain::gdbMain->isOpen());
        // The connection must be back on the original name, not on the temp file or the backup.
        QCOMPARE(modMain::gdbMain->Name(), mDir->database());
        QCOMPARE(rowsIn(*modMain::gdbMain), 25);
    }

    // A crash or power cut at any moment of the compaction, forced by killing it at each of its
    // status texts, never leaves the rebates without their name, and never costs them later.
    void killedAtEveryStep_data()
    {
        QTest::addColumn<QString>("killAt");
        QTest::addColumn<bool>("leftovers");
        // Nine steps and "Ready..." make ten kill points, each run without and with leftovers:
        // twenty rows.
        for (const QString& step : Steps + QStringList{QStringLiteral("Ready...")}) {
            QTest::newRow(qPrintable(step)) << step << false;
            QTest::newRow(qPrintable(step + QStringLiteral(" (with leftovers)"))) << step << true;
        }
    }
    void killedAtEveryStep()
    {
        QFETCH(QString, killAt);
        QFETCH(bool, leftovers);
        // The probe opens the database itself.
        mDatabase.reset();
        const QString database = mDir->database();
        testsupport::AddRebates(database, 400);
        if (leftovers) {
            // An earlier run left both copies behind.
            QVERIFY(QFile::copy(database, mDir->file(QStringLiteral("Pvxtmpbu.mdb"))));
            QVERIFY(QFile::copy(database, mDir->file(QStringLiteral("Pvxtemp.mdb"))));
        }
        const ProbeRun killed = runFaultProbe({QStringLiteral("compact"), mDir->path(), killAt});
        // Shows that the kill point was reached; a run that ended by itself would prove nothing.
        QVERIFY(killed.killed);
        // These three checks come before the next start, so they judge what the kill itself left
        // and not what a later run may have put right.
        QCOMPARE(int(platform::files::Examine(database)), int(platform::files::Entry::File));
        QCOMPARE(testsupport::RebateCount(database), 400);
        QCOMPARE(testsupport::IntegrityCheck(database), QStringLiteral("ok"));

        // The next start finds the rebates, and the next compaction keeps them.
        const ProbeRun start = runFaultProbe({QStringLiteral("start"), mDir->path()});
        QCOMPARE(start.lines, QStringList{QStringLiteral("started")});
        QCOMPARE(start.exitCode, 0);
        // With an empty kill text the probe runs to the end and reports "compacted".
        const ProbeRun again = runFaultProbe({QStringLiteral("compact"), mDir->path(), {}});
        QCOMPARE(again.lines, QStringList{QStringLiteral("compacted")});
        QCOMPARE(testsupport::RebateCount(database), 400);
        QCOMPARE(testsupport::IntegrityCheck(database), QStringLiteral("ok"));
        // The completed run must leave a full backup and no temp file, whichever of them the
        // killed run or the leftovers had put there.
        QCOMPARE(testsupport::RebateCount(mDir->file(QStringLiteral("Pvxtmpbu.mdb"))), 400);
        QVERIFY(!QFileInfo::exists(mDir->file(QStringLiteral("Pvxtemp.mdb"))));
    }

    // Copies that an earlier run left are never deleted while no whole database stands under
    // the database's name: they may be all that is left of the rebates.
    void leftoversKeptWithoutAWholeDatabase_data()
    {
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("failing");
        QTest::newRow("compacted copy, database damaged") << "Pvxtemp.mdb"
                                                          << "damaged" << Steps[0];
        QTest::newRow("compacted copy, database gone") << "Pvxtemp.mdb"
                                                       << "gone" << Steps[0];
        // With no temp file to clear away, the run gets past Steps[0] and fails only when there is
        // no database to compact. The backup must still be untouched then.
        QTest::newRow("backup, database gone") << "Pvxtmpbu.mdb"
                                               << "gone" << Steps[2];
    }
    void leftoversKeptWithoutAWholeDatabase()
    {
        QFETCH(QString, leftover);
        QFETCH(QString, database);
        QFETCH(QString, failing);
        testsupport::ScriptedBoxes boxes;
        addRows(30);
        const QString copy = mDir->file(leftover);
        QVERIFY(QFile::copy(mDir->database(), copy));
        // Behind the program's back, the file under the database's name goes bad or away.
        QVERIFY(QFile::rename(mDir->database(), mDir->file(QStringLiteral("moved.mdb"))));
        // "gone" needs nothing more, because the rename has already left the name empty.
        if (database == QLatin1String("damaged")) {
            QFile f(mDir->database());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, 'x'));
        }
        QVERIFY(!modUtilities::CompactRebateDatabase());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(mShown.at(mShown.size() - 2), failing);
        // The leftover must still be there and hold every row, not merely exist.
        QCOMPARE(testsupport::RebateCount(copy), 30);
        QCOMPARE(testsupport::IntegrityCheck(copy), QStringLiteral("ok"));
    }

    // The database's name is a symbolic link into another directory. Compaction has to work on the
    // file it leads to, and leave the link in place.
    void linkedDatabaseCompactedWhereItLeads()
    {
        testsupport::ScriptedBoxes boxes;
        // Closed before the file is moved, then opened again below through the link.
        mDatabase.reset();
        QTemporaryDir elsewhere;
        const QString real = elsewhere.filePath(QStringLiteral("Rebates.mdb"));
        QVERIFY(QFile::rename(mDir->database(), real));
        QVERIFY(QFile::link(real, mDir->database()));
        mDatabase = std::make_unique<testsupport::OpenDatabase>(mDir->database());
        addRows(20);

        QVERIFY(modUtilities::CompactRebateDatabase());
        QVERIFY(boxes.shown().isEmpty());
        // A rename onto the link's own path would put a plain file in its place.
        QVERIFY(QFileInfo(mDir->database()).isSymLink());
        QCOMPARE(QFileInfo(mDir->database()).symLinkTarget(), real);
        // The connection keeps the name of the link, not that of its target.
        QCOMPARE(modMain::gdbMain->Name(), mDir->database());
        QCOMPARE(rowsIn(*modMain::gdbMain), 20);
        // Backup and temp file belong beside the real file, not beside the link.
        QCOMPARE(testsupport::RebateCount(elsewhere.filePath(QStringLiteral("Pvxtmpbu.mdb"))), 20);
        QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("Pvxtemp.mdb"))));
        // The link's directory must have gained nothing. QDir::System also lists broken links, so
        // a dangling one would show up here.
        QCOMPARE(QDir(mDir->path()).entryList(QDir::Files | QDir::System),
                 QStringList({QStringLiteral("Pennivox.mdb"), QStringLiteral("Pennivox.rdb")}));
    }

private:
    std::unique_ptr<testsupport::AppDir> mDir;
    std::unique_ptr<testsupport::ScratchSettings> mSettings;
    std::unique_ptr<testsupport::OpenDatabase> mDatabase;
    // Set by the "lock" sabotage and kept here so that the lock outlasts the lambda that takes it.
    std::unique_ptr<testsupport::ExclusiveLock> mLock;
    QStringList mShown;
    QString mSabotageAt;
    std::function<void()> mSabotage;
};

QTEST_MAIN(TestCompaction)
#include "tst_compaction.moc"
