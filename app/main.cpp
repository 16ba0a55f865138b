#include "core/modMain.h"
#include "mainwindow/frmMDI.h"
#include "platform/form.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pennivox"));
    QApplication::setQuitOnLastWindowClosed(false);

    platform::Forms::Register(QStringLiteral("frmMDI"), [] { return new frmMDI; });

    modMain::Main();
    return QApplication::exec();
}
