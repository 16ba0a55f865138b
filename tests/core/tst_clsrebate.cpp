#include "core/clsRebate.h"
#include "core/compaction.h"
#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/rebatesschema.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "tests/support/fixtures.h"

#include <QtTest>

using platform::Variant;

namespace {

// Stands in for the switchboard: the key of its selected item, or the failure of having none.
class Switchboard : public platform::Form, public SelectedRebateSource {
public:
    // The tests never hand this form to clsRebate; making one is enough for the class to find it.
    Switchboard() : Form(formnames::frmSwitchboard) { Load(); }
    QString SelectedRebateID() override
    {
        if (!hasSelection)
            throw platform::Error(91,
                                  QStringLiteral("Object variable or With block variable not set"));
        return key;
    }
    bool hasSelection = true;
    QString key;
};

// Stands in for the record form's key box.
class RecordForm : public platform::Form, public RebateKeyBox {
public:
    RecordForm() : Form(formnames::frmRebate) { Load(); }
    QString RebateKeyText() override { return keyBox; }
    void SetRebateKeyText(const QString& key) override { keyBox = key; }
    QString keyBox;
};

// One row as the table holds it, by column name.
QVariantMap row(const QString& key)
{
    // Reads through a snapshot of its own, so a test sees what was saved and not what the object
    // under test still holds. An unknown key gives an empty map.
    auto rs = platform::dao::OpenRecordset(
        *modMain::gdbMain, QStringLiteral("SELECT * FROM Rebates WHERE RebateID = ?"), {key},
        platform::dao::dbOpenSnapshot);
    QVariantMap values;
    if (!rs->Eof())
        for (const QString& name : rs->FieldNames())
            values.insert(name, rs->Fields(name));
    return values;
}

int rowCount()
{
    auto rs =
        platform::dao::OpenRecordset(*modMain::gdbMain, QStringLiteral("SELECT * FROM Rebates"), {},
                                     platform::dao::dbOpenSnapshot);
    if (rs->Eof())
        return 0;
    // In DAO a snapshot's RecordCount covers only the rows visited so far, so the move to the last
    // row comes first. An empty set has no row to move to, hence the early return.
    rs->MoveLast();
    return rs->RecordCount();
}

// Sets five columns and no others, so whatever a test finds in the rest comes from its own setters
// or from what clsRebate stores by itself.
void fillRequired(clsRebate& r, const QString& key)
{
    r.SetRebateID(key);
    r.SetRebateName(QStringLiteral("Mail-in offer"));
    r.SetProductName(QStringLiteral("Router"));
    r.SetPurchasePrice(79.99);
    r.SetRebateAmount(20);
}

} // namespace

