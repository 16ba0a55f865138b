#include "modMain.h"

#include "addresses.h"
#include "cLogErr.h"
#include "forminterfaces.h"
#include "formnames.h"
#include "modPrevInstance.h"
#include "modUtilities.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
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
QPointer<QWidget> gobjCalendarTarget;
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

// Steps 2 to 9; any failure here means the program cannot start.
void startUp()
{
    modPrevInstance::CheckPrevInstance();

    gstrPartnerURL = addresses::PartnerSubscriptionPage;

    gobjLogErr = std::make_unique<cLogErr>();
    gobjLogErr->Init();

    const QString database = DatabasePath();
    if (!modUtilities::FileExists(database)) {
        if (!modUtilities::FileExists(SparePath()) || !RestoreSpareDatabase()) {
            showMissingFile();
            platform::End();
        }
    }

    platform::Form* splash = platform::Forms::Get(formnames::frmSplash);
    if (splash) {
        splash->Show();
        splash->repaint();
    }

    gwsMain = platform::dao::Workspace::Create(QString(), QStringLiteral("Admin"), QString(),
                                               platform::dao::Workspace::dbUseJet);
    gdbMain = gwsMain->OpenDatabase(database, rebatesschema::TableName);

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
    try {
        startUp();
    } catch (const platform::ProgramEnd&) {
        throw;
    } catch (...) {
        showCorruptDatabase();
        platform::End();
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
        if (QFileInfo(database).isDir())
            platform::Raise(platform::errors::PathFileAccess);
        QFile::remove(database);
        QFile source(spare);
        if (!source.copy(database))
            platform::Raise(platform::errors::PathFileAccess, {}, source.errorString());
        // The copy is the user's database from now on; the spare stays as it was.
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther);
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
