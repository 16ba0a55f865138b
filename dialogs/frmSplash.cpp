/*
 * Shows the start-up window and does three small jobs while it loads: it names the help file,
 * writes the version and starts the music. Each job is guarded by itself, so a failure in one
 * doesn't keep the next from running. A click on the picture changes the hidden label's text,
 * which FlagCaption hands to whoever waits on it.
 */
#include "dialogs/frmSplash.h"

#include "core/formnames.h"
#include "core/modMain.h"
#include "core/modMultimedia.h"
#include "core/productversion.h"
#include "dialogs/dialogsresources.h"
#include "platform/app.h"
#include "platform/clickablelabel.h"
#include "platform/runtime.h"

#include <QLabel>

frmSplash::frmSplash() : Form(formnames::frmSplash)
{
    // Comes before setupUi, which asks for pictures under ":/dialogs/".
    InitDialogsResources();
    SetBorderStyle(platform::vbBSNone);
    SetStartUpPosition(platform::vbStartUpScreen);
    SetHelpContextID(2000);
    ui.setupUi(*this);
    // The picture and the labels show the arrow, whatever pointer start-up has set.
    setCursor(Qt::ArrowCursor);
    connect(ui.imgSplash, &platform::ClickableLabel::Click, this, &frmSplash::imgSplash_Click);
}

void frmSplash::Form_Load()
{
    platform::IgnoreFailure(
        [] { platform::App::SetHelpFile(modMain::AppPath() + QStringLiteral("pennivox.hlp")); });
    platform::IgnoreFailure([this] {
        // Sized to its text, its right edge where it was designed.
        const QRect place = ui.lblVersion->geometry();
        ui.lblVersion->setText(QStringLiteral("Version ") + productversion::Number());
        ui.lblVersion->adjustSize();
        // QRect::right() is x + width - 1, hence the + 1. A label designed at x 404 and 100 wide
        // has its right edge at 503; shrunk to 80 it moves to 503 - 80 + 1 = 424 and still ends at
        // 503.
        ui.lblVersion->move(place.right() - ui.lblVersion->width() + 1, place.y());
    });
    platform::IgnoreFailure([] { modMultimedia::PlayThemeSong(); });
}

QString frmSplash::FlagCaption() const
{
    return ui.lblFlag->text();
}

void frmSplash::imgSplash_Click()
{
    platform::IgnoreFailure([this] { ui.lblFlag->setText(QStringLiteral("1")); });
}
