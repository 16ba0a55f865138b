/*
 * Starts the Qt application, files a factory for each form under its name, then hands over to
 * modMain::Main and runs the event loop until something ends it. The factories are in place before
 * Main starts, so code reached from there can ask for a form by name.
 */
#include "core/formnames.h"
#include "core/modMain.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmCredits.h"
#include "dialogs/frmFind.h"
#include "dialogs/frmLicense.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmPurge.h"
#include "dialogs/frmSplash.h"
#include "dialogs/frmTip.h"
#include "editor/frmAutoDial.h"
#include "editor/frmCalculator.h"
#include "editor/frmCalendar.h"
#include "editor/frmRebate.h"
#include "editor/frmZoomBox.h"
#include "mainwindow/frmMDI.h"
#include "mainwindow/frmSwitchboard.h"
#include "platform/form.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pennivox"));
    // Closing the last window does not end the event loop, so the program has to quit explicitly.
    QApplication::setQuitOnLastWindowClosed(false);

    // Each lambda creates its form only when it is called, so a new form needs its own line here
    // before it can be requested by name.
    platform::Forms::Register(formnames::frmMDI, [] { return new frmMDI; });
    platform::Forms::Register(formnames::frmSwitchboard, [] { return new frmSwitchboard; });
    platform::Forms::Register(formnames::frmRebate, [] { return new frmRebate; });
    platform::Forms::Register(formnames::frmZoomBox, [] { return new frmZoomBox; });
    platform::Forms::Register(formnames::frmCalendar, [] { return new frmCalendar; });
    platform::Forms::Register(formnames::frmCalculator, [] { return new frmCalculator; });
    platform::Forms::Register(formnames::frmAutoDial, [] { return new frmAutoDial; });
    platform::Forms::Register(formnames::frmFind, [] { return new frmFind; });
    platform::Forms::Register(formnames::frmTip, [] { return new frmTip; });
    platform::Forms::Register(formnames::frmSplash, [] { return new frmSplash; });
    platform::Forms::Register(formnames::frmAbout, [] { return new frmAbout; });
    platform::Forms::Register(formnames::frmCredits, [] { return new frmCredits; });
    platform::Forms::Register(formnames::frmOptions, [] { return new frmOptions; });
    platform::Forms::Register(formnames::frmPurge, [] { return new frmPurge; });
    platform::Forms::Register(formnames::frmLicense, [] { return new frmLicense; });

    modMain::Main();
    // A quit() made inside Main would come too early to stop this loop, since it has not started
    // yet.
    return QApplication::exec();
}