class TestClsRebate : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test and each data row. The directory must exist before the
    // database in it is opened, and the workspace before it can open one.
    void init()
    {
        mDir = std::make_unique<testsupport::AppDir>();
        modMain::gwsMain = platform::dao::Workspace::Create({}, QStringLiteral("Admin"), {});
        modMain::gdbMain =
            modMain::gwsMain->OpenDatabase(mDir->database(), rebatesschema::TableName);
        // A global that the previous test may have left true.
        modMain::gbNewRebate = false;
    }
    // Undoes init in reverse: the database before the workspace that opened it, and the directory
    // that holds the file last.
    void cleanup()
    {
        modMain::gdbMain.reset();
        modMain::gwsMain.reset();
        mDir.reset();
    }

    void newRecordStoresNullsAndEmptyTexts()
    {
        modMain::gbNewRebate = true;
        {
            // The object ends with this block, so the checks below see only what reached the
            // table.
            clsRebate r;
            r.AddNew();
            fillRequired(r, QStringLiteral("20260301101500"));
            r.SetDateSent(QStringLiteral("03/04/2026"));
            r.SetDeleted(false);
            r.Update();
        }
        QCOMPARE(rowCount(), 1);
        const QVariantMap v = row(QStringLiteral("20260301101500"));
        for (const char* name :
             {"Email", "WebSite", "LocationPurchased", "ReasonRejected", "Remarks", "ExpDate",
              "DatePurchased", "DateDue", "FollowupDate", "DateReceived"})
            QVERIFY2(platform::IsNull(v.value(QLatin1String(name))), name);
        // Unlike the texts above, these two are stored as empty text when left unset. Null is
        // ruled out separately, because it would also convert to an empty string and pass the
        // comparison.
        for (const char* name : {"Address", "PhoneNumber"}) {
            QVERIFY2(!platform::IsNull(v.value(QLatin1String(name))), name);
            QCOMPARE(v.value(QLatin1String(name)).toString(), QString());
        }
        // The text 03/04/2026 is read month first, so it is stored as March 4, not April 3.
        QCOMPARE(v.value("DateSent").toString(), QStringLiteral("2026-03-04"));
        QCOMPARE(v.value("AmountReceived").toDouble(), 0.0);
        // A Null would also convert to 0.0, so the comparison above cannot tell the two apart.
        QVERIFY(!platform::IsNull(v.value("AmountReceived")));
        QCOMPARE(v.value("Rejected").toInt(), 0);
        QCOMPARE(v.value("PurchasePrice").toDouble(), 79.99);

        // Loaded again, every optional column reads empty and the date in the short form.
        modMain::gbNewRebate = false;
        Switchboard sb;
        sb.key = QStringLiteral("20260301101500");
        clsRebate loaded;
        QCOMPARE(loaded.RebateName(), QStringLiteral("Mail-in offer"));
        QCOMPARE(loaded.Email(), QString());
        QCOMPARE(loaded.DateDue(), QString());
        QCOMPARE(loaded.DateSent(), QStringLiteral("3/4/2026"));
        QCOMPARE(loaded.PurchasePrice(), 79.99);
    }

    // A single space counts as content: it is stored as it stands, where an unset Email or Remarks
    // becomes Null. The line break inside the address must survive as well.
    void blankStaysBlank()
    {
        modMain::gbNewRebate = true;
        {
            clsRebate r;
            fillRequired(r, QStringLiteral("20260301101501"));
            r.SetEmail(QStringLiteral(" "));
            r.SetRemarks(QStringLiteral(" "));
            r.SetAddress(QStringLiteral("1 Main St\r\nSpringfield"));
            r.Update();
        }
        const QVariantMap v = row(QStringLiteral("20260301101501"));
        QCOMPARE(v.value("Email").toString(), QStringLiteral(" "));
        QCOMPARE(v.value("Remarks").toString(), QStringLiteral(" "));
        QCOMPARE(v.value("Address").toString(), QStringLiteral("1 Main St\r\nSpringfield"));
    }

    void nullMoneyAndFlagsLoadAsZeroAndFalse()
    {
        // A table from elsewhere may hold Null where ours never does.
        modMain::gdbMain->Execute(QStringLiteral("DROP TABLE Rebates"));
        // The columns have neither NOT NULL nor a default, so the insert below leaves every one
        // but RebateID Null.
        modMain::gdbMain->Execute(QStringLiteral(
            "CREATE TABLE Rebates (RebateID TEXT, RebateName TEXT, Address TEXT, PhoneNumber TEXT, "
            "Email TEXT, WebSite TEXT, ProductName TEXT, PurchasePrice REAL, ExpDate TEXT, "
            "DatePurchased TEXT, LocationPurchased TEXT, RebateAmount REAL, PostagePrice REAL, "
            "CouponAmount REAL, DateSent TEXT, DateDue TEXT, AmountReceived REAL, FollowupDate "
            "TEXT, FollowupPostage REAL, DateReceived TEXT, Rejected INTEGER, ReasonRejected "
            "TEXT, Deleted INTEGER, Remarks TEXT)"));
        modMain::gdbMain->Execute(QStringLiteral("INSERT INTO Rebates (RebateID) VALUES (?)"),
                                  {QStringLiteral("k1")});
        Switchboard sb;
        sb.key = QStringLiteral("k1");
        clsRebate r;
        QCOMPARE(r.RebateID(), QStringLiteral("k1"));
        QCOMPARE(r.RebateName(), QString());
        QCOMPARE(r.PurchasePrice(), 0.0);
        QCOMPARE(r.AmountReceived(), 0.0);
        QCOMPARE(r.FollowupPostage(), 0.0);
        QCOMPARE(r.Rejected(), false);
        QCOMPARE(r.Deleted(), false);
    }

    void newRecordSavedTwiceIsOneRow()
    {
        RecordForm form;
        modMain::gbNewRebate = true;
        clsRebate r;
        r.AddNew();
        fillRequired(r, QStringLiteral("20260301101502"));
        // RefreshFromRebateForm takes the key from the form's box, so the box must hold it before
        // the refresh.
        form.keyBox = r.RebateID();
        r.Update();
        r.RefreshFromRebateForm();
        QCOMPARE(r.RebateName(), QStringLiteral("Mail-in offer"));
        r.SetRemarks(QStringLiteral("second save"));
        r.Update();
        r.Requery();
        QCOMPARE(rowCount(), 1);
        QCOMPARE(row(QStringLiteral("20260301101502")).value("Remarks").toString(),
                 QStringLiteral("second save"));

        // Without the refresh the set still stands on the row it added.
        modMain::gbNewRebate = true;
        clsRebate other;
        fillRequired(other, QStringLiteral("20260301101503"));
        other.Update();
        other.SetRemarks(QStringLiteral("again"));
        other.Update();
        // Two objects saved twice each leave two rows: a second save changes the row the first one
        // added.
        QCOMPARE(rowCount(), 2);
    }

    void existingRecordChangesInPlace()
    {
        modMain::gbNewRebate = true;
        {
            clsRebate r;
            fillRequired(r, QStringLiteral("20260301101504"));
            r.SetEmail(QStringLiteral("a@example.com"));
            r.Update();
        }
        modMain::gbNewRebate = false;
        Switchboard sb;
        sb.key = QStringLiteral("20260301101504");
        clsRebate r;
        QCOMPARE(r.Email(), QStringLiteral("a@example.com"));
        // Setting an empty text clears a filled column back to Null; it does not store an empty
        // string.
        r.SetEmail(QString());
        r.SetAmountReceived(20);
        r.SetDateReceived(QStringLiteral("4/30/2026"));
        r.Update();
        r.Requery();
        QCOMPARE(rowCount(), 1);
        const QVariantMap v = row(QStringLiteral("20260301101504"));
        QVERIFY(platform::IsNull(v.value("Email")));
        QCOMPARE(v.value("AmountReceived").toDouble(), 20.0);
        QCOMPARE(v.value("DateReceived").toString(), QStringLiteral("2026-04-30"));
        QCOMPARE(r.AmountReceived(), 20.0);
    }

    // A selected key without a row is no error. The object then reads as empty, its RebateID
    // included, which does not take over the key that was asked for; the next Update adds a row
    // under the key set in the meantime.
    void unknownKeyLoadsEmptyAndAddsOnUpdate()
    {
        Switchboard sb;
        sb.key = QStringLiteral("20990101000000");
        clsRebate r;
        QCOMPARE(r.RebateID(), QString());
        QCOMPARE(r.RebateName(), QString());
        QCOMPARE(r.RebateAmount(), 0.0);
        QCOMPARE(r.Rejected(), false);
        fillRequired(r, QStringLiteral("20260301101505"));
        r.Update();
        QCOMPARE(rowCount(), 1);
    }

    // With gbNewRebate false from init, construction has to ask the switchboard for a key. Whether
    // the form is absent or has nothing selected, the error must leave the constructor, so that no
    // half-loaded object comes about.
    void creationWithoutSelectionFails()
    {
        {
            // No switchboard at all.
            QVERIFY_THROWS_EXCEPTION(platform::Error, clsRebate());
        }
        Switchboard sb;
        sb.hasSelection = false;
        QVERIFY_THROWS_EXCEPTION(platform::Error, clsRebate());
    }

    void refreshDoesNothingWithoutFormOrKey()
    {
        modMain::gbNewRebate = true;
        clsRebate r;
        r.SetRebateName(QStringLiteral("kept"));
        r.RefreshFromRebateForm();
        QCOMPARE(r.RebateName(), QStringLiteral("kept"));
        // The form now exists but its key box is empty, so there is still no key to look up, and
        // the unsaved name must stay.
        RecordForm form;
        r.RefreshFromRebateForm();
        QCOMPARE(r.RebateName(), QStringLiteral("kept"));
    }

    void cancelDropsPendingRowAndReleaseNeverFails()
    {
        modMain::gbNewRebate = true;
        {
            clsRebate r;
            r.AddNew();
            r.Cancel();
            // The first Cancel dropped the pending row, so there is nothing left to cancel and the
            // second one raises.
            QVERIFY_THROWS_EXCEPTION(platform::Error, r.Cancel());
            // Left pending on purpose: the end of the block must drop the row, which the count of
            // 0 confirms.
            r.AddNew();
        }
        QCOMPARE(rowCount(), 0);
        // The database closed under the object: release still raises nothing.
        clsRebate r;
        // The object outlives this call, so its destructor runs on a closed database. An exception
        // leaving a destructor would normally end the whole test program.
        modMain::gdbMain->Close();
    }

    void sameSecondTakesNextFreeKey()
    {
        RecordForm form;
        modMain::gbNewRebate = true;
        // Takes both the wanted key and the second after it, so the search has to step twice: from
        // 10:15:59 past 10:16:00 to 10:16:01, carrying into the minute.
        for (const char* key : {"20260301101559", "20260301101600"}) {
            clsRebate r;
            fillRequired(r, QLatin1String(key));
            r.SetRebateName(QStringLiteral("first"));
            r.Update();
        }
        clsRebate r;
        r.AddNew();
        fillRequired(r, QStringLiteral("20260301101559"));
        r.SetRebateName(QStringLiteral("second"));
        form.keyBox = r.RebateID();
        r.Update();
        QCOMPARE(r.RebateID(), QStringLiteral("20260301101601"));
        // The key that was really used must get back into the box, which held the wanted one.
        // Otherwise the refresh below would load the older row, named "first".
        QCOMPARE(form.keyBox, QStringLiteral("20260301101601"));
        r.RefreshFromRebateForm();
        QCOMPARE(r.RebateName(), QStringLiteral("second"));
        QCOMPARE(rowCount(), 3);
        QCOMPARE(row(QStringLiteral("20260301101559")).value("RebateName").toString(),
                 QStringLiteral("first"));

        // The next second may be in the next year.
        for (int i = 0; i < 2; ++i) {
            // The first pass takes the last second of 2026; the second finds it taken and has to
            // carry through every part of the date.
            clsRebate late;
            fillRequired(late, QStringLiteral("20261231235959"));
            late.Update();
            QCOMPARE(late.RebateID(),
                     i == 0 ? QStringLiteral("20261231235959") : QStringLiteral("20270101000000"));
        }
    }

    void hostileTextIsStoredUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << QStringLiteral("O'Brien's \"best\"");
        QTest::newRow("sql") << QStringLiteral("x'; DELETE FROM Rebates; --");
        QTest::newRow("match none") << QStringLiteral("' OR '1'='1");
        QTest::newRow("semicolon") << QStringLiteral("a;b;c");
    }
    void hostileTextIsStoredUnchanged()
    {
        QFETCH(QString, text);
        modMain::gbNewRebate = true;
        {
            // A bystander row: if a text were run as SQL or matched every row, the count or the
            // loaded key would give it away.
            clsRebate keep;
            fillRequired(keep, QStringLiteral("20260301101700"));
            keep.Update();
        }
        {
            clsRebate r;
            // The text serves as the key too, so it passes through the lookup as well as through
            // the stored columns.
            fillRequired(r, text);
            r.SetRebateName(text);
            r.SetAddress(text);
            r.SetRemarks(text);
            r.SetWebSite(text);
            r.Update();
        }
        modMain::gbNewRebate = false;
        Switchboard sb;
        sb.key = text;
        clsRebate r;
        QCOMPARE(r.RebateID(), text);
        QCOMPARE(r.RebateName(), text);
        QCOMPARE(r.Address(), text);
        QCOMPARE(r.Remarks(), text);
        QCOMPARE(r.WebSite(), text);
        QCOMPARE(rowCount(), 2);
    }

    // A compaction closes the record's set and opens a new database: the next save writes the
    // same row there, once.
    void compactionReopensTheSetByKey_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("existing row") << "existing";
        QTest::newRow("new record, not saved yet") << "new";
        QTest::newRow("new record, saved once") << "saved";
    }
    void compactionReopensTheSetByKey()
    {
        QFETCH(QString, state);
        const QString key = QStringLiteral("20260301101800");
        Switchboard sb;
        sb.key = key;
        std::unique_ptr<clsRebate> r;
        if (state == "existing") {
            // Put in by SQL, so the object first meets the row when it loads it by the
            // switchboard's key.
            modMain::gdbMain->Execute(
                QStringLiteral("INSERT INTO Rebates (RebateID, RebateName, ProductName) VALUES "
                               "(?, 'Before', 'Router')"),
                {key});
            r = std::make_unique<clsRebate>();
        } else {
            modMain::gbNewRebate = true;
            r = std::make_unique<clsRebate>();
            // In the state "new" this row is still pending when the compaction runs, so the table
            // holds nothing yet under the key.
            r->AddNew();
            if (state == "saved") {
                fillRequired(*r, key);
                r->Update();
            }
        }
        // Holding on to the old database keeps its address from being used again, so the
        // inequality below does prove that a new one was opened.
        const auto before = modMain::gdbMain;
        QVERIFY(modUtilities::CompactRebateDatabase());
        QVERIFY(modMain::gdbMain != before);

        fillRequired(*r, key);
        r->SetRemarks(QStringLiteral("typed while the file was compacted"));
        r->Update();
        // One row in all three states: the save after the compaction changes the row if it is in
        // the table and adds it if it is not.
        QCOMPARE(rowCount(), 1);
        QCOMPARE(row(key).value("Remarks").toString(),
                 QStringLiteral("typed while the file was compacted"));
        // Requery and release must work on the reopened set too, and neither may add a row.
        r->Requery();
        r.reset();
        QCOMPARE(rowCount(), 1);
    }

private:
    std::unique_ptr<testsupport::AppDir> mDir;
};

QTEST_MAIN(TestClsRebate)
#include "tst_clsrebate.moc"
