#pragma once

#include <QString>
#include <QStringList>

namespace platform::dao {

// The files that the engine keeps beside a database while it writes: the rollback journal, the
// write-ahead log and its index. They lie beside the file that the name leads to.
QStringList CompanionFiles(const QString& database);
// Moves every companion file that is there out of the way, never deleting one; their new names.
QStringList MoveCompanionsAside(const QString& database);
// True when the rollback journal beside the database was left by a write to another file (one
// that has since been replaced by a copy): its image of the database's first page, or the size
// it started from, contradict the database's header. Rolling such a journal back would damage
// the database. False when there is no journal, or none the engine would roll back.
bool JournalMisfits(const QString& database);

} // namespace platform::dao
