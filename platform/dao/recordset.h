#pragma once

#include "platform/dao/database.h"
#include "platform/errors.h"
#include "platform/variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace platform::dao {

enum RecordsetType { dbOpenDynaset = 2, dbOpenSnapshot = 4 };

// A field of a snapshot's current row as the engine holds it, read without a Variant: for passes
// over many rows. Its text is the engine's own bytes, valid until the cursor moves.
class FieldView {
public:
    enum Type { Integer = 1, Float = 2, Text = 3, Blob = 4, Null = 5 };
    Type type() const { return mType; }
    bool isNull() const { return mType == Null; }
    qint64 toInt64() const;
    double toDouble() const;
    // The UTF-8 bytes of a text; empty for a Null.
    std::string_view text() const;
    // The value as Fields gives it.
    Variant value() const;

private:
    friend class Recordset;
    FieldView(sqlite3_stmt* stmt, int column, Type type) : mStmt(stmt), mColumn(column), mType(type)
    {
    }
    sqlite3_stmt* mStmt;
    int mColumn;
    Type mType;
};

// The rows that one SELECT selects, with a current row.
//
// A dynaset reads the selected rows when it opens (and at Requery) and can change them: Edit or
// AddNew fill a buffer that Update writes as one UPDATE or INSERT of that row, CancelUpdate
// drops it, Delete removes the current row. Its query must select the fields of one table.
// A snapshot is read-only and streams its rows from the engine, so a pass over many rows stays
// cheap; it reads each row as the table holds it when the cursor gets there.
class Recordset : public Database::Child {
public:
    Recordset(Database& db, QString sql, QList<Variant> params, RecordsetType type);
    ~Recordset() override;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Before the first row / after the last one; both on an empty set.
    bool Eof() const;
    bool Bof() const;
    // The rows of a dynaset; for a snapshot the rows reached so far, all of them after MoveLast.
    int RecordCount() const;

    void MoveFirst();
    void MoveNext();
    void MoveLast();

    // The field's value in the current row (or in the edit buffer while one is open).
    Variant Fields(const QString& name) const;
    Variant Fields(int index) const;
    // The field of a snapshot's current row without a Variant; raises on a dynaset.
    FieldView RawField(int index) const;
    // Position of a field, for loops that read many rows; raises when there is none.
    int FieldIndex(const QString& name) const;
    const QStringList& FieldNames() const { return mNames; }
    // Writes into the edit buffer.
    void SetField(const QString& name, const Variant& value);

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    // Runs the same query again and stands on its first row.
    void Requery();
    void Close();

    bool isOpen() const { return mDb != nullptr; }

private:
    enum class EditMode { None, Edit, AddNew };
    struct Row {
        qint64 rowid = 0;
        QList<Variant> values;
    };

    void closeFromDatabase() override;
    void checkOpen() const;
    void checkCurrent() const;
    void checkUpdatable() const;
    void run();
    void describeColumns();
    Row fetchRow(qint64 rowid) const;
    bool seek(int target) const;
    void rewind() const;
    int countRows() const;
    [[noreturn]] void raise(const Code& code) const;

    Database* mDb = nullptr;
    QString mSql;
    // What the set's statement runs: the query, with the rowid in front for a dynaset.
    QString mCursorSql;
    QList<Variant> mParams;
    RecordsetType mType;
    sqlite3_stmt* mStmt = nullptr;

    QStringList mNames;
    QHash<QString, int> mIndex;
    // Dynaset: the table and each field's column in it; the cursor's first column is the rowid.
    QString mTable;
    QStringList mOrigins;

    // Dynaset rows.
    std::vector<Row> mRows;
    bool mCurrentDeleted = false;

    // Snapshot cursor: the row the statement stands on (-1 before the first, -2 past the end).
    mutable int mLive = -1;
    mutable int mReached = 0;
    mutable int mCount = -1;

    int mPos = 0;
    bool mBof = true;
    bool mEof = true;

    EditMode mMode = EditMode::None;
    QList<Variant> mBuffer;
    std::vector<bool> mChanged;
};

// Opens a record set on the query; `?` placeholders take the values in order.
std::unique_ptr<Recordset> OpenRecordset(Database& db, const QString& sql,
                                         const QList<Variant>& params = {},
                                         RecordsetType type = dbOpenDynaset);

// Writes a compacted and repaired copy of the closed database `source` (probed for the table
// `probeTable`) to the new file `destination`, which must not exist, and puts it on the disk. A
// failed copy leaves no destination behind.
void CompactDatabase(const QString& source, const QString& destination, const QString& probeTable);

} // namespace platform::dao
