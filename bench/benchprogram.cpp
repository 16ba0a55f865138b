/*
 * Gives a benchmark a private setting to run the real program in: settings, temporary files and
 * the runtime directory are pointed at temporary directories, message boxes go through a script,
 * and the two main windows are registered by name. ShowSwitchboard creates its windows from those
 * registrations, so a Session has to exist before it is called.
 */
#include "benchprogram.h"

#include "core/formnames.h"
#include "core/modMain.h"
#include "mainwindow/frmMDI.h"
#include "mainwindow/frmSwitchboard.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/timer.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <algorithm>
#include <cstdlib>

namespace benchprogram {

Session::Environment::Environment(const QTemporaryDir& dir)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString tmp = dir.filePath(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    qputenv("TMPDIR", tmp.toUtf8());
    // Static, so that it outlives the single-instance lock that a start takes in it; made the
    // user's alone, or the lock refuses it.
    static const QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
}

// Qt reads the platform choice while QApplication is constructed, so the environment must be set
// first. Members are initialised in the order of their declaration, which therefore has to stay
// mDir, mEnvironment, mApp.
Session::Session(int& argc, char** argv) : mEnvironment(mDir), mApp(argc, argv)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       mDir.filePath(QStringLiteral("config")));
    platform::MsgBoxScript::start();
    platform::SetEndHook([](int code) { throw platform::ProgramEnd{code}; });
    platform::Forms::Register(formnames::frmMDI, [] { return new frmMDI; });
    platform::Forms::Register(formnames::frmSwitchboard, [] { return new frmSwitchboard; });
}

Session::~Session()
{
    platform::MsgBoxScript::stop();
}

int Session::rows(int fallback) const
{
    const QStringList arguments = QCoreApplication::arguments();
    // An argument that is no number converts to 0 and is raised to 1; fallback serves only when no
    // argument is given.
    return arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : fallback;
}

frmSwitchboard* ShowSwitchboard()
{
    modMain::gfrmMDI = platform::Forms::Get(formnames::frmMDI);
    modMain::gfrmMDI->Show();
    auto* board = platform::Forms::GetAs<frmSwitchboard>(formnames::frmSwitchboard);
    board->Show(platform::vbModeless, modMain::gfrmMDI);
    // Ticked by hand, so the timer's work is done without waiting for its interval.
    board->ui.Timer1->tick();
    QCoreApplication::processEvents();
    return board;
}

} // namespace benchprogram
