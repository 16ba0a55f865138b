/*
 * Runs the About box: the constructor lays it out and connects its buttons and clickable labels,
 * and Form_Load fills in the version and starts the theme song. Each click handler does its work
 * inside IgnoreFailure, so a program or page that cannot be opened does not disturb the box. The
 * credits open on top of the box, while the licence viewer replaces it.
 */
#include "dialogs/frmAbout.h"

#include "core/addresses.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/modMultimedia.h"
#include "core/modUtilities.h"
#include "core/productversion.h"
#include "dialogs/dialogsresources.h"
#include "platform/app.h"
#include "platform/clickablelabel.h"
#include "platform/runtime.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

frmAbout::frmAbout() : Form(formnames::frmAbout)
{
    // Has to precede setupUi, which is the first point where a picture from these resources could
    // be needed.
    InitDialogsResources();
    SetCaption(QStringLiteral("About Pennivox"));
    SetBorderStyle(platform::vbFixedDialog);
    SetStartUpPosition(platform::vbStartUpScreen);
    SetHelpContextID(2502);
    ui.setupUi(*this);
    SetCancelButton(ui.cmdOK);
    ui.cmdOK->setFocus();
    connect(ui.cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    connect(ui.cmdLicense, &QPushButton::clicked, this, &frmAbout::cmdLicense_Click);
    connect(ui.cmdEmailVORN, &QPushButton::clicked, this, &frmAbout::cmdEmailVORN_Click);
    connect(ui.cmdVORNWebPage, &QPushButton::clicked, this, &frmAbout::cmdVORNWebPage_Click);
    connect(ui.cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(ui.imgAbout, &platform::ClickableLabel::Click, this, &frmAbout::imgAbout_Click);
    connect(ui.lblSVT, &platform::ClickableLabel::Click, this, &frmAbout::lblSVT_Click);
}

void frmAbout::Form_Load()
{
    const QString version = productversion::Number();
    ui.lblVersion->setText(QStringLiteral("Version ") + version);
    ui.lblCompanyProduct->setText(platform::App::Title() + QLatin1Char(' ') + version);
    // The length of title and version is known only now, so the label is sized after its text is
    // set.
    ui.lblCompanyProduct->adjustSize();
    modMultimedia::PlayThemeSong();
}

void frmAbout::cmdSysInfo_Click()
{
    platform::IgnoreFailure([] { modUtilities::StartSysInfo(); });
}

void frmAbout::cmdLicense_Click()
{
    platform::IgnoreFailure([this] {
        Unload();
        // The switchboard may not be loaded, hence the test. It is repainted at once, before the
        // licence viewer is queued.
        if (platform::Form* board = platform::Forms::Find(formnames::frmSwitchboard))
            board->repaint();
        // The licence viewer is modal itself: it opens once this box's modal showing has
        // returned, never inside it. Loading it shows it; showing it after a load that closed
        // it again would load it anew.
        QTimer::singleShot(0, qApp, [] {
            // Runs from the event loop, after the outer IgnoreFailure has returned, so it needs
            // its own. The timer hangs on qApp and captures nothing of this box, which has been
            // unloaded by then.
            platform::IgnoreFailure([] { platform::Forms::Get(formnames::frmLicense); });
        });
    });
}

void frmAbout::cmdEmailVORN_Click()
{
    platform::IgnoreFailure([] {
        platform::SetMousePointer(platform::MousePointer::Hourglass);
        // The guard puts the default pointer back even when opening the address raises.
        const auto normal =
            qScopeGuard([] { platform::SetMousePointer(platform::MousePointer::Default); });
        modUtilities::ShellOpen(QStringLiteral("mailto:") + addresses::SupportEmail);
    });
}

void frmAbout::cmdVORNWebPage_Click()
{
    platform::IgnoreFailure([] { modUtilities::ShellOpen(addresses::ProductWebSite); });
}

void frmAbout::cmdOK_Click()
{
    platform::IgnoreFailure([this] {
        Hide();
        Unload();
    });
}

void frmAbout::imgAbout_Click()
{
    // The credits are shown only if a form came back; this box stays loaded as their owner.
    platform::IgnoreFailure([this] {
        if (platform::Form* credits = platform::Forms::Get(formnames::frmCredits))
            credits->Show(platform::vbModal, this);
    });
}

void frmAbout::lblSVT_Click()
{
    // The address is read at the click, so the variable's current value counts.
    platform::IgnoreFailure([] { modUtilities::ShellOpen(modMain::gstrPartnerURL); });
}
