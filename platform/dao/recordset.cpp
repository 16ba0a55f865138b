/*
 * Runs a SELECT through the SQLite C API and keeps a current row over its result, in one of two
 * ways. A dynaset copies its rows, each with its rowid, into mRows and writes changes back by that
 * rowid; a snapshot keeps the statement as a forward cursor and steps it when a row is needed. The
 * constructor works out the columns, then runs the query. mPos is the row the caller stands on and
 * mLive the row the statement stands on; seek brings the two together. CompactDatabase stands
 * apart and copies a whole database.
 */
#include "platform/dao/recordset.h"

#include "platform/dao/engine.h"
#include "platform/errors.h"
#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace platform::dao {

namespace {

const QString Source = QStringLiteral("DAO.Recordset");

// Wraps a name as an SQL identifier and doubles the quotes inside it: a"b becomes "a""b". Table
// and column names need this because they cannot be bound as parameters.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

void bindAll(sqlite3* db, sqlite3_stmt* stmt, const QList<Variant>& params)
{
    // The engine counts parameters from 1 and the list counts from 0, so params.at(0) goes to
    // parameter 1.
    for (int i = 0; i < params.size(); ++i)
        BindValue(db, stmt, i + 1, params.at(i));
}

// Steps once; true on a row, false at the end.
bool step(sqlite3* db, sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Anything but a row or the end leaves as an exception, so false tells callers just that the
    // rows ran out.
    if (rc != SQLITE_DONE)
        ThrowEngineError(db, rc);
    return false;
}

} // namespace

Recordset::Recordset(Database& db, QString sql, QList<Variant> params, RecordsetType type)
    : mSql(std::move(sql)), mParams(std::move(params)), mType(type)
{
    if (!db.isOpen())
        Raise(errors::ObjectInvalid, Source);
    mDb = &db;
    try {
        describeColumns();
        run();
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the statement is
        // released here. mStmt is still null if describeColumns failed before lend, and
        // sqlite3_finalize accepts null.
        sqlite3_finalize(mStmt);
        throw;
    }
    // Comes after the steps above that can throw, so a set that failed to open is not left
    // attached.
    mDb->attach(this);
}

Recordset::~Recordset()
{
    Close();
}

// Names the fields and obtains the statement that run steps. For a dynaset the query is first
// compiled as a probe for its column origins, then again with the rowid in front: SELECT Name FROM
// T runs as SELECT rowid, Name FROM T.
void Recordset::describeColumns()
{
    sqlite3* db = mDb->handle();
    mCursorSql = mSql;
    if (mType == dbOpenDynaset) {
        // A dynaset writes its rows back by rowid: find the one table that every field comes
        // from, then select the rowid in front of the fields.
        StatementGuard probe{Prepare(db, mSql)};
        const int n = sqlite3_column_count(probe.stmt);
        for (int i = 0; i < n; ++i) {
            const char* table = sqlite3_column_table_name(probe.stmt, i);
            const char* origin = sqlite3_column_origin_name(probe.stmt, i);
            const QString t = table ? QString::fromUtf8(table) : QString();
            // An expression such as count(*) has no origin table, and a join can show a second
            // one; neither leaves a single table to write to.
            if (t.isEmpty() || (!mTable.isEmpty() && t != mTable))
                raise(errors::ReadOnly);
            mTable = t;
            mOrigins << QString::fromUtf8(origin);
        }
        static const QRegularExpression select(QStringLiteral(R"(^\s*SELECT\s)"),
                                               QRegularExpression::CaseInsensitiveOption);
        const auto m = select.match(mSql);
        // The rowid goes in right after the word SELECT, so a query that opens otherwise, for
        // instance with WITH, is refused.
        if (mTable.isEmpty() || !m.hasMatch())
            raise(errors::ReadOnly);
        mCursorSql = m.captured(0) + QStringLiteral("rowid, ") + mSql.mid(m.capturedEnd());
    }
    mStmt = mDb->lend(mCursorSql);
    const int first = mType == dbOpenDynaset ? 1 : 0;
    const int n = sqlite3_column_count(mStmt);
    // The rowid must have added exactly one column, or the origins would no longer line up with
    // the fields.
    if (mType == dbOpenDynaset && n != mOrigins.size() + 1)
        raise(errors::ReadOnly);
    // Starts past the rowid, so field 0 is the caller's first column in both types. When two
    // fields share a name, the hash keeps the later position.
    for (int i = first; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(mStmt, i));
        mIndex.insert(name, int(mNames.size()));
        mNames << name;
    }
}

