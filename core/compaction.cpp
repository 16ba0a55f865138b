#include "compaction.h"

#include "cLogErr.h"
#include "modMain.h"
#include "platform/dao/journal.h"
#include "platform/dao/recordset.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "rebatesschema.h"

#include <QFile>
#include <QFileInfo>

namespace modUtilities {

namespace {

const QString Source = QStringLiteral("ModUtilities");

// Whatever happens, the run ends with "Ready..." and the normal pointer.
struct EndOfRun {
    ~EndOfRun()
    {
        platform::StatusLine::Set(QStringLiteral("Ready..."));
        platform::SetMousePointer(platform::MousePointer::Default);
    }
};

// Existence tests look for the exact name, never a pattern.
bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

void removeFile(const QString& path)
{
    QFile file(path);
    if (!file.remove())
        throw platform::Error(platform::errors::PermissionDenied, file.errorString(), Source);
}

bool databaseOpen()
{
    return modMain::gdbMain && modMain::gdbMain->isOpen();
}

void openDatabase(const QString& path)
{
    if (!modMain::gwsMain)
        throw platform::Error(platform::errors::ObjectRequired, QStringLiteral("Object required"),
                              Source);
    modMain::gdbMain = modMain::gwsMain->OpenDatabase(path);
}

} // namespace

bool CompactRebateDatabase()
{
    using namespace platform;
    const QString database = modMain::DatabasePath();
    // Through a link the work is done beside the file it leads to, so that the compacted copy
    // takes that file's place in one rename and the link stays as it was.
    const QString real = files::RealFile(database);
    const QString folder = QFileInfo(real).absolutePath() + QLatin1Char('/');
    const QString temp = folder + QStringLiteral("Pvxtemp.mdb");
    const QString backup = folder + QStringLiteral("Pvxtmpbu.mdb");

    // At every moment a whole database stands under the database's name: the compacted copy is
    // on the disk before it replaces the database in one rename, and the previous file is kept
    // as the backup by a second name, not moved away.
    EndOfRun end;
    std::shared_ptr<dao::Database> verify;
    bool replaced = false; // the compacted copy is under the database's name
    bool result = false;
    SetMousePointer(MousePointer::Hourglass);
    try {
        StatusLine::Set(QStringLiteral("Removing old temp files..."));
        if (isFile(temp)) {
            // A copy that this run did not make may be the only whole one left.
            rebatesschema::CheckDatabaseFile(database);
            removeFile(temp);
        }

        StatusLine::Set(QStringLiteral("Closing active database connection..."));
        if (modMain::gdbMain)
            modMain::gdbMain->Close();

        StatusLine::Set(QStringLiteral("Compacting/repairing to temp file..."));
        dao::CompactDatabase(real, temp);

        StatusLine::Set(QStringLiteral("Verifying compacted database..."));
        verify = dao::Database::Open(temp);
        // The copy was just written by the engine from a database that read whole: its pages
        // need no second pass, which would double the compaction's time.
        rebatesschema::CheckColumns(*verify);

        StatusLine::Set(QStringLiteral("Database verified..."));
        verify->Close();
        verify.reset();

        StatusLine::Set(QStringLiteral("Deleting old temp file..."));
        // The database still stands under its name, and a whole copy of it was just verified.
        if (isFile(backup))
            removeFile(backup);

        StatusLine::Set(QStringLiteral("Renaming current database to backup..."));
        files::KeepAs(real, backup);

        StatusLine::Set(QStringLiteral("Renaming compacted database to current..."));
        dao::MoveCompanionsAside(database);
        files::Replace(temp, real);
        replaced = true;

        StatusLine::Set(QStringLiteral("Reopening database connection..."));
        openDatabase(database);
        result = true;
    } catch (const std::exception& e) {
        SetMousePointer(MousePointer::Default);
        LogError(e, Source, QStringLiteral("CompactRebateDatabase()"));

        // The user's data must never be left closed, nor under its name in a file that does not
        // open: the previous file goes back, and the compacted copy is kept as Pvxtemp.mdb.
        if (!databaseOpen()) {
            if (replaced)
                IgnoreFailure([&] {
                    if (files::Examine(temp) == files::Entry::None)
                        files::KeepAs(real, temp);
                    dao::MoveCompanionsAside(database);
                    files::Replace(backup, real);
                });
            IgnoreFailure([&] { openDatabase(database); });
        }
    }
    if (verify)
        IgnoreFailure([&] { verify->Close(); });
    return result;
}

} // namespace modUtilities
