/*
 * Checks the recordset layer over its SQLite database: moving, editing, bound values, transactions
 * and compacting. Each test starts with a fresh directory and database holding the same three
 * rows, then opens sets by query or runs statements straight on the database, and often reads the
 * result back through another set. Failures arrive as platform::Error, which a helper turns into
 * numbers; those of the engine are a base number plus SQLite's own result code. Sets depend on the
 * open database, and the database on the directory, so the database is let go before the
 * directory.
 */
#include "platform/dao/engine.h"
#include "platform/dao/recordset.h"
#include "platform/errors.h"
#include "support/datafixtures.h"

#include <QtTest>

using namespace platform::dao;
using platform::Null;
using platform::Variant;

namespace {

// Returns 0 when the action throws nothing, so a comparison with 0 means success. An exception of
// another type passes through and fails the test.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

class TestRecordset : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        mDir = std::make_unique<testsupport::AppDir>();
        mDb = Database::Open(mDir->database(), QStringLiteral("Rebates"));
        // Only b is marked deleted, so a query for Deleted = 0 begins with a and c.
        for (const char* key : {"a", "b", "c"})
            mDb->Execute(QStringLiteral("INSERT INTO Rebates (RebateID, RebateName, Deleted) "
                                        "VALUES (?, ?, ?)"),
                         {QLatin1String(key), QStringLiteral("name ") + QLatin1String(key),
                          QLatin1String(key) == QLatin1String("b") ? 1 : 0});
    }
    void cleanup()
    {
        mDb.reset();
        mDir.reset();
    }

    void movesOverTheRows_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("dynaset") << int(dbOpenDynaset);
        QTest::newRow("snapshot") << int(dbOpenSnapshot);
    }
    void movesOverTheRows()
    {
        QFETCH(int, type);
        auto rs = OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates ORDER BY RebateID"), {},
                                RecordsetType(type));
        QVERIFY(!rs->Eof() && !rs->Bof());
        QCOMPARE(rs->Fields(QStringLiteral("RebateID")).toString(), QStringLiteral("a"));
        rs->MoveLast();
        QCOMPARE(rs->RecordCount(), 3);
        // Field names match whatever their case.
        QCOMPARE(rs->Fields(QStringLiteral("rebateid")).toString(), QStringLiteral("c"));
        rs->MoveFirst();
        QStringList keys;
        for (; !rs->Eof(); rs->MoveNext())
            keys << rs->Fields(0).toString();
        QCOMPARE(keys, (QStringList{"a", "b", "c"}));
        QCOMPARE(errorOf([&] { rs->Fields(0); }), platform::errors::NoCurrentRecord.number);
        QCOMPARE(errorOf([&] { rs->MoveNext(); }), platform::errors::NoCurrentRecord.number);
        // The set is past its end here, yet an unknown name is reported as such, so the name is
        // looked up before the row is asked for.
        QCOMPARE(errorOf([&] { rs->Fields(QStringLiteral("NoSuchField")); }),
                 platform::errors::ItemNotFound.number);

        auto none = OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates WHERE RebateID = ?"),
                                  {QStringLiteral("Match None")}, RecordsetType(type));
        // With no rows both ends are true at once, and even MoveFirst raises an error instead of
        // doing nothing; callers have to test Eof first.
        QVERIFY(none->Eof() && none->Bof());
        QCOMPARE(none->RecordCount(), 0);
        QCOMPARE(errorOf([&] { none->MoveFirst(); }), platform::errors::NoCurrentRecord.number);
        QCOMPARE(errorOf([&] { none->MoveLast(); }), platform::errors::NoCurrentRecord.number);
    }

    void nullIsNotEmpty()
    {
        // Empty text and NULL are different values in the table and must still differ when read
        // through the set.
        mDb->Execute(QStringLiteral("INSERT INTO Rebates (RebateID, Address, Email) VALUES "
                                    "('n', '', NULL)"));
        auto rs = OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates WHERE RebateID = 'n'"));
        QVERIFY(!platform::IsNull(rs->Fields(QStringLiteral("Address"))));
        QVERIFY(platform::IsNull(rs->Fields(QStringLiteral("Email"))));
    }

    void addEditCancelDelete()
    {
        auto rs = OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates WHERE Deleted = 0"));
        QCOMPARE(rs->RecordCount(), 2);

        rs->AddNew();
        rs->SetField(QStringLiteral("RebateID"), QStringLiteral("d"));
        rs->SetField(QStringLiteral("PurchasePrice"), 12.5);
        rs->SetField(QStringLiteral("Email"), Null);
        // Between AddNew and Update the fields read from the new row being filled, not from the
        // current one.
        QCOMPARE(rs->Fields(QStringLiteral("RebateID")).toString(), QStringLiteral("d"));
        rs->Update();
        QCOMPARE(rs->RecordCount(), 3);
        // After Update the new row is counted, but the position is back on a, where it was before
        // AddNew.
        QCOMPARE(rs->Fields(QStringLiteral("RebateID")).toString(), QStringLiteral("a"));

        rs->Edit();
        rs->SetField(QStringLiteral("RebateName"), QStringLiteral("changed"));
        rs->CancelUpdate();
        QCOMPARE(rs->Fields(QStringLiteral("RebateName")).toString(), QStringLiteral("name a"));
        // CancelUpdate ended the edit, so both Update and SetField are refused until Edit or
        // AddNew starts another.
        QCOMPARE(errorOf([&] { rs->Update(); }), platform::errors::UpdateWithoutEdit.number);
        QCOMPARE(errorOf([&] { rs->SetField(QStringLiteral("RebateName"), 1); }),
                 platform::errors::UpdateWithoutEdit.number);

        rs->Edit();
        rs->SetField(QStringLiteral("Deleted"), true);
        rs->Update();
        // Row a no longer fits Deleted = 0, but it stays current and readable; membership is
        // settled anew by Requery, which leaves c and d.
        QCOMPARE(rs->Fields(QStringLiteral("Deleted")).toInt(), 1);
        rs->Requery();
        QCOMPARE(rs->RecordCount(), 2); // c and d

        rs->Delete();
        // Delete leaves the position on the removed row c. Reading it raises an error until
        // MoveNext goes on to d.
        QCOMPARE(errorOf([&] { rs->Fields(0); }), 3167);
        rs->MoveNext();
        QCOMPARE(rs->Fields(QStringLiteral("RebateID")).toString(), QStringLiteral("d"));
        QCOMPARE(rs->Fields(QStringLiteral("PurchasePrice")).toDouble(), 12.5);
        rs->Requery();
        QCOMPARE(rs->RecordCount(), 1);

        auto all = OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates"));
        QCOMPARE(all->RecordCount(), 3); // a, b and d
    }

    void snapshotIsReadOnly()
    {
        auto rs = OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates"), {}, dbOpenSnapshot);
        QCOMPARE(errorOf([&] { rs->Edit(); }), platform::errors::ReadOnly.number);
        QCOMPARE(errorOf([&] { rs->AddNew(); }), platform::errors::ReadOnly.number);
        QCOMPARE(errorOf([&] { rs->Delete(); }), platform::errors::ReadOnly.number);
    }

    void engineErrorsCarryNumberAndText()
    {
        auto rs = OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates"));
        rs->AddNew();
        rs->SetField(QStringLiteral("RebateID"), QStringLiteral("a"));
        try {
            // The duplicate key is accepted by SetField and refused here, when the row is written.
            // 19 is SQLite's code for a broken constraint, and its message is passed on in the
            // description.
            rs->Update();
            QFAIL("a second row with one key was written");
        } catch (const platform::Error& e) {
            QCOMPARE(e.number(), platform::errors::DatabaseEngine.number + 19);
            QVERIFY(e.description().contains(QStringLiteral("UNIQUE")));
        }
        // A missing table shows when the set is opened, with SQLite's general error code 1.
        QCOMPARE(errorOf([&] { OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Nowhere")); }),
                 platform::errors::DatabaseEngine.number + 1);
    }

    // Pasted into the SQL, these texts would change it: the second would turn the condition into
    // RebateID = '' OR '1'='1', which fits every row. Bound to the placeholder they are plain
    // values.
    void boundValuesNeverChangeTheQuery_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << QStringLiteral("it's");
        QTest::newRow("injection") << QStringLiteral("' OR '1'='1");
        QTest::newRow("statement") << QStringLiteral("x'); DROP TABLE Rebates; --");
    }
    void boundValuesNeverChangeTheQuery()
    {
        QFETCH(QString, text);
        auto found =
            OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates WHERE RebateID = ?"), {text});
        QVERIFY(found->Eof());
        found->AddNew();
        found->SetField(QStringLiteral("RebateID"), text);
        found->SetField(QStringLiteral("Remarks"), text);
        found->Update();
        // Requery runs with the text bound at opening, so it now finds the row just added.
        found->Requery();
        QCOMPARE(found->RecordCount(), 1);
        QCOMPARE(found->Fields(QStringLiteral("Remarks")).toString(), text);
        QCOMPARE(OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates"))->RecordCount(), 4);
    }

    // Sets of one query, open together or one after another, each read their own rows.
    void setsOfOneQueryStandApart()
    {
        const QString byKey = QStringLiteral("SELECT * FROM Rebates WHERE RebateID = ?");
        const QString all = QStringLiteral("SELECT * FROM Rebates ORDER BY RebateID");
        const auto key = [](const std::unique_ptr<Recordset>& rs) {
            return rs->Fields(QStringLiteral("RebateID")).toString();
        };
        auto a = OpenRecordset(*mDb, byKey, {QStringLiteral("a")}, dbOpenSnapshot);
        auto b = OpenRecordset(*mDb, byKey, {QStringLiteral("b")}, dbOpenSnapshot);
        QCOMPARE(key(a), QStringLiteral("a"));
        QCOMPARE(key(b), QStringLiteral("b"));
        // Closing b must leave a usable, and c, opened on the same SQL text, must read with its
        // own key and not b's.
        b->Close();
        auto c = OpenRecordset(*mDb, byKey, {QStringLiteral("c")}, dbOpenSnapshot);
        QCOMPARE(key(c), QStringLiteral("c"));
        QCOMPARE(key(a), QStringLiteral("a"));
        c.reset();
        QVERIFY(OpenRecordset(*mDb, byKey, {QStringLiteral("none")}, dbOpenSnapshot)->Eof());

        // Two passes over every row, one begun before the other, and a dynaset of the query.
        auto first = OpenRecordset(*mDb, all, {}, dbOpenSnapshot);
        // Moves first on to b before second begins; starting second at a must not move first back.
        first->MoveNext();
        auto second = OpenRecordset(*mDb, all, {}, dbOpenSnapshot);
        QCOMPARE(key(second), QStringLiteral("a"));
        QCOMPARE(key(first), QStringLiteral("b"));
        first.reset();
        second.reset();
        auto edited = OpenRecordset(*mDb, byKey, {QStringLiteral("c")});
        edited->Edit();
        edited->SetField(QStringLiteral("RebateName"), QStringLiteral("changed"));
        edited->Update();
        QCOMPARE(OpenRecordset(*mDb, byKey, {QStringLiteral("c")}, dbOpenSnapshot)
                     ->Fields(QStringLiteral("RebateName"))
                     .toString(),
                 QStringLiteral("changed"));
    }

    // A list bound as one JSON array comes back from json_each text for text, whatever it holds.
    void jsonTextArrayRoundTrips_data()
    {
        QTest::addColumn<QStringList>("texts");
        // An empty list must give an empty array and so no rows at all, not one empty text.
        QTest::newRow("none") << QStringList{};
        QTest::newRow("keys") << QStringList{QStringLiteral("20261201120001"),
                                             QStringLiteral("20261201120002")};
        QTest::newRow("quotes and backslashes") << QStringList{
            QStringLiteral("say \"hi\""), QStringLiteral("C:\\dir\\"), QStringLiteral("\\\"")};
        // JSON allows no raw control characters inside a string, so these have to be escaped,
        // those without a short form as well.
        QTest::newRow("control characters")
            << QStringList{QStringLiteral("tab\there"), QStringLiteral("line\r\nbreak"),
                           QString(QChar(0x1f)) + QChar(0x01)};
        QTest::newRow("empty and beyond ASCII") << QStringList{
            QString(), QStringLiteral("caf\u00e9 \u20ac \U0001F600"), QStringLiteral("a,b]")};
    }
    void jsonTextArrayRoundTrips()
    {
        QFETCH(QStringList, texts);
        // For an array the key is the element's index, so this order is that of the list.
        auto rs = OpenRecordset(*mDb, QStringLiteral("SELECT value FROM json_each(?) ORDER BY key"),
                                {platform::dao::JsonTextArray(texts)});
        QStringList back;
        for (; !rs->Eof(); rs->MoveNext())
            back << rs->Fields(0).toString();
        QCOMPARE(back, texts);
    }

    // What a transaction and its savepoints write lands only as far as they are kept.
    void transactionsAndSavepoints()
    {
        // Each call opens a new set on the same database, so it also sees what an open transaction
        // has written so far.
        const auto name = [&](const char* key) {
            auto rs =
                OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates WHERE RebateID = ?"),
                              {QLatin1String(key)});
            return rs->Fields(QStringLiteral("RebateName")).toString();
        };
        const auto rename = [&](const char* key, const char* to) {
            mDb->Execute(QStringLiteral("UPDATE Rebates SET RebateName = ? WHERE RebateID = ?"),
                         {QLatin1String(to), QLatin1String(key)});
        };
        {
            // Left without Commit, the transaction is rolled back when its scope ends.
            Transaction dropped(*mDb);
            rename("a", "dropped");
            QCOMPARE(name("a"), QStringLiteral("dropped"));
        }
        QCOMPARE(name("a"), QStringLiteral("name a"));
        {
            Transaction kept(*mDb);
            rename("a", "kept");
            // Transactions do not nest: the second is refused with code 1, and the outer one stays
            // usable, as its Commit below shows. Nested steps use Savepoint.
            QCOMPARE(errorOf([&] { Transaction inner(*mDb); }),
                     platform::errors::DatabaseEngine.number + 1);
            {
                Savepoint row(*mDb);
                rename("b", "undone");
            }
            {
                Savepoint outer(*mDb);
                rename("b", "outer");
                {
                    // Undoing the inner savepoint takes back just its own change; b keeps the name
                    // outer.
                    Savepoint inner(*mDb);
                    rename("c", "inner undone");
                }
                {
                    Savepoint inner(*mDb);
                    rename("c", "inner kept");
                    // Release hands the change on to the enclosing savepoint. It becomes lasting
                    // when outer is released and kept is committed.
                    inner.Release();
                }
                outer.Release();
            }
            kept.Commit();
        }
        QCOMPARE(name("a"), QStringLiteral("kept"));
        QCOMPARE(name("b"), QStringLiteral("outer"));
        QCOMPARE(name("c"), QStringLiteral("inner kept"));

        // A failure half-way leaves nothing of what came before it.
        mDb->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Rebates WHEN "
                                    "NEW.RebateID = 'c' BEGIN SELECT RAISE(ABORT, 'no'); END"));
        // The trigger stops the rename of c, and the error leaves the scope before Commit.
        // RAISE(ABORT) undoes just its own statement in SQLite, so the name half on a goes away
        // through the rollback of t.
        QCOMPARE(errorOf([&] {
                     Transaction t(*mDb);
                     rename("a", "half");
                     rename("c", "half");
                     t.Commit();
                 }),
                 platform::errors::DatabaseEngine.number + 19);
        QCOMPARE(name("a"), QStringLiteral("kept"));
        // A savepoint alone is a transaction of its own.
        {
            Savepoint alone(*mDb);
            rename("a", "alone");
        }
        QCOMPARE(name("a"), QStringLiteral("kept"));
        {
            Savepoint alone(*mDb);
            rename("a", "alone");
            alone.Release();
        }
        QCOMPARE(name("a"), QStringLiteral("alone"));
    }

    // A statement run again and again, failing on the way, gives each run's result and keeps
    // no lock on the file.
    void statementsRunAgainAndAgain()
    {
        mDb->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Rebates WHEN "
                                    "NEW.RebateID = 'b' BEGIN SELECT RAISE(ABORT, 'no'); END"));
        const QString mark = QStringLiteral("UPDATE Rebates SET Remarks = ? WHERE RebateID = ?");
        // The refused run for b comes between good ones, so the run for c shows that the statement
        // recovers from a failure. The key none matches no row, which is no error but affects 0
        // rows.
        for (const char* key : {"a", "b", "c", "none"}) {
            const bool refused = QLatin1String(key) == QLatin1String("b");
            QCOMPARE(errorOf([&] {
                         mDb->Execute(mark, {QLatin1String(key), QLatin1String(key)});
                     }),
                     refused ? platform::errors::DatabaseEngine.number + 19 : 0);
            if (!refused)
                QCOMPARE(mDb->RecordsAffected(),
                         QLatin1String(key) == QLatin1String("none") ? 0 : 1);
        }
        // A second connection writes while the first is open; a lock left behind by a run above
        // would stop it. The trigger is stored in the database and would refuse b here too, hence
        // the condition and the count of 2.
        auto other = Database::Open(mDir->database(), QStringLiteral("Rebates"));
        other->Execute(QStringLiteral("UPDATE Rebates SET RebateName = 'elsewhere' WHERE "
                                      "RebateID <> 'b'"));
        QCOMPARE(other->RecordsAffected(), 2);
        auto rs = OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates ORDER BY RebateID"));
        QStringList remarks;
        for (; !rs->Eof(); rs->MoveNext())
            remarks << rs->Fields(QStringLiteral("Remarks")).toString();
        QCOMPARE(remarks, QStringList({"a", "", "c"}));
    }

    void databaseCloseClosesItsSets()
    {
        auto rs = OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates"));
        auto snap =
            OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates"), {}, dbOpenSnapshot);
        mDb->Close();
        // Closing the database closes the sets opened on it, of both types. Using one afterwards
        // raises an error, but closing it once more raises none.
        QVERIFY(!rs->isOpen());
        QCOMPARE(errorOf([&] { rs->MoveFirst(); }), platform::errors::ObjectInvalid.number);
        QCOMPARE(errorOf([&] { snap->Fields(0); }), platform::errors::ObjectInvalid.number);
        rs->Close();
        QCOMPARE(errorOf([&] { OpenRecordset(*mDb, QStringLiteral("SELECT * FROM Rebates")); }),
                 platform::errors::ObjectInvalid.number);
    }

    void compactCopiesEveryRow()
    {
        mDb->Close();
        const QString copy = mDir->file(QStringLiteral("copy.mdb"));
        CompactDatabase(mDir->database(), copy, QStringLiteral("Rebates"));
        auto db = Database::Open(copy, QStringLiteral("Rebates"));
        QCOMPARE(OpenRecordset(*db, QStringLiteral("SELECT * FROM Rebates"))->RecordCount(), 3);
        db->Close();

        QCOMPARE(
            errorOf([&] { CompactDatabase(mDir->database(), copy, QStringLiteral("Rebates")); }),
            platform::errors::DatabaseExists.number);
        QCOMPARE(errorOf([&] {
                     CompactDatabase(mDir->file(QStringLiteral("none.mdb")),
                                     mDir->file(QStringLiteral("out.mdb")),
                                     QStringLiteral("Rebates"));
                 }),
                 platform::errors::CouldNotFindFile.number);
        // A failed copy must leave no target file behind, or the next try would be refused because
        // it exists.
        QVERIFY(!QFileInfo::exists(mDir->file(QStringLiteral("out.mdb"))));
        const QString nowhere = mDir->file(QStringLiteral("no/such/dir/out.mdb"));
        QVERIFY(errorOf([&] {
                    CompactDatabase(mDir->database(), nowhere, QStringLiteral("Rebates"));
                }) != 0);
        QVERIFY(!QFileInfo::exists(nowhere));
    }

private:
    // Members are destroyed in reverse order, so the database goes before the directory that holds
    // its file.
    std::unique_ptr<testsupport::AppDir> mDir;
    std::shared_ptr<Database> mDb;
};

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
