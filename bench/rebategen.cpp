/*
 * Builds SQLite files of synthetic rebates whose rows follow from the row count and seed alone,
 * and offers a bare engine scan to compare other reads against. MakeProgramDatabase() settles the
 * directory and path, then MakeRebateDatabase() creates the schema and fills the table through one
 * prepared statement inside one transaction. KeyOf() repeats the key rule used for the inserts, so
 * a benchmark can name a row without querying for it. SQLite result codes pass through check(),
 * which turns failures into exceptions. BareScan() works on a connection that the caller opened
 * and still owns afterwards.
 */
#include "rebategen.h"

#include "core/modMain.h"
#include "core/rebatesschema.h"
#include "platform/app.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace benchgen {

namespace {

// Stepping reports success as SQLITE_ROW or SQLITE_DONE, so those pass as well as SQLITE_OK. The
// text comes from the connection's latest error, so call this straight after the call it judges.
void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

const QDateTime Base(QDate(2019, 1, 1), QTime(8, 0));

} // namespace

// Each index is one second after 08:00 on 1 January 2019: index 0 gives 20190101080000 and index
// 3661 gives 20190101090101. Different seconds are what keep the keys distinct.
QString KeyOf(int index)
{
    return Base.addSecs(index).toString(QStringLiteral("yyyyMMddHHmmss"));
}

