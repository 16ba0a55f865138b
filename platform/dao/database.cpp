#include "database.h"

#include "../error.h"
#include "../files.h"
#include "engine.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace platform::dao {

std::shared_ptr<Database> Database::Open(const QString& path, const QString& probeTable)
{
    const QString where = QStringLiteral("DAO.Workspace");
    // The engine would open a file it may not write read-only without a word, and every save
    // would fail later: say now why it cannot be used.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) != 0 &&
        errno != ENOENT && errno != ENOTDIR)
        throw Error(errors::PermissionDenied, files::SystemReason(errno), where);
    if (!QFileInfo(path).isFile())
        throw Error(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path), where);

    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw Error(ErrEngineBase + (rc & 0xff), text, where);
    }
    std::shared_ptr<Database> result(new Database(path, db));
    if (sqlite3_db_readonly(db, "main") == 1) {
        result->Close();
        throw Error(errors::PermissionDenied, files::SystemReason(EACCES), where);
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
            throw Error(ErrNotADatabase,
                        QStringLiteral("Unrecognized database format '%1'.").arg(path), where);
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

void Database::Execute(const QString& sql, const QList<Variant>& params)
{
    if (!mDb)
        throw Error(3420, QStringLiteral("Object invalid or no longer set."),
                    QStringLiteral("DAO.Database"));
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(mDb, text.constData(), int(text.size()), &stmt, nullptr);
    StatementGuard guard{stmt};
    if (rc != SQLITE_OK)
        ThrowEngineError(mDb, rc);
    for (int i = 0; i < params.size(); ++i)
        BindValue(mDb, stmt, i + 1, params.at(i));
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

std::shared_ptr<Workspace> Workspace::Create(const QString& name, const QString& user,
                                             const QString& password, int type)
{
    Q_UNUSED(name);
    Q_UNUSED(password);
    Q_UNUSED(type);
    return std::shared_ptr<Workspace>(new Workspace(user));
}

std::shared_ptr<Database> Workspace::OpenDatabase(const QString& path)
{
    auto db = Database::Open(path);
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

} // namespace platform::dao
