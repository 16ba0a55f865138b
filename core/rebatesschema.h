#pragma once

#include <QString>

// The table of rebates as every database of the program holds it.
namespace rebatesschema {

// The table's name: opening a file looks for it, to tell one of our databases.
inline const QString TableName = QStringLiteral("Rebates");
// The query of one rebate by its key, which is bound as a value.
inline const QString OneRebateQuery = QStringLiteral("SELECT * FROM Rebates WHERE RebateID = ?");

// The 24 columns in the order in which a whole row is written.
const QStringList& Columns();
// Statements that make the table in an empty database.
QString CreateSql();

} // namespace rebatesschema
