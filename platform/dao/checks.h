#pragma once

#include <QString>
#include <QStringList>

namespace platform::dao {

class Database;

// Raises errors::DatabaseCorrupt when the engine finds the file damaged anywhere: a pass over every
// page, cheaper than a full integrity check as it leaves out the indexes' contents.
void QuickCheck(Database& db);
// The names of the table's columns in their order; empty when there is no such table.
QStringList TableColumns(Database& db, const QString& table);

} // namespace platform::dao
