// Times the rebate store at scale: the statistics against a bare scan, loading and saving one
// record, and compaction against a plain VACUUM INTO.
#include "core/clsRebate.h"
#include "core/clsRebateStats.h"
#include "core/compaction.h"
#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/rebatesschema.h"
#include "platform/app.h"
#include "platform/form.h"
#include "rebategen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

// A form under the switchboard's name whose selected rebate is whatever key holds. main sets key
// before it constructs a clsRebate, which is handed no key of its own.
class Switchboard : public platform::Form, public SelectedRebateSource {
public:
    Switchboard() : Form(formnames::frmSwitchboard) { Load(); }
    QString SelectedRebateID() override { return key; }
    QString key;
};

// Median of the runs, in milliseconds.
double median(int runs, const std::function<void()>& body)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        body();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With an even count this is the upper of the two middle values: 500 runs give index 250, 7
    // runs index 3. runs must be at least 1, or there is no element to return.
    return times[times.size() / 2];
}

// The floor: the same rows and sums straight from the engine.
std::int64_t bareScan(sqlite3* db)
{
    // Built once, during the warm-up call in main, so the timed scans don't pay for it.
    static const QStringList money{
        QStringLiteral("PurchasePrice"),  QStringLiteral("RebateAmount"),
        QStringLiteral("PostagePrice"),   QStringLiteral("CouponAmount"),
        QStringLiteral("AmountReceived"), QStringLiteral("FollowupPostage"),
        QStringLiteral("Rejected")};
    return benchgen::BareScan(db, money);
}

void vacuumInto(const QString& from, const QString& to)
{
    // VACUUM INTO fails on a target that already holds data, so the copy of the run before goes
    // first. Its removal counts in the time.
    QFile::remove(to);
    sqlite3* db = nullptr;
    sqlite3_open_v2(from.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &stmt, nullptr);
    const QByteArray target = to.toUtf8();
    // The binding keeps only the pointer, so target has to live until the statement is finalized.
    sqlite3_bind_text(stmt, 1, target.constData(), -1, SQLITE_STATIC);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The floor of a save: one UPDATE of one row, committed, straight through the engine.
double bareSave(const QString& path, const QString& key, int runs)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "UPDATE Rebates SET Remarks = ? WHERE RebateID = ?", -1, &stmt, nullptr);
    const QByteArray k = key.toUtf8();
    int n = 0;
    // Opening and preparing stay outside the timing. No transaction is begun, so each step commits
    // its own UPDATE.
    const double ms = median(runs, [&] {
        const QByteArray remarks = QByteArray("Bare save ") + QByteArray::number(n++);
        // remarks is gone at the end of each run, so SQLite takes a copy; k outlives the statement
        // and is bound by pointer.
        sqlite3_bind_text(stmt, 1, remarks.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, k.constData(), -1, SQLITE_STATIC);
        sqlite3_step(stmt);
        // A stepped statement accepts new bindings only after a reset.
        sqlite3_reset(stmt);
    });
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ms;
}

// Prints ms as a multiple of floor: 15 ms against a floor of 10 gives 1.50x. The goal is printed
// beside it, not enforced.
void line(const char* what, double ms, double floor, const char* against, double goal)
{
    std::printf("%-34s %10.3f ms   %5.2fx %-16s (goal %.1fx)\n", what, ms, ms / floor, against,
                goal);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number; raising it to 1 keeps the modulo by rows below
    // valid.
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    QTemporaryDir dir;
    const QString database = benchgen::MakeProgramDatabase(dir.path(), rows);

    // The classes timed below are passed no connection, so these globals are opened before the
    // first of them runs.
    modMain::gwsMain = platform::dao::Workspace::Create({}, QStringLiteral("Admin"), {});
    modMain::gdbMain = modMain::gwsMain->OpenDatabase(database, rebatesschema::TableName);

    sqlite3* floorDb = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &floorDb, SQLITE_OPEN_READONLY, nullptr);
    bareScan(floorDb); // warm the page caches of both
    clsRebateStats().Init();
    const double bare = median(7, [&] { bareScan(floorDb); });
    const double stats = median(7, [] {
        clsRebateStats s;
        s.Init();
    });
    std::printf("%-34s %10.3f ms\n", "bare scan (SQLite C API)", bare);
    line("clsRebateStats.Init", stats, bare, "of bare scan", 1.5);

    Switchboard switchboard;
    modMain::gbNewRebate = false;
    const int samples = 2000;
    // Runs on through loading, saving and adding without a restart: 2000 after the loads, 2500
    // after the saves.
    int next = 0;
    const double load = median(samples, [&] {
        // A stride of 7919 spreads the loads over the table instead of reading neighbours: with
        // 100000 rows the indexes go 0, 7919, 15838 and, after 95028, wrap to 2947. No index
        // repeats within the 2000 samples at that size.
        switchboard.key = benchgen::KeyOf(int((next++ * 7919L) % rows));
        clsRebate r;
    });
    switchboard.key = benchgen::KeyOf(rows / 2);
    clsRebate record;
    const double save = median(samples / 4, [&] {
        record.SetRemarks(QStringLiteral("Saved %1").arg(next++));
        record.Update();
        record.Requery();
    });
    modMain::gbNewRebate = true;
    const double add = median(samples / 4, [&] {
        clsRebate fresh;
        fresh.AddNew();
        // Generated keys were taken below rows, so counting from there avoids them. With 100000
        // rows the first new index is 102500, and next++ keeps each later one different.
        fresh.SetRebateID(benchgen::KeyOf(rows + next++));
        fresh.SetRebateName(QStringLiteral("New rebate"));
        fresh.Update();
    });
    const double floorSave = bareSave(database, benchgen::KeyOf(rows / 3), samples / 4);
    std::printf("%-34s %10.3f ms   (goal under 1 ms)\n", "clsRebate load one record", load);
    std::printf("%-34s %10.3f ms\n", "bare committed UPDATE (C API)", floorSave);
    std::printf("%-34s %10.3f ms   %5.2fx of bare UPDATE   (goal under 1 ms)\n",
                "clsRebate save (Update+Requery)", save, save / floorSave);
    std::printf("%-34s %10.3f ms   %5.2fx of bare UPDATE   (goal under 1 ms)\n",
                "clsRebate save new record", add, add / floorSave);

    sqlite3_close(floorDb);

    const QString copy = dir.filePath(QStringLiteral("vacuum.mdb"));
    // Both compactions are timed on the file as the saves and additions above left it.
    const double vacuum = median(5, [&] { vacuumInto(database, copy); });
    const double compact = median(5, [] { modUtilities::CompactRebateDatabase(); });
    std::printf("%-34s %10.3f ms\n", "VACUUM INTO", vacuum);
    line("CompactRebateDatabase", compact, vacuum, "of VACUUM INTO", 2.0);

    // These globals would otherwise outlive app and the temporary directory, so they are released
    // while both still exist.
    modMain::gdbMain.reset();
    modMain::gwsMain.reset();
    return 0;
}
