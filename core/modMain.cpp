#include "modMain.h"

#include "addresses.h"
#include "cLogErr.h"
#include "forminterfaces.h"
#include "formnames.h"
#include "modPrevInstance.h"
#include "modUtilities.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/dao/journal.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/textbox.h"
#include "rebatesschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace modMain {

std::unique_ptr<cLogErr> gobjLogErr;
std::shared_ptr<platform::dao::Workspace> gwsMain;
std::shared_ptr<platform::dao::Database> gdbMain;
QPointer<platform::Form> gfrmMDI;

bool gbStartupDone = false;
bool gbNewRebate = false;
bool gbRebateSaved = false;
QString gstrSavedRebateID;
QString gstrLastFind;
QString gstrCalendarDate;
QString gstrPartnerURL;
QPointer<platform::TextBox> gobjCalendarTarget;
platform::Currency gcurCalcValue;

namespace {

void showMissingFile()
{
    platform::MsgBox(
        QStringLiteral("Pennivox did not find the file 'Pennivox.mdb' in the application "
                       "directory. This file is necessary for Pennivox to work. Please reinstall "
                       "Pennivox and this should fix the problem. The program will now terminate."),
        platform::vbCritical, QStringLiteral("Missing File"));
}

void showCorruptDatabase()
{
    const QString br = QStringLiteral("\r\n\r\n");
    platform::MsgBox(
        QStringLiteral("The database file 'Pennivox.mdb' in the Pennivox application directory is "
                       "corrupt. This file is necessary for Pennivox to work.") +
            br +
            QStringLiteral("Please copy the file 'Pennivox.mdb' to a safe location (if you have "
                           "previously entered data in the database), then delete 'Pennivox.mdb' "
                           "from the application directory. After completing these steps, "
                           "reinstall Pennivox  This should get the program working again, though "
                           "you will not be able to access any data you entered previously.") +
            br +
            QStringLiteral("If you have data you'd like to try to recover, visit the Pennivox web "
                           "site at ") +
            addresses::ProductWebSite +
            QStringLiteral(" to check for availability of a database repair utility.") + br +
            QStringLiteral("This program will now terminate."),
        platform::vbCritical, QStringLiteral("Corrupt Database File"));
}

// Why the database cannot be used, when it is not damaged: each has its own box.
struct DatabaseRefused {
    enum Why { InUse, CannotOpen } why;
    QString reason;
};

void showInUse()
{
    platform::MsgBox(QStringLiteral("The Pennivox database is in use by another program. Close "
                                    "that program and start Pennivox again."),
                     platform::vbCritical, QStringLiteral("Database In Use"));
}

void showCannotOpen(const QString& reason)
{
    platform::MsgBox(QStringLiteral("Pennivox cannot open its database file:\r\n\r\n") + reason,
                     platform::vbCritical, QStringLiteral("Cannot Open Database"));
}

// A healthy file that another program holds, or that this user may not use, is no damaged one:
// the corrupt-file box would tell the user to delete it.
[[noreturn]] void refuse(const platform::Error& e)
{
    using namespace platform::errors;
    switch (e.number()) {
    case DatabaseBusy.number:
    case DatabaseLocked.number:
        throw DatabaseRefused{DatabaseRefused::InUse, e.description()};
    case PermissionDenied.number:
    case PathFileAccess.number:
    case DatabasePermission.number:
    case DatabaseReadOnly.number:
    case DatabaseCantOpen.number:
        throw DatabaseRefused{DatabaseRefused::CannotOpen, e.description()};
    default:
        throw e;
    }
}

void logNote(const QString& text)
{
    gobjLogErr->LogNote(text, QStringLiteral("modMain"), QStringLiteral("Main()"));
}

QString asideNote(const QStringList& aside)
{
    return aside.isEmpty() ? QString()
                           : QStringLiteral(" The engine's files of the previous database were "
                                            "moved aside as: %1.")
                                 .arg(aside.join(QStringLiteral(", ")));
}

// A file that opens and passes every check: one that may stand for the user's data.
bool isWhole(const QString& path)
{
    try {
        rebatesschema::CheckDatabaseFile(path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A compaction cut short (by an earlier version, which moved the database away before it put the
// compacted copy in its place) leaves whole copies beside a missing database: the newer whole
// one is put back, never the empty spare.
bool putBackLeftover(const QString& database)
{
    QString best;
    QDateTime newest;
    for (const QString& name : {QStringLiteral("Pvxtemp.mdb"), QStringLiteral("Pvxtmpbu.mdb")}) {
        const QString path = AppPath() + name;
        if (platform::files::Examine(path) != platform::files::Entry::File || !isWhole(path))
            continue;
        const QDateTime modified = QFileInfo(path).lastModified();
        if (best.isEmpty() || modified > newest) {
            best = path;
            newest = modified;
        }
    }
    if (best.isEmpty())
        return false;
    const QStringList aside = platform::dao::MoveCompanionsAside(database);
    platform::files::RenameNoReplace(best, database);
    logNote(QStringLiteral("The database '%1' was missing; it was put back from '%2'.")
                .arg(database, best) +
            asideNote(aside));
    return true;
}

// A journal that a crash left beside a database which has since been replaced by a copy would
// damage the copy if it were rolled back.
void setAsideForeignJournal(const QString& database)
{
    if (!platform::dao::JournalMisfits(database))
        return;
    const QString aside =
        platform::files::MoveAside(platform::dao::CompanionFiles(database).constFirst());
    logNote(QStringLiteral("The rollback journal beside '%1' was left by a write to another file, "
                           "so it was moved aside as '%2' instead of being rolled back.")
                .arg(database, aside));
}

// Makes sure that a database file stands under its name, or ends the program. What stands there
// and is no file (a link to a drive not mounted yet, a folder) is never replaced.
void findDatabase(const QString& database)
{
    using platform::files::Entry;
    switch (platform::files::Examine(database)) {
    case Entry::File:
        setAsideForeignJournal(database);
        return;
    case Entry::Unreachable:
        // Opening it says why.
        return;
    case Entry::None:
        if (putBackLeftover(database) ||
            (modUtilities::FileExists(SparePath()) && RestoreSpareDatabase()))
            return;
        break;
    case Entry::Other:
        break;
    }
    showMissingFile();
    platform::End(1);
}

// Steps 2 to 9; any failure here means the program cannot start.
void startUp()
{
    modPrevInstance::CheckPrevInstance();

    gstrPartnerURL = addresses::PartnerSubscriptionPage;

    gobjLogErr = std::make_unique<cLogErr>();
    gobjLogErr->Init();
    if (const QString why = modPrevInstance::UncheckedReason(); !why.isEmpty())
        gobjLogErr->LogNote(why, QStringLiteral("modPrevInstance"),
                            QStringLiteral("CheckPrevInstance()"));

    const QString database = DatabasePath();
    try {
        findDatabase(database);
    } catch (const platform::Error& e) {
        refuse(e);
    }

    platform::Form* splash = platform::Forms::Get(formnames::frmSplash);
    if (splash) {
        splash->Show();
        splash->Refresh();
    }

    gwsMain = platform::dao::Workspace::Create(QString(), QStringLiteral("Admin"), QString(),
                                               platform::dao::Workspace::dbUseJet);
    try {
        gdbMain = gwsMain->OpenDatabase(database, rebatesschema::TableName);
        rebatesschema::CheckDatabase(*gdbMain);
    } catch (const platform::Error& e) {
        refuse(e);
    }

    gfrmMDI = platform::Forms::Get(formnames::frmMDI);
    if (!gfrmMDI)
        platform::Raise(platform::errors::ObjectRequired);

    if (splash) {
        SplashPause(4);
        splash->Unload();
    }
    gfrmMDI->Show();
}

} // namespace

void Main()
{
    // Every end of a start that failed says why and ends with status 1.
    try {
        startUp();
    } catch (const platform::ProgramEnd&) {
        throw;
    } catch (const DatabaseRefused& refused) {
        if (refused.why == DatabaseRefused::InUse)
            showInUse();
        else
            showCannotOpen(refused.reason);
        platform::End(1);
    } catch (...) {
        showCorruptDatabase();
        platform::End(1);
    }

    // From here on failures are ignored.
    try {
        if (platform::Form* tip = platform::Forms::Get(formnames::frmTip))
            tip->Show(platform::vbModal, gfrmMDI);
    } catch (const platform::ProgramEnd&) {
        throw;
    } catch (...) {
    }
    try {
        if (platform::Form* switchboard = platform::Forms::Get(formnames::frmSwitchboard))
            switchboard->Show(platform::vbModeless, gfrmMDI);
    } catch (const platform::ProgramEnd&) {
        throw;
    } catch (...) {
    }
    gbStartupDone = true;
}

QString AppPath()
{
    QString path = QDir::toNativeSeparators(platform::App::Path());
    if (!path.endsWith(QDir::separator()))
        path += QDir::separator();
    return path;
}

QString DatabasePath()
{
    return AppPath() + platform::App::EXEName() + QStringLiteral(".mdb");
}

QString SparePath()
{
    return AppPath() + platform::App::EXEName() + QStringLiteral(".rdb");
}

bool RestoreSpareDatabase()
{
    const QString spare = SparePath();
    const QString database = DatabasePath();
    try {
        // The engine's files of an earlier database must not be rolled into the fresh copy.
        const QStringList aside = platform::dao::MoveCompanionsAside(database);
        // Whole or not at all: a copy cut short by a full disk leaves nothing under the name.
        platform::files::CopyNoReplace(spare, database);
        // The copy is the user's database from now on; the spare stays as it was.
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther);
        if (!aside.isEmpty() && gobjLogErr)
            logNote(
                QStringLiteral("The database '%1' was made from the spare copy.").arg(database) +
                asideNote(aside));
        return true;
    } catch (const platform::Error& e) {
        platform::MsgBox(e.description(), platform::vbExclamation,
                         QStringLiteral("Error Renaming Pennivox.rdb"));
        return false;
    }
}

void SplashPause(int seconds)
{
    const QDateTime end = platform::Clock::now().addSecs(seconds);
    for (;;) {
        platform::DoEvents();
        const auto* splash = platform::Forms::FindAs<SplashFlag>(formnames::frmSplash);
        if (splash && splash->FlagCaption() == QLatin1String("1"))
            return;
        if (platform::Clock::now() >= end)
            return;
        QThread::msleep(10);
    }
}

} // namespace modMain
