/*
 * Asks SQLite about an open database: whether the file is sound, and which columns a table has.
 * Both functions run a statement of their own, finalized by a guard on every way out, and raise
 * engine failures through ThrowEngineError.
 */
#include "checks.h"

#include "../error.h"
#include "database.h"
#include "engine.h"

#include <sqlite3.h>

namespace platform::dao {

void QuickCheck(Database& db)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db.handle(), "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    StatementGuard guard{stmt};
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    // A check that ran yields a row even for a sound file, so no row means the engine failed.
    if (rc != SQLITE_ROW)
        ThrowEngineError(db.handle(), rc);
    const QString verdict =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    if (verdict != QLatin1String("ok"))
        throw Error(errors::DatabaseCorrupt,
                    QStringLiteral("The database file is damaged: %1").arg(verdict),
                    QStringLiteral("DAO.Database"));
}

QStringList TableColumns(Database& db, const QString& table)
{
    sqlite3_stmt* stmt = nullptr;
    // The table-valued form lets the name be bound as a value, with no quoting.
    int rc = sqlite3_prepare_v2(db.handle(), "SELECT name FROM pragma_table_info(?)", -1, &stmt,
                                nullptr);
    StatementGuard guard{stmt};
    if (rc != SQLITE_OK)
        ThrowEngineError(db.handle(), rc);
    BindValue(db.handle(), stmt, 1, Variant(table));
    QStringList names;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // The loop also ends on an error; a partial list is not returned.
    if (rc != SQLITE_DONE)
        ThrowEngineError(db.handle(), rc);
    return names;
}

} // namespace platform::dao
