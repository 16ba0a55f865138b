// The viewer's controls as designed.
#include "dialogs/frmLicense_ui.h"

#include "dialogs/dialogcontrols.h"
#include "dialogs/frmLicense.h"
#include "platform/statusbar.h"
#include "platform/textbox.h"
#include "platform/twips.h"

#include <QPlainTextEdit>
#include <QPushButton>

using platform::PlaceInTwips;

void frmLicenseUi::setupUi(frmLicense& form)
{
    auto* central = new QWidget(&form);
    form.setCentralWidget(central);

    txtLicense = new platform::TextBox(central, true);
    txtLicense->setObjectName(QStringLiteral("txtLicense"));
    PlaceInTwips(txtLicense, 120, 150, 7365, 3195);
    txtLicense->SetLocked(true);
    static_cast<QPlainTextEdit*>(txtLicense->editor())
        ->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const auto button = [central](const char* name, const QString& caption) {
        QPushButton* b = dialogcontrols::AddButton(central, caption, 0, 0, 1605, 420);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdPurge = button("cmdPurge", QStringLiteral("&Purge Log"));
    cmdPurge->hide();
    cmdEmailLog = button("cmdEmailLog", QStringLiteral("&Email Log to VORN"));
    cmdEmailLog->hide();
    cmdOK = button("cmdOK", QStringLiteral("&OK"));

    StatusBar1 = new platform::StatusBar(&form);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(platform::TwipsToPixels(375));
    StatusBar1->setAccessibleName(QStringLiteral("Status"));
    form.setStatusBar(StatusBar1);
}
