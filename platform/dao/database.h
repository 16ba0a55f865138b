#pragma once

#include "platform/variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::dao {

// One open database file. It never creates a file: opening a path that does not exist, or a
// file that is not a database of this program, raises platform::Error.
class Database {
public:
    // What is opened on a database (record sets) registers itself so that Close can close it
    // before the connection.
    class Child {
    public:
        virtual ~Child() = default;
        virtual void closeFromDatabase() = 0;
    };

    // Opens an existing file read-write and probes that it holds the table `probeTable`.
    static std::shared_ptr<Database> Open(const QString& path, const QString& probeTable);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& Name() const { return mName; }
    bool isOpen() const { return mDb != nullptr; }
    sqlite3* handle() const { return mDb; }

    // Runs one statement; `?` placeholders take the values in order. The last few statements
    // stay prepared, so that one run for many rows in turn is parsed once.
    void Execute(const QString& sql, const QList<Variant>& params = {});
    // Rows changed by the last Execute.
    int RecordsAffected() const { return mRecordsAffected; }

    // Closes every open child first, then the connection. Closing twice is harmless.
    void Close();

    void attach(Child* child);
    void detach(Child* child);
    // A statement for a set to hold while it is open. One given back before is lent again, so
    // that a query opened again and again (one rebate after another) is parsed once.
    sqlite3_stmt* lend(const QString& sql);
    // Takes a lent statement back, reset and holding no values.
    void giveBack(const QString& sql, sqlite3_stmt* stmt);

private:
    sqlite3_stmt* prepared(const QString& sql);

    friend class Savepoint;
    Database(QString name, sqlite3* db) : mName(std::move(name)), mDb(db) {}

    QString mName;
    sqlite3* mDb = nullptr;
    std::vector<Child*> mChildren;
    int mRecordsAffected = 0;
    int mSavepoints = 0;
    QHash<QString, sqlite3_stmt*> mPrepared;
    QHash<QString, sqlite3_stmt*> mIdle;
};

// One transaction: what is written while it lives lands together when it commits, and not at
// all when it ends without committing (a failure on the way rolls every change back).
class Transaction {
public:
    // Raises when the database is closed or already in a transaction.
    explicit Transaction(Database& db);
    // Rolls back unless committed; never raises.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& mDb;
    bool mOpen = true;
};

// A savepoint, nested in a transaction (or a transaction of its own outside one): what is
// written while it lives is kept when it is released, and undone when it ends unreleased, while
// the enclosing transaction goes on.
class Savepoint {
public:
    explicit Savepoint(Database& db);
    // Rolls back to where it began unless released; never raises.
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void Release();

private:
    Database& mDb;
    QString mName;
    bool mOpen = true;
};

// The workspace the database is opened in. The engine has no accounts: the user name and
// password are accepted as the runtime's default account and checked nowhere.
class Workspace {
public:
    static constexpr int dbUseJet = 2;

    static std::shared_ptr<Workspace> Create(const QString& name, const QString& user,
                                             const QString& password, int type = dbUseJet);

    std::shared_ptr<Database> OpenDatabase(const QString& path, const QString& probeTable);
    // Closes every database opened in this workspace.
    void Close();

    const QString& UserName() const { return mUser; }

private:
    explicit Workspace(QString user) : mUser(std::move(user)) {}

    QString mUser;
    std::vector<std::weak_ptr<Database>> mDatabases;
};

// Texts as one JSON array, to bind where a statement walks a list with json_each: one
// statement then takes a whole list, all or nothing.
QString JsonTextArray(const QStringList& texts);

} // namespace platform::dao
