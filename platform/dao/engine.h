#pragma once

#include "platform/variant.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::dao {

// Raises platform::Error for an engine result code, with the engine's description.
[[noreturn]] void ThrowEngineError(sqlite3* db, int rc);
// Compiles one statement; raises platform::Error when the engine refuses it.
sqlite3_stmt* Prepare(sqlite3* db, const QString& sql);
// Binds one value as a statement parameter (1-based); Null binds NULL.
void BindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const Variant& value);
// Reads one column of the current row; NULL reads as Null.
Variant ColumnValue(sqlite3_stmt* stmt, int column);

// Finalizes a statement when it goes out of scope.
struct StatementGuard {
    sqlite3_stmt* stmt = nullptr;
    ~StatementGuard();
};

} // namespace platform::dao
