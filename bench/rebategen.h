#pragma once

#include <QString>
#include <cstdint>

// A database of many rebates for benchmarks: a fixed, seeded mix of every status (unsent,
// pending, overdue, paid, follow-up, rejected, deleted), Null fields and line breaks.
namespace benchgen {

// Writes a new database file at `path` (replacing one that is there) with `rows` rebates.
void MakeRebateDatabase(const QString& path, int rows, std::uint32_t seed = 20050401);
// The RebateID of row `index` (0-based) of such a database.
QString KeyOf(int index);

} // namespace benchgen
