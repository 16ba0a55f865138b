#include "fixtures.h"

#include "core/cLogErr.h"
#include "core/modMain.h"
#include "core/rebatesschema.h"
#include "platform/form.h"
#include "platform/runtime.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace testsupport {

CaughtUrls::CaughtUrls(const QString& scheme) : mScheme(scheme)
{
    QDesktopServices::setUrlHandler(mScheme, this, "open");
}

CaughtUrls::~CaughtUrls()
{
    QDesktopServices::unsetUrlHandler(mScheme);
}

OpenDatabase::OpenDatabase(const QString& path)
{
    modMain::gobjLogErr = std::make_unique<cLogErr>();
    modMain::gobjLogErr->Init();
    modMain::gwsMain = platform::dao::Workspace::Create({}, QStringLiteral("Admin"), {});
    modMain::gdbMain = modMain::gwsMain->OpenDatabase(path, rebatesschema::TableName);
}

OpenDatabase::~OpenDatabase()
{
    if (modMain::gwsMain)
        modMain::gwsMain->Close();
    modMain::gdbMain.reset();
    modMain::gwsMain.reset();
    modMain::gobjLogErr.reset();
}

void UnloadAllForms()
{
    for (platform::Form* f : platform::Forms::Loaded())
        if (f != modMain::gfrmMDI)
            f->UnloadNow();
    try {
        if (modMain::gfrmMDI)
            modMain::gfrmMDI->Form::UnloadNow();
    } catch (const platform::ProgramEnd&) {
    }
    delete modMain::gfrmMDI.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport
