#include "compaction.h"

#include "cLogErr.h"
#include "modMain.h"
#include "platform/dao/recordset.h"
#include "platform/errors.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "rebatesschema.h"

#include <QFile>
#include <QFileInfo>

namespace modUtilities {

namespace {

const QString Source = QStringLiteral("ModUtilities");

// Existence tests look for the exact name, never a pattern.
bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

void removeFile(const QString& path)
{
    QFile file(path);
    if (!file.remove())
        platform::Raise(platform::errors::PermissionDenied, Source, file.errorString());
}

// Fails when the target exists.
void renameFile(const QString& from, const QString& to)
{
    QFile file(from);
    if (!file.rename(to))
        platform::Raise(platform::errors::PathFileAccess, Source, file.errorString());
}

bool databaseOpen()
{
    return modMain::gdbMain && modMain::gdbMain->isOpen();
}

void openDatabase(const QString& path)
{
    if (!modMain::gwsMain)
        platform::Raise(platform::errors::ObjectRequired, Source);
    modMain::gdbMain = modMain::gwsMain->OpenDatabase(path, rebatesschema::TableName);
}

} // namespace

bool CompactRebateDatabase()
{
    using namespace platform;
    const QString database = modMain::DatabasePath();
    const QString temp = modMain::AppPath() + QStringLiteral("Pvxtemp.mdb");
    const QString backup = modMain::AppPath() + QStringLiteral("Pvxtmpbu.mdb");

    // Whatever happens, the run ends with "Ready..." and the normal pointer.
    BusyScope busy(QStringLiteral("Removing old temp files..."));
    // The compacted copy, opened to verify it; closed as it goes.
    std::shared_ptr<dao::Database> verify;
    bool moved = false;    // the database is under the backup's name
    bool replaced = false; // the compacted copy is under the database's name
    bool result = false;
    try {
        if (isFile(temp))
            removeFile(temp);

        StatusLine::Set(QStringLiteral("Closing active database connection..."));
        if (modMain::gdbMain)
            modMain::gdbMain->Close();

        StatusLine::Set(QStringLiteral("Compacting/repairing to temp file..."));
        dao::CompactDatabase(database, temp, rebatesschema::TableName);

        StatusLine::Set(QStringLiteral("Verifying compacted database..."));
        verify = dao::Database::Open(temp, rebatesschema::TableName);

        StatusLine::Set(QStringLiteral("Database verified..."));
        verify->Close();
        verify.reset();

        StatusLine::Set(QStringLiteral("Deleting old temp file..."));
        if (isFile(backup))
            removeFile(backup);

        StatusLine::Set(QStringLiteral("Renaming current database to backup..."));
        renameFile(database, backup);
        moved = true;

        StatusLine::Set(QStringLiteral("Renaming compacted database to current..."));
        renameFile(temp, database);
        replaced = true;

        StatusLine::Set(QStringLiteral("Reopening database connection..."));
        openDatabase(database);
        result = true;
    } catch (const std::exception& e) {
        SetMousePointer(MousePointer::Default);
        LogError(e, Source, QStringLiteral("CompactRebateDatabase()"));

        // The user's data must never be left without its name or closed: put the previous
        // file back and open it again. The compacted copy, if any, is kept as Pvxtemp.mdb.
        if (!databaseOpen()) {
            if (replaced && !QFileInfo::exists(temp))
                QFile::rename(database, temp);
            if (moved && !QFileInfo::exists(database))
                QFile::rename(backup, database);
            try {
                openDatabase(database);
            } catch (...) {
            }
        }
    }
    return result;
}

} // namespace modUtilities
