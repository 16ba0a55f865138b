#include "platform/dao/database.h"

#include "platform/dao/engine.h"
#include "platform/errors.h"
#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace platform::dao {

namespace {

void finalizeAll(QHash<QString, sqlite3_stmt*>& statements)
{
    for (sqlite3_stmt* stmt : std::as_const(statements))
        sqlite3_finalize(stmt);
    statements.clear();
}

} // namespace

std::shared_ptr<Database> Database::Open(const QString& path, const QString& probeTable)
{
    const QString where = QStringLiteral("DAO.Workspace");
    // The engine would open a file it may not write read-only without a word, and every save
    // would fail later: say now why it cannot be used.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) != 0 &&
        errno != ENOENT && errno != ENOTDIR)
        Raise(errors::PermissionDenied, where, files::SystemReason(errno));
    if (!QFileInfo(path).isFile())
        Raise(errors::CouldNotFindFile, where,
              QStringLiteral("Could not find file '%1'.").arg(path));

    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    // A connection is used by the one thread that opened it: the engine need not take its lock
    // at every call, which a pass over many rows makes thousands of.
    int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw Error(errors::DatabaseEngine.number + (rc & 0xff), text, where);
    }
    std::shared_ptr<Database> result(new Database(path, db));
    if (sqlite3_db_readonly(db, "main") == 1) {
        result->Close();
        Raise(errors::PermissionDenied, where, files::SystemReason(EACCES));
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 0);

    // SQLite reads a file lazily: make it show now whether this is one of our databases.
    try {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray probe =
            QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 0").arg(probeTable).toUtf8();
        rc = sqlite3_prepare_v2(db, probe.constData(), -1, &stmt, nullptr);
        StatementGuard guard{stmt};
        if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || (rc == SQLITE_ERROR && !stmt))
            Raise(errors::NotADatabase, where,
                  QStringLiteral("Unrecognized database format '%1'.").arg(path));
        if (rc != SQLITE_OK)
            ThrowEngineError(db, rc);
        result->Execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (...) {
        result->Close();
        throw;
    }
    return result;
}

Database::~Database()
{
    Close();
}

sqlite3_stmt* Database::prepared(const QString& sql)
{
    if (sqlite3_stmt* stmt = mPrepared.value(sql))
        return stmt;
    // A handful is all a caller runs in turn; past that, start afresh.
    if (mPrepared.size() >= 16)
        finalizeAll(mPrepared);
    sqlite3_stmt* stmt = Prepare(mDb, sql);
    mPrepared.insert(sql, stmt);
    return stmt;
}

sqlite3_stmt* Database::lend(const QString& sql)
{
    if (sqlite3_stmt* stmt = mIdle.take(sql))
        return stmt;
    return Prepare(mDb, sql);
}

void Database::giveBack(const QString& sql, sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // One kept for each query, and a handful of queries, as for Execute.
    if (mIdle.contains(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    if (mIdle.size() >= 16)
        finalizeAll(mIdle);
    mIdle.insert(sql, stmt);
}

void Database::Execute(const QString& sql, const QList<Variant>& params)
{
    if (!mDb)
        Raise(errors::ObjectInvalid, QStringLiteral("DAO.Database"));
    sqlite3_stmt* stmt = prepared(sql);
    // Left ready for the next run whatever happens, holding no values and no lock.
    const auto reset = qScopeGuard([stmt] {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    });
    for (int i = 0; i < params.size(); ++i)
        BindValue(mDb, stmt, i + 1, params.at(i));
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_step(stmt);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE)
        ThrowEngineError(mDb, rc);
    mRecordsAffected = sqlite3_changes(mDb);
}

void Database::Close()
{
    while (!mChildren.empty()) {
        Child* child = mChildren.back();
        mChildren.pop_back();
        child->closeFromDatabase();
    }
    finalizeAll(mPrepared);
    finalizeAll(mIdle);
    if (mDb) {
        sqlite3_close_v2(mDb);
        mDb = nullptr;
    }
}

void Database::attach(Child* child)
{
    mChildren.push_back(child);
}

void Database::detach(Child* child)
{
    std::erase(mChildren, child);
}

Transaction::Transaction(Database& db) : mDb(db)
{
    mDb.Execute(QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    // A failed statement may have ended the transaction already.
    if (mOpen && mDb.isOpen() && !sqlite3_get_autocommit(mDb.handle())) {
        try {
            mDb.Execute(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

void Transaction::Commit()
{
    mDb.Execute(QStringLiteral("COMMIT"));
    mOpen = false;
}

Savepoint::Savepoint(Database& db) : mDb(db), mName(QStringLiteral("pvx%1").arg(db.mSavepoints + 1))
{
    mDb.Execute(QStringLiteral("SAVEPOINT ") + mName);
    ++mDb.mSavepoints;
}

Savepoint::~Savepoint()
{
    if (!mOpen)
        return;
    --mDb.mSavepoints;
    if (!mDb.isOpen() || sqlite3_get_autocommit(mDb.handle()))
        return;
    try {
        mDb.Execute(QStringLiteral("ROLLBACK TO ") + mName);
        mDb.Execute(QStringLiteral("RELEASE ") + mName);
    } catch (...) {
    }
}

void Savepoint::Release()
{
    mDb.Execute(QStringLiteral("RELEASE ") + mName);
    mOpen = false;
    --mDb.mSavepoints;
}

std::shared_ptr<Workspace> Workspace::Create(const QString& name, const QString& user,
                                             const QString& password, int type)
{
    Q_UNUSED(name);
    Q_UNUSED(password);
    Q_UNUSED(type);
    return std::shared_ptr<Workspace>(new Workspace(user));
}

std::shared_ptr<Database> Workspace::OpenDatabase(const QString& path, const QString& probeTable)
{
    auto db = Database::Open(path, probeTable);
    std::erase_if(mDatabases, [](const auto& w) { return w.expired(); });
    mDatabases.push_back(db);
    return db;
}

void Workspace::Close()
{
    for (const auto& weak : mDatabases)
        if (auto db = weak.lock())
            db->Close();
    mDatabases.clear();
}

QString JsonTextArray(const QStringList& texts)
{
    // Written out directly: QJsonDocument builds a tree of the whole list first, which for the
    // tens of thousands of keys of a mass delete costs a fifth of the delete.
    QString json;
    qsizetype size = 2;
    for (const QString& text : texts)
        size += text.size() + 3;
    json.reserve(size);
    json += QLatin1Char('[');
    for (const QString& text : texts) {
        if (json.size() > 1)
            json += QLatin1Char(',');
        json += QLatin1Char('"');
        for (const QChar c : text) {
            if (c == u'"' || c == u'\\') {
                json += QLatin1Char('\\');
                json += c;
            } else if (c.unicode() < 0x20) {
                json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                json += c;
            }
        }
        json += QLatin1Char('"');
    }
    json += QLatin1Char(']');
    return json;
}

} // namespace platform::dao
