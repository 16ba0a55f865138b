#include "core/cLogErr.h"
#include "core/compaction.h"
#include "core/modMain.h"
#include "platform/dao/recordset.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "tests/support/fixtures.h"

#include <QUuid>
#include <QtTest>

namespace {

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

int rowsIn(platform::dao::Database& db)
{
    auto rs = platform::dao::OpenRecordset(db, QStringLiteral("SELECT * FROM Rebates"), {},
                                           platform::dao::dbOpenSnapshot);
    if (rs->Eof())
        return 0;
    rs->MoveLast();
    return rs->RecordCount();
}

int rowsInFile(const QString& path)
{
    auto db = platform::dao::Database::Open(path);
    return rowsIn(*db);
}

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
        platform::StatusLine::SetSink([this](const QString& text) {
            mShown << text;
            if (text == mSabotageAt && mSabotage)
                mSabotage();
        });
    }
    void cleanup()
    {
        platform::StatusLine::SetSink({});
        mSabotage = {};
        mSabotageAt.clear();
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
        const QString what = sabotage.section(QLatin1Char(':'), 0, 0);
        const QString file = mDir->file(sabotage.section(QLatin1Char(':'), 1));
        mSabotageAt = step;
        mSabotage = [&] {
            if (what == QLatin1String("dir")) {
                QDir().mkpath(file);
            } else if (what == QLatin1String("remove")) {
                QFile::remove(file);
            } else if (what == QLatin1String("lock")) {
                mLock = std::make_unique<testsupport::ExclusiveLock>(file);
            } else if (what == QLatin1String("garble")) {
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(QByteArray(4096, 'x'));
            }
        };
        QVERIFY(!modUtilities::CompactRebateDatabase());
        mLock.reset();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Pennivox Error"));
        QCOMPARE(mShown.last(), QStringLiteral("Ready..."));
        QCOMPARE(mShown.at(mShown.size() - 2), failing);
        QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);

        QVERIFY(QFileInfo(mDir->database()).isFile());
        QVERIFY(modMain::gdbMain && modMain::gdbMain->isOpen());
        QCOMPARE(modMain::gdbMain->Name(), mDir->database());
        QCOMPARE(rowsIn(*modMain::gdbMain), 25);
    }

private:
    std::unique_ptr<testsupport::AppDir> mDir;
    std::unique_ptr<testsupport::ScratchSettings> mSettings;
    std::unique_ptr<testsupport::OpenDatabase> mDatabase;
    std::unique_ptr<testsupport::ExclusiveLock> mLock;
    QStringList mShown;
    QString mSabotageAt;
    std::function<void()> mSabotage;
};

QTEST_MAIN(TestCompaction)
#include "tst_compaction.moc"
