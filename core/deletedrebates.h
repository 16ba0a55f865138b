#pragma once

#include <QStringList>

namespace platform::dao {
class Database;
}

// The deleted-record manager's changes: each key is looked up among the rows still marked
// deleted, bound as a value, and a key that no such row has is passed over. All the rows land
// in one transaction, so they cost one write to the disk; each row has a savepoint of its own,
// so a row that fails stays as it was while the others change. When the transaction cannot be
// committed, no row changes. Raises when the transaction cannot begin or end.
namespace deletedrebates {

// Deletes the rows for good.
void Purge(platform::dao::Database& db, const QStringList& keys);
// Clears their Deleted mark.
void Recover(platform::dao::Database& db, const QStringList& keys);

} // namespace deletedrebates