// Starts the query from its beginning, for the constructor and Requery alike. An open edit is
// dropped without being written.
void Recordset::run()
{
    sqlite3* db = mDb->handle();
    // The engine refuses to bind to a statement that is part-way through its rows, so the reset
    // comes first. A reset keeps the old values, hence the clearing.
    sqlite3_reset(mStmt);
    sqlite3_clear_bindings(mStmt);
    bindAll(db, mStmt, mParams);
    mMode = EditMode::None;
    mCurrentDeleted = false;
    mPos = 0;
    if (mType == dbOpenDynaset) {
        mRows.clear();
        const int n = int(mNames.size());
        while (step(db, mStmt)) {
            Row row;
            row.rowid = sqlite3_column_int64(mStmt, 0);
            row.values.reserve(n);
            // Column 0 is the rowid, so field i is read from column i + 1.
            for (int i = 0; i < n; ++i)
                row.values << ColumnValue(mStmt, i + 1);
            mRows.push_back(std::move(row));
        }
        sqlite3_reset(mStmt);
        mBof = mEof = mRows.empty();
        return;
    }
    // -1 means that the count is not known yet. Stepping to the first row at once shows whether
    // the set is empty.
    mCount = -1;
    mLive = -1;
    mReached = 0;
    const bool any = seek(0);
    if (!any)
        mCount = 0;
    mBof = mEof = !any;
}

void Recordset::rewind() const
{
    sqlite3_reset(mStmt);
    mLive = -1;
}

// Brings the statement to row target, counted from 0, and returns false when the rows end before
// it. The engine steps forward only, so going back runs the query again: from row 4 to row 2 takes
// a rewind and three steps.
bool Recordset::seek(int target) const
{
    if (mLive == target)
        return true;
    if (mLive < 0 || mLive > target)
        rewind();
    while (mLive < target) {
        if (!step(mDb->handle(), mStmt)) {
            // Being negative, -2 makes the next seek begin with a rewind.
            mLive = -2;
            return false;
        }
        ++mLive;
    }
    // Standing on row 4 means that five rows were reached. Going back does not lower the figure.
    mReached = std::max(mReached, mLive + 1);
    return true;
}

int Recordset::countRows() const
{
    // Counting in the engine spares reading every row just to learn how many there are.
    sqlite3* db = mDb->handle();
    // Uses a statement of its own with the same parameters, so the cursor keeps its place.
    StatementGuard count{Prepare(db, QStringLiteral("SELECT count(*) FROM (%1)").arg(mSql))};
    bindAll(db, count.stmt, mParams);
    if (!step(db, count.stmt))
        return 0;
    return int(sqlite3_column_int64(count.stmt, 0));
}

void Recordset::raise(const Code& code) const
{
    Raise(code, Source);
}

void Recordset::checkOpen() const
{
    if (!mDb)
        raise(errors::ObjectInvalid);
}

void Recordset::checkCurrent() const
{
    checkOpen();
    if (mBof || mEof)
        raise(errors::NoCurrentRecord);
    // After a Delete mPos already points at the following row; without this test that row would be
    // read or changed as if it were the current one.
    if (mCurrentDeleted)
        raise(errors::RecordDeleted);
}

void Recordset::checkUpdatable() const
{
    checkOpen();
    if (mType != dbOpenDynaset)
        raise(errors::ReadOnly);
}

bool Recordset::Eof() const
{
    checkOpen();
    return mEof;
}

bool Recordset::Bof() const
{
    checkOpen();
    return mBof;
}

int Recordset::RecordCount() const
{
    checkOpen();
    if (mType == dbOpenDynaset)
        return int(mRows.size());
    // Until the end is known this is how far the cursor has come: 3 after the third row, however
    // many follow.
    return mCount >= 0 ? mCount : mReached;
}

void Recordset::MoveFirst()
{
    checkOpen();
    mMode = EditMode::None;
    mCurrentDeleted = false;
    // A snapshot already known to be empty is not run again.
    const bool any = mType == dbOpenDynaset ? !mRows.empty() : (mCount != 0 && seek(0));
    if (!any) {
        mBof = mEof = true;
        raise(errors::NoCurrentRecord);
    }
    mPos = 0;
    mBof = mEof = false;
}

void Recordset::MoveNext()
{
    checkOpen();
    if (mEof)
        raise(errors::NoCurrentRecord);
    mMode = EditMode::None;
    mBof = false;
    if (mType == dbOpenDynaset) {
        // After a Delete the next row already stands in the deleted row's place.
        if (!mCurrentDeleted)
            ++mPos;
        mCurrentDeleted = false;
        mEof = mPos >= int(mRows.size());
        return;
    }
    ++mPos;
    // A known count settles the end without a step. Otherwise running out of rows reveals it: with
    // three rows mPos goes from 2 to 3, seek(3) fails and the count becomes 3.
    if ((mCount >= 0 && mPos >= mCount) || !seek(mPos)) {
        mEof = true;
        mCount = mPos;
    }
}

