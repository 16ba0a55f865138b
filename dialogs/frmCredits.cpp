#include "dialogs/frmCredits.h"

#include "core/formnames.h"
#include "core/modMultimedia.h"
#include "dialogs/dialogsresources.h"
#include "dialogs/figureframes.h"
#include "platform/clickablelabel.h"
#include "platform/runtime.h"
#include "platform/timer.h"
#include "platform/twips.h"

using platform::PixelsToTwips;

namespace {

// The picture's frame, its direction and the tick counter last the run.
FigureFrames gFigure;
int gTicks = 0;

// A cycle is 38 ticks; the picture changes on its last six.
constexpr int FirstChange = 32;
constexpr int LastTick = 37;

} // namespace

frmCredits::frmCredits() : Form(formnames::frmCredits)
{
    InitDialogsResources();
    SetCaption(QStringLiteral("Credits"));
    SetBorderStyle(platform::vbFixedSingle);
    SetHelpContextID(2000);
    ui.setupUi(*this);
    Move(2115, 1905);
    connect(ui.Timer1, &platform::Timer::timeout, this, &frmCredits::Timer1_Timer);
}

void frmCredits::Form_Load()
{
    // The text starts just below the box.
    platform::IgnoreFailure([this] { SetFrame1Top(PixelsToTwips(ui.picBack->height())); });
    platform::IgnoreFailure([] { modMultimedia::PlayThemeSong(); });
}

void frmCredits::SetFrame1Top(int twips)
{
    mFrame1Top = twips;
    ui.Frame1->move(ui.Frame1->x(), platform::TwipsToPixels(twips));
}

void frmCredits::Timer1_Timer()
{
    if (mFrame1Top < -PixelsToTwips(ui.Frame1->height()))
        SetFrame1Top(PixelsToTwips(ui.picBack->height()) - 1);
    SetFrame1Top(mFrame1Top - 25);

    if (gTicks >= LastTick) {
        gTicks = 0;
        return;
    }
    if (++gTicks < FirstChange)
        return;
    ui.imgMan->setPixmap(ui.ActiveXImageList.image(gFigure.Step()));
}
