#include "core/modMain.h"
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

    platform::Forms::Register(QStringLiteral("frmMDI"), [] { return new frmMDI; });
    platform::Forms::Register(QStringLiteral("frmSwitchboard"), [] { return new frmSwitchboard; });
    platform::Forms::Register(QStringLiteral("frmZoomBox"), [] { return new frmZoomBox; });

    modMain::Main();
    return QApplication::exec();
}
