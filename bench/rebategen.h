#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

struct sqlite3;

// A database of many rebates for benchmarks: a fixed, seeded mix of every status (unsent,
// pending, overdue, paid, follow-up, rejected, deleted), Null fields and line breaks.
namespace benchgen {

// Writes a new database file at `path` (replacing one that is there) with `rows` rebates.
void MakeRebateDatabase(const QString& path, int rows, std::uint32_t seed = 20050401);
// Makes such a database under the program's own name in the application directory `dir`,
// says how long that took, and returns its path.
QString MakeProgramDatabase(const QString& dir, int rows);
// The RebateID of row `index` (0-based) of such a database.
QString KeyOf(int index);

// The floor of a pass over the rebates that are not deleted: every such row stepped straight
// through the engine and the named columns read (numbers as numbers, the rest as text). The
// checksum it returns keeps the reads from being left out.
std::int64_t BareScan(sqlite3* db, const QStringList& columns);

} // namespace benchgen
