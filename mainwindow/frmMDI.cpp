#include "frmMDI.h"

#include "core/modMain.h"

#include <QDir>
#include <QMdiArea>

frmMDI::frmMDI() : Form(QStringLiteral("frmMDI"), Kind::MdiFrame), mArea(new QMdiArea(this))
{
    setCentralWidget(mArea);
    platform::Form::SetMdiArea(mArea);
}

void frmMDI::Form_Load()
{
    SetCaption(QStringLiteral("Pennivox"));
    SetWindowState(platform::vbMaximized);
    QDir::setCurrent(modMain::AppPath());
}
