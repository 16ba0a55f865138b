#pragma once

#include "../variant.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

struct sqlite3;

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
    static std::shared_ptr<Database> Open(const QString& path,
                                          const QString& probeTable = QStringLiteral("Rebates"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& Name() const { return mName; }
    bool isOpen() const { return mDb != nullptr; }
    sqlite3* handle() const { return mDb; }

    // Runs one statement; `?` placeholders take the values in order.
    void Execute(const QString& sql, const QList<Variant>& params = {});
    // Rows changed by the last Execute.
    int RecordsAffected() const { return mRecordsAffected; }

    // Closes every open child first, then the connection. Closing twice is harmless.
    void Close();

    void attach(Child* child);
    void detach(Child* child);

private:
    Database(QString name, sqlite3* db) : mName(std::move(name)), mDb(db) {}

    QString mName;
    sqlite3* mDb = nullptr;
    std::vector<Child*> mChildren;
    int mRecordsAffected = 0;
};

// The workspace the database is opened in. The engine has no accounts: the user name and
// password are accepted as the runtime's default account and checked nowhere.
class Workspace {
public:
    static constexpr int dbUseJet = 2;

    static std::shared_ptr<Workspace> Create(const QString& name, const QString& user,
                                             const QString& password, int type = dbUseJet);

    std::shared_ptr<Database> OpenDatabase(const QString& path);
    // Closes every database opened in this workspace.
    void Close();

    const QString& UserName() const { return mUser; }

private:
    explicit Workspace(QString user) : mUser(std::move(user)) {}

    QString mUser;
    std::vector<std::weak_ptr<Database>> mDatabases;
};

} // namespace platform::dao
