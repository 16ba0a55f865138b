// Purge and recovery of deleted rebates by key, in one transaction with a savepoint a row,
// without any window.
#include "core/deletedrebates.h"
#include "core/rebatesschema.h"
#include "platform/dao/recordset.h"
#include "support/datafixtures.h"

#include <QTest>

using platform::dao::Database;

class tst_DeletedRebates : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppDir> mApp;
    std::shared_ptr<Database> mDb;

    // The rows as "key:Deleted", in key order.
    QStringList rows() const
    {
        const auto rs = platform::dao::OpenRecordset(
            *mDb, QStringLiteral("SELECT RebateID, Deleted FROM Rebates ORDER BY RebateID"), {},
            platform::dao::dbOpenSnapshot);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Fields(0).toString() + QLatin1Char(':') + rs->Fields(1).toString();
        return out;
    }

private slots:
    void init()
    {
        mApp = std::make_unique<testsupport::AppDir>();
        mDb = Database::Open(mApp->database(), rebatesschema::TableName);
        for (const char* key : {"A", "B", "C"})
            mDb->Execute(QStringLiteral("INSERT INTO Rebates (RebateID, Deleted) VALUES (?, 1)"),
                         {QLatin1String(key)});
        mDb->Execute(QStringLiteral("INSERT INTO Rebates (RebateID, Deleted) VALUES ('L', 0)"));
    }
    void cleanup()
    {
        mDb.reset();
        mApp.reset();
    }

    // Only rows still deleted change: a live row and an unknown key are passed over, and a key
    // is a value, never SQL.
    void changesOnlyDeletedRowsByKey_data()
    {
        QTest::addColumn<bool>("purge");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("purge") << true << QStringList{"B:1", "L:0"};
        QTest::newRow("recover") << false << QStringList{"A:0", "B:1", "C:0", "L:0"};
    }
    void changesOnlyDeletedRowsByKey()
    {
        QFETCH(bool, purge);
        QFETCH(QStringList, after);
        const QStringList keys{"A", "L", "nobody", "C", "x' OR '1'='1"};
        if (purge)
            deletedrebates::Purge(*mDb, keys);
        else
            deletedrebates::Recover(*mDb, keys);
        QCOMPARE(rows(), after);
    }

    void aFailingRowIsPassedOverAlone()
    {
        mDb->Execute(QStringLiteral("CREATE TRIGGER keepB BEFORE DELETE ON Rebates WHEN "
                                    "old.RebateID = 'B' BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        deletedrebates::Purge(*mDb, {"A", "B", "C"});
        QCOMPARE(rows(), QStringList({"B:1", "L:0"}));
    }

    void aFailedCommitChangesNothing()
    {
        // A row of another table holds on to C until the transaction ends.
        mDb->Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        mDb->Execute(QStringLiteral("CREATE TABLE Claims (Rebate TEXT REFERENCES "
                                    "Rebates(RebateID) DEFERRABLE INITIALLY DEFERRED)"));
        mDb->Execute(QStringLiteral("INSERT INTO Claims VALUES ('C')"));
        QVERIFY_THROWS_EXCEPTION(platform::Error, deletedrebates::Purge(*mDb, {"A", "C"}));
        QCOMPARE(rows(), QStringList({"A:1", "B:1", "C:1", "L:0"}));
        // The database is usable again at once.
        deletedrebates::Purge(*mDb, {"A"});
        QCOMPARE(rows(), QStringList({"B:1", "C:1", "L:0"}));
    }

    void noKeysChangeNothing()
    {
        deletedrebates::Recover(*mDb, {});
        QCOMPARE(rows(), QStringList({"A:1", "B:1", "C:1", "L:0"}));
    }
};

QTEST_GUILESS_MAIN(tst_DeletedRebates)
#include "tst_deletedrebates.moc"
