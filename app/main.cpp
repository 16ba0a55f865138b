#include "core/formnames.h"
#include "core/modMain.h"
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
    QApplication::setQuitOnLastWindowClosed(false);

    platform::Forms::Register(formnames::frmMDI, [] { return new frmMDI; });
    platform::Forms::Register(formnames::frmSwitchboard, [] { return new frmSwitchboard; });
    platform::Forms::Register(formnames::frmRebate, [] { return new frmRebate; });
    platform::Forms::Register(formnames::frmZoomBox, [] { return new frmZoomBox; });

    modMain::Main();
    return QApplication::exec();
}