void MakeRebateDatabase(const QString& path, int rows, std::uint32_t seed)
{
    // An existing file would already hold the tables that the schema is about to create.
    QFile::remove(path);
    sqlite3* db = nullptr;
    check(db, sqlite3_open_v2(path.toUtf8().constData(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
    const QByteArray schema = "PRAGMA journal_mode=DELETE;" + rebatesschema::CreateSql().toUtf8();
    check(db, sqlite3_exec(db, schema.constData(), nullptr, nullptr, nullptr));
    // Without the surrounding transaction each INSERT would commit on its own, and large row
    // counts would take far longer.
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));

    // One placeholder per column, so parameter n is the nth name in Columns(). The literal numbers
    // 1 to 24 in the binds below depend on that order.
    QStringList marks;
    for (int i = 0; i < rebatesschema::Columns().size(); ++i)
        marks << QStringLiteral("?");
    const QByteArray insert = QStringLiteral("INSERT INTO Rebates (%1) VALUES (%2)")
                                  .arg(rebatesschema::Columns().join(QStringLiteral(", ")),
                                       marks.join(QStringLiteral(", ")))
                                  .toUtf8();
    sqlite3_stmt* stmt = nullptr;
    check(db, sqlite3_prepare_v2(db, insert.constData(), -1, &stmt, nullptr));

    // Raw generator output only, so the mix is the same with every standard library.
    std::mt19937 random(seed);
    // Gives 0 to n - 1. Each call advances the shared generator, so adding, removing or moving a
    // call changes all data drawn after it.
    auto pick = [&](std::uint32_t n) { return random() % n; };
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when the
    // lambda returns. An empty string is stored as empty text, not as Null.
    auto text = [&](int column, const QString& value) {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(stmt, column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    };
    // Leaves about one value in four Null. The caller's argument, with its own draws, is evaluated
    // before this draw, so the sequence advances equally either way.
    auto optional = [&](int column, const QString& value) {
        if (pick(4) == 0)
            sqlite3_bind_null(stmt, column);
        else
            text(column, value);
    };
    auto date = [&](int column, const QDate& value) { text(column, value.toString(Qt::ISODate)); };
    auto money = [&](int column, double value) { sqlite3_bind_double(stmt, column, value); };

    for (int i = 0; i < rows; ++i) {
        // Resetting a statement keeps its bindings. Without this, a column skipped for this row,
        // such as 15 or 22, would repeat an earlier row's value.
        sqlite3_clear_bindings(stmt);
        const QDate bought = QDate(2019, 1, 1).addDays(int(pick(2500)));
        // Whole cents from 100 to 5099, so 1.00 to 50.99.
        const double rebate = double(pick(5000) + 100) / 100;
        const int status =
            int(pick(7)); // unsent, pending, overdue, paid, followup, rejected, deleted
        text(1, KeyOf(i));
        text(2, pick(10) == 0 ? QStringLiteral("O'Brien's \"Spring\" rebate; %1").arg(i)
                              : QStringLiteral("Rebate offer %1").arg(i));
        text(3, pick(5) == 0 ? QString()
                             : QStringLiteral("PO Box %1\r\nRebate Center\r\nEl Paso, TX 88523")
                                   .arg(pick(90000)));
        text(4, pick(3) == 0 ? QString() : QStringLiteral("(800) 555-%1").arg(pick(9000) + 1000));
        optional(5, QStringLiteral("rebates%1@example.com").arg(pick(100)));
        optional(6, QStringLiteral("www.example%1.com").arg(pick(100)));
        text(7, QStringLiteral("Product %1").arg(pick(20000)));
        if (pick(20) == 0)
            sqlite3_bind_null(stmt, 8);
        else
            money(8, double(pick(50000) + 500) / 100);
        if (pick(3) != 0)
            date(9, bought.addDays(60));
        date(10, bought);
        optional(11, QStringLiteral("Store %1\r\nAisle %2").arg(pick(500)).arg(pick(30)));
        money(12, rebate);
        money(13, status == 0 ? 0 : 0.37);
        if (pick(10) == 0)
            sqlite3_bind_null(stmt, 14);
        else
            money(14, double(pick(1000)) / 100);
        if (status != 0) {
            date(15, bought.addDays(7));
            // Status 2 falls due 63 days after purchase, at the latest on 6 January 2026; the
            // other sent rows fall due during 2031.
            date(16, status == 2 ? bought.addDays(63) : QDate(2031, 1, 1).addDays(int(pick(300))));
        }
        if (status == 3) {
            money(17, rebate);
            date(20, bought.addDays(70));
        } else if (pick(15) == 0) {
            // Unpaid rows mostly hold 0, with about one in fifteen Null, so readers meet both
            // forms of nothing received.
            sqlite3_bind_null(stmt, 17);
        } else {
            money(17, 0);
        }
        if (status == 4) {
            date(18, bought.addDays(80));
            money(19, 0.41);
        } else {
            money(19, 0);
        }
        sqlite3_bind_int(stmt, 21, status == 5 ? 1 : 0);
        if (status == 5)
            text(22, QStringLiteral("Missing UPC\r\nResubmitted %1").arg(pick(28) + 1));
        sqlite3_bind_int(stmt, 23, status == 6 ? 1 : 0);
        optional(24, QStringLiteral("Keep the receipt.\r\nCopy in folder %1").arg(pick(40)));
        check(db, sqlite3_step(stmt));
        // Parameters cannot be bound again until the stepped statement has been reset.
        sqlite3_reset(stmt);
    }
    // The statement must go first: sqlite3_close() refuses a connection that still has unfinalized
    // statements.
    sqlite3_finalize(stmt);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}

std::int64_t BareScan(sqlite3* db, const QStringList& columns)
{
    sqlite3_stmt* stmt = nullptr;
    check(db,
          sqlite3_prepare_v2(db, "SELECT * FROM Rebates WHERE Deleted = 0", -1, &stmt, nullptr));
    // Names are matched to positions once, before the loop, so the pass itself does no name
    // lookups. A requested name the table lacks is simply not read.
    std::vector<int> read;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i)
        if (columns.contains(QString::fromUtf8(sqlite3_column_name(stmt, i))))
            read.push_back(i);
    std::int64_t total = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int column : read) {
            // The type is asked before any value is read, since a converting read can make a later
            // type query meaningless.
            switch (sqlite3_column_type(stmt, column)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                // Scaling keeps four decimals in the integer sum: 1.5 adds 15000.
                total += std::int64_t(sqlite3_column_double(stmt, column) * 10000);
                break;
            default:
                // Fetching the text first makes the byte count that follows the length of its
                // UTF-8 form.
                sqlite3_column_text(stmt, column);
                total += sqlite3_column_bytes(stmt, column);
            }
        }
    }
    sqlite3_finalize(stmt);
    return total;
}

QString MakeProgramDatabase(const QString& dir, int rows)
{
    // The database path depends on the application directory, so this has to come before
    // DatabasePath().
    platform::App::SetPathForTests(dir);
    const QString database = modMain::DatabasePath();
    QElapsedTimer made;
    made.start();
    MakeRebateDatabase(database, rows);
    std::printf("%d rebates generated in %.0f ms (%lld bytes)\n", rows, double(made.elapsed()),
                QFile(database).size());
    return database;
}

} // namespace benchgen