void Recordset::MoveLast()
{
    checkOpen();
    mMode = EditMode::None;
    mCurrentDeleted = false;
    int count = 0;
    if (mType == dbOpenDynaset) {
        count = int(mRows.size());
    } else {
        // A count found earlier, here or by MoveNext, holds until run clears it.
        if (mCount < 0)
            mCount = countRows();
        count = mCount;
        mReached = count;
    }
    if (count == 0) {
        mBof = mEof = true;
        raise(errors::NoCurrentRecord);
    }
    // The snapshot's cursor goes there only when a field is read.
    mPos = count - 1;
    mBof = mEof = false;
}

int Recordset::FieldIndex(const QString& name) const
{
    checkOpen();
    if (const auto it = mIndex.constFind(name); it != mIndex.cend())
        return *it;
    // Reached when the exact spelling is not in the hash; the scan ignores case and takes the
    // first match.
    for (int i = 0; i < mNames.size(); ++i)
        if (mNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    raise(errors::ItemNotFound);
}

Variant Recordset::Fields(const QString& name) const
{
    return Fields(FieldIndex(name));
}

Variant Recordset::Fields(int index) const
{
    checkOpen();
    if (index < 0 || index >= mNames.size())
        raise(errors::ItemNotFound);
    // Tested before the current row, so that fields can be read during AddNew on an empty set.
    if (mMode != EditMode::None)
        return mBuffer.at(index);
    checkCurrent();
    if (mType == dbOpenDynaset)
        return mRows[size_t(mPos)].values.at(index);
    // After MoveLast the cursor catches up here, and it may find fewer rows than were counted if
    // the table has changed since.
    if (!seek(mPos))
        raise(errors::NoCurrentRecord);
    return ColumnValue(mStmt, index);
}

// RawField casts the engine's type code straight to FieldView::Type, so the numbers must agree.
static_assert(FieldView::Integer == SQLITE_INTEGER && FieldView::Float == SQLITE_FLOAT &&
              FieldView::Text == SQLITE_TEXT && FieldView::Blob == SQLITE_BLOB &&
              FieldView::Null == SQLITE_NULL);

FieldView Recordset::RawField(int index) const
{
    checkOpen();
    if (mType != dbOpenSnapshot || mMode != EditMode::None)
        raise(errors::ReadOnly);
    if (index < 0 || index >= mNames.size())
        raise(errors::ItemNotFound);
    checkCurrent();
    if (!seek(mPos))
        raise(errors::NoCurrentRecord);
    // The view holds the statement, not the row, so it must be used before the set moves. The type
    // is taken now, before a read can make the engine convert the value.
    return {mStmt, index, FieldView::Type(sqlite3_column_type(mStmt, index))};
}

qint64 FieldView::toInt64() const
{
    return sqlite3_column_int64(mStmt, mColumn);
}

double FieldView::toDouble() const
{
    return sqlite3_column_double(mStmt, mColumn);
}

std::string_view FieldView::text() const
{
    // The text is asked for before its length, because this call may convert the value and the
    // length must be that of the converted bytes. A NULL gives a null pointer.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, mColumn));
    return bytes ? std::string_view(bytes, size_t(sqlite3_column_bytes(mStmt, mColumn)))
                 : std::string_view();
}

Variant FieldView::value() const
{
    return ColumnValue(mStmt, mColumn);
}

void Recordset::SetField(const QString& name, const Variant& value)
{
    const int index = FieldIndex(name);
    if (mMode == EditMode::None)
        raise(errors::UpdateWithoutEdit);
    mBuffer[index] = value;
    // This mark, not a comparison with the old value, makes Update write the column.
    mChanged[size_t(index)] = true;
}

// Needs no current row. Fields that are not set stay out of the INSERT, so the table's defaults
// apply to them.
void Recordset::AddNew()
{
    checkUpdatable();
    mMode = EditMode::AddNew;
    mBuffer = QList<Variant>(mNames.size());
    mChanged.assign(size_t(mNames.size()), false);
}

void Recordset::Edit()
{
    checkUpdatable();
    checkCurrent();
    // A copy, so the row in mRows keeps its old values until Update has written the new ones.
    mBuffer = mRows[size_t(mPos)].values;
    mChanged.assign(size_t(mNames.size()), false);
    mMode = EditMode::Edit;
}

// Reads a row back by its rowid, so that mRows holds what the table stored, with defaults and type
// conversions applied, and not what the buffer held. Following mOrigins keeps the values in field
// order.
Recordset::Row Recordset::fetchRow(qint64 rowid) const
{
    QStringList columns;
    for (const QString& origin : mOrigins)
        columns << quoted(origin);
    sqlite3* db = mDb->handle();
    StatementGuard fetch{Prepare(db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                         .arg(columns.join(QStringLiteral(", ")), quoted(mTable)))};
    BindValue(db, fetch.stmt, 1, Variant(rowid));
    Row row;
    row.rowid = rowid;
    if (step(db, fetch.stmt))
        for (int i = 0; i < columns.size(); ++i)
            row.values << ColumnValue(fetch.stmt, i);
    return row;
}

// Collects the marked columns and their values side by side, so that the nth placeholder gets the
// nth value. If Execute throws, mode and buffer stay and the edit is still open. An Edit with
// nothing set writes nothing.
void Recordset::Update()
{
    checkUpdatable();
    if (mMode == EditMode::None)
        raise(errors::UpdateWithoutEdit);
    QStringList columns;
    QList<Variant> values;
    for (size_t i = 0; i < mChanged.size(); ++i)
        if (mChanged[i]) {
            columns << quoted(mOrigins.at(qsizetype(i)));
            values << mBuffer.at(qsizetype(i));
        }
    if (mMode == EditMode::AddNew) {
        // An INSERT cannot have an empty column list, so a new row with no field set needs DEFAULT
        // VALUES.
        const QString sql =
            columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(mTable))
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(quoted(mTable), columns.join(QStringLiteral(", ")),
                                         QStringList(columns.size(), QStringLiteral("?"))
                                             .join(QStringLiteral(", ")));
        mDb->Execute(sql, values);
        // The new row joins the end of the set. The current row stays as it was, but on an
        // empty set the new row becomes current, so that a second Update edits it.
        const bool wasEmpty = mRows.empty();
        // The rowid is asked for before another insert on this connection can replace it.
        mRows.push_back(fetchRow(sqlite3_last_insert_rowid(mDb->handle())));
        if (wasEmpty) {
            mPos = 0;
            mBof = mEof = false;
        }
    } else if (!columns.isEmpty()) {
        Row& row = mRows[size_t(mPos)];
        values << Variant(row.rowid);
        // The join leaves the last column without its placeholder, which the pattern supplies: A
        // and B give SET "A" = ?, "B" = ?. The rowid was added last to match the WHERE.
        mDb->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                         .arg(quoted(mTable), columns.join(QStringLiteral(" = ?, "))),
                     values);
        row = fetchRow(row.rowid);
    }
    mMode = EditMode::None;
    mBuffer.clear();
}

