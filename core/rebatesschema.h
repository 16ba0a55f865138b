#pragma once

#include <QString>

// The table of rebates as every database of the program holds it.
namespace rebatesschema {

// The 24 columns in the order in which a whole row is written.
const QStringList& Columns();
// Statements that make the table in an empty database.
QString CreateSql();

} // namespace rebatesschema
