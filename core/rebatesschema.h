#pragma once

#include <QString>

namespace platform::dao {
class Database;
}

// The table of rebates as every database of the program holds it.
namespace rebatesschema {

// The 24 columns in the order in which a whole row is written.
const QStringList& Columns();
// Statements that make the table in an empty database.
QString CreateSql();
// Raises unless the open database's table has every column: a file of another program must
// not pass for an empty database.
void CheckColumns(platform::dao::Database& db);
// Raises unless the open database is whole and its table has every column: one damaged past its
// first pages must not be used either.
void CheckDatabase(platform::dao::Database& db);
// The same of a file: opens it, checks it and closes it again.
void CheckDatabaseFile(const QString& path);

} // namespace rebatesschema