void Recordset::CancelUpdate()
{
    checkOpen();
    if (mMode == EditMode::None)
        raise(errors::UpdateWithoutEdit);
    mMode = EditMode::None;
    mBuffer.clear();
}

void Recordset::Delete()
{
    checkUpdatable();
    checkCurrent();
    mMode = EditMode::None;
    // The table comes first, so a failure here leaves mRows as it was.
    mDb->Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(mTable)),
                 {Variant(mRows[size_t(mPos)].rowid)});
    mRows.erase(mRows.begin() + mPos);
    mCurrentDeleted = true;
}

void Recordset::Requery()
{
    checkOpen();
    run();
}

void Recordset::Close()
{
    // A second call does nothing, so the destructor can follow an explicit Close.
    if (!mDb)
        return;
    mDb->detach(this);
    closeFromDatabase();
}

// Does not detach; Close does that beforehand. The statement goes back under the same text that
// lend received, and the null mDb makes later calls raise.
void Recordset::closeFromDatabase()
{
    mDb->giveBack(mCursorSql, mStmt);
    mStmt = nullptr;
    mDb = nullptr;
    mRows.clear();
    mMode = EditMode::None;
}

std::unique_ptr<Recordset> OpenRecordset(Database& db, const QString& sql,
                                         const QList<Variant>& params, RecordsetType type)
{
    return std::make_unique<Recordset>(db, sql, params, type);
}

void CompactDatabase(const QString& source, const QString& destination, const QString& probeTable)
{
    const QString where = QStringLiteral("DAO.DBEngine");
    // The cleanup below relies on this: a file found there after a failure came from the copy and
    // not from earlier.
    if (QFileInfo::exists(destination))
        Raise(errors::DatabaseExists, where);
    // Opening checks that the source exists and is a database; the copy is written by the
    // engine's VACUUM INTO, which rebuilds every table and index into the new file.
    auto db = Database::Open(source, probeTable);
    try {
        db->Execute(QStringLiteral("VACUUM INTO ?"), {Variant(destination)});
        db->Close();
        // The engine does not sync the copy; it must be on the disk before anything relies on it.
        files::SyncFile(destination);
        files::SyncFolder(QFileInfo(destination).absolutePath());
    } catch (...) {
        db->Close();
        if (QFileInfo(destination).isFile())
            QFile::remove(destination);
        throw;
    }
}

} // namespace platform::dao
