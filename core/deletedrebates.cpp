/*
 * Purge and Recover each hand one SQL statement to changeEach, which runs it once per key inside a
 * single transaction.
 */
#include "core/deletedrebates.h"

#include "platform/dao/database.h"
#include "platform/runtime.h"

namespace deletedrebates {

namespace {

void changeEach(platform::dao::Database& db, const QString& sql, const QStringList& keys)
{
    platform::dao::Transaction transaction(db);
    for (const QString& key : keys)
        platform::IgnoreFailure([&] {
            // Left without Release when Execute throws, so only this key's change is undone.
            platform::dao::Savepoint row(db);
            db.Execute(sql, {key});
            row.Release();
        });
    // Outside IgnoreFailure, so a failed commit reaches the caller.
    transaction.Commit();
}

} // namespace

void Purge(platform::dao::Database& db, const QStringList& keys)
{
    changeEach(db, QStringLiteral("DELETE FROM Rebates WHERE RebateID = ? AND Deleted = 1"), keys);
}

void Recover(platform::dao::Database& db, const QStringList& keys)
{
    changeEach(db,
               QStringLiteral("UPDATE Rebates SET Deleted = 0 WHERE RebateID = ? AND Deleted = 1"),
               keys);
}

} // namespace deletedrebates
