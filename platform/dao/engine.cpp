/*
 * Carries statements, values and errors between SQLite and the program's types. A caller prepares
 * a statement, binds by index from 1, steps it and reads columns by index from 0; a failing
 * prepare or bind ends in ThrowEngineError.
 */
#include "platform/dao/engine.h"

#include "platform/errors.h"

#include <sqlite3.h>

namespace platform::dao {

void ThrowEngineError(sqlite3* db, int rc)
{
    const QString text =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The low byte is SQLite's primary code: extended code 2067 gives 19, added to the
    // DatabaseEngine number.
    throw Error(errors::DatabaseEngine.number + (rc & 0xff), text, QStringLiteral("DAO.Database"));
}

sqlite3_stmt* Prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // A failed prepare leaves stmt null, which finalize accepts, so the error text is still
        // there to read.
        sqlite3_finalize(stmt);
        ThrowEngineError(db, rc);
    }
    return stmt;
}

void BindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const Variant& value)
{
    int rc = SQLITE_OK;
    if (IsNull(value)) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take a copy at once, as utf8 ends with this block.
            rc = sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        ThrowEngineError(db, rc);
}

Variant ColumnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return Null;
    case SQLITE_INTEGER:
        return Variant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(stmt, column));
    default: {
        // Text is fetched before its length, as the fetch may convert the value and change the
        // byte count. Blobs come this way too.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return Variant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
    }
    }
}

StatementGuard::~StatementGuard()
{
    // A null statement is a no-op here, so a guard may be set up before the prepare result is
    // checked.
    sqlite3_finalize(stmt);
}

} // namespace platform::dao
