/*
 * Picks a tip at random when the window loads and lets the user step through the rest in a circle.
 * Loading first reads the stored switch and may close the window before it shows; otherwise it
 * seeds the random numbers, reads the tips and shows one. Every change of tip goes through
 * DisplayCurrentTip, which also sets the timer going for one run of the little figure. CurrentTip
 * counts from 1, while the list behind it counts from 0.
 */
#include "dialogs/frmTip.h"

#include "core/formnames.h"
#include "core/modMain.h"
#include "dialogs/dialogsresources.h"
#include "dialogs/figureframes.h"
#include "platform/app.h"
#include "platform/clickablelabel.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

// The picture's frame and direction last the run: closing the window keeps them.
FigureFrames gFigure;

} // namespace

frmTip::frmTip() : Form(formnames::frmTip)
{
    InitDialogsResources();
    SetCaption(QStringLiteral("Pennivox Tip of the Day"));
    setWindowIcon(QIcon(QStringLiteral(":/dialogs/tip.svg")));
    // No close box and no window menu; centred on the screen at every opening.
    SetBorderStyle(platform::vbFixedDialog, false);
    SetStartUpPosition(platform::vbStartUpScreen);
    SetHelpContextID(2503);
    ui.setupUi(*this);
    // cmdOK is both the default and the cancel button, so Enter and Escape both close the window.
    SetDefaultButton(ui.cmdOK);
    SetCancelButton(ui.cmdOK);
    connect(ui.cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
    connect(ui.cmdNextTip, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
    connect(ui.cmdPrevTip, &QPushButton::clicked, this, &frmTip::cmdPrevTip_Click);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmTip::cmdHelp_Click);
    connect(ui.chkLoadTipsAtStartup, &QCheckBox::clicked, this,
            &frmTip::chkLoadTipsAtStartup_Click);
    connect(ui.Timer1, &platform::Timer::timeout, this, &frmTip::Timer1_Timer);
}

void frmTip::Form_Load()
{
    Tips.clear();
    // The switch as a whole number; a text that is no number counts as 0, so no tip.
    double shown = 0;
    // A setting that was never stored reads as "1", so tips show on a first start. If reading
    // fails, shown keeps its 0. Rounding means that a stored 0.4 counts as off.
    platform::IgnoreFailure([&] {
        shown = std::nearbyint(platform::SettingNumber(
            platform::GetSetting(platform::App::Title(), QStringLiteral("Options"),
                                 QStringLiteral("chkTips"), QStringLiteral("1")),
            0));
    });
    // The switch only matters during start-up. Once gbStartupDone is set, the window opens even
    // with the switch at 0.
    if (shown == 0 && !modMain::gbStartupDone) {
        // Closed before it appears: the request to show it ends without a window.
        Unload();
        // Without this return the code below would tick the box and store "1" over the user's "0".
        return;
    }
    // Ticking the box from code is no click, so its setting is written here.
    platform::IgnoreFailure([this] {
        ui.chkLoadTipsAtStartup->setChecked(true);
        chkLoadTipsAtStartup_Click();
    });
    // Must come before LoadTips, which draws the first tip's number.
    platform::IgnoreFailure([] { platform::Randomize(); });
    platform::IgnoreFailure([this] { LoadTips(); });
}

void frmTip::Form_Unload(int&)
{
    Tips.clear();
}

// The result is true even if the tips can't be opened; Tips then stays as it was, which is empty
// after Form_Load.
bool frmTip::LoadTips()
{
    QFile file(QStringLiteral(":/tips/tips.txt"));
    if (file.open(QIODevice::ReadOnly)) {
        // One tip a line, in the order of their numbers.
        Tips = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    DisplayRandomTip();
    return true;
}

void frmTip::DisplayRandomTip()
{
    // Turns a draw from 0 up to but not including 1 into a number from 1 to the count: with 10
    // tips, 0.37 gives int(3.7 + 1) = 4.
    CurrentTip = int(platform::Rnd() * double(Tips.size()) + 1);
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    // With no tips the label keeps its text and only the figure moves.
    if (!Tips.isEmpty())
        ui.lblTipText->setText(Tips.value(CurrentTip - 1));
    AnimateTipImage();
}

void frmTip::DisplayNextTip()
{
    ++CurrentTip;
    // Wraps past the end: with 10 tips, 10 becomes 11 and then 1.
    if (CurrentTip > Tips.size())
        CurrentTip = 1;
    DisplayCurrentTip();
}

void frmTip::DisplayPreviousTip()
{
    --CurrentTip;
    // Number 0 is no tip, so stepping back from the first one lands on the last.
    if (CurrentTip == 0)
        CurrentTip = int(Tips.size());
    DisplayCurrentTip();
}

void frmTip::AnimateTipImage()
{
    // The timer rests at 0. Giving it an interval starts the figure, and Timer1_Timer sets it back
    // to 0 at the end of the run.
    ui.Timer1->setInterval(60);
}

void frmTip::Timer1_Timer()
{
    platform::IgnoreFailure([this] {
        // gFigure outlives the window, so a run cut short by closing goes on from the same frame
        // at the next opening.
        const int frame = gFigure.Step();
        ui.imgMan->setPixmap(ui.ActiveXImageList.image(frame));
        ui.imgMan->repaint();
        // Stopping at frame 1 leaves the figure in the pose that setupUi first gave it.
        if (frame == 1)
            ui.Timer1->setInterval(0);
    });
}

void frmTip::cmdOK_Click()
{
    platform::IgnoreFailure([this] { Unload(); });
}

void frmTip::cmdNextTip_Click()
{
    platform::IgnoreFailure([this] { DisplayNextTip(); });
}

void frmTip::cmdPrevTip_Click()
{
    platform::IgnoreFailure([this] { DisplayPreviousTip(); });
}

void frmTip::cmdHelp_Click()
{
    platform::IgnoreFailure([this] {
        // The help file's name is set while the splash window loads, and a failure there is
        // ignored, so it can be empty here.
        if (platform::App::HelpFile().isEmpty())
            platform::MsgBox(QStringLiteral("Unable to display Help Contents. There is no Help "
                                            "associated with this project."),
                             platform::vbInformation, Caption());
        else
            ShowHelpTopic(HelpContextID());
    });
}

void frmTip::chkLoadTipsAtStartup_Click()
{
    platform::IgnoreFailure([this] {
        // Writes the same key that Form_Load reads, as the "1" or "0" it expects.
        platform::SaveSetting(
            platform::App::Title(), QStringLiteral("Options"), QStringLiteral("chkTips"),
            ui.chkLoadTipsAtStartup->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
}
