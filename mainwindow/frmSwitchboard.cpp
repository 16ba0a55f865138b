// The switchboard's life cycle: load, the deferred tick, activation, keys, layout and closing.
#include "frmSwitchboard.h"

#include "core/appsettings.h"
#include "core/cLogErr.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "frmMDI.h"
#include "platform/app.h"
#include "platform/keys.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

using platform::ListView;
using platform::TwipsToPixels;

namespace {

// Runs the switchboard window from loading to closing, with its geometry worked out in twips.
// Form_Load restores the saved place, size and list views, fills the lists and picks the first
// tab; Form_Unload writes the same settings back under the same names. Form_Resize does the whole
// layout and is also called directly while loading. Closing passes through Form_QueryUnload, which
// asks the user and then starts the frame's timer. Many steps run in an IgnoreFailure call of
// their own, so that one failing step does not stop those after it.
constexpr int DesignWidth = frmSwitchboardUi::DesignWidth;
constexpr int DesignHeight = frmSwitchboardUi::DesignHeight;
// Form_Resize enforces these minimums unless the window is minimized, so a smaller saved size is
// raised at load.
constexpr int MinWidth = 8000;
constexpr int MinHeight = 5000;
// Bottom of the page's last figure line.
constexpr int StatsBottom = 3555 + 240;

using platform::PlaceInTwips;

// These four helpers turn Qt's pixel geometry into twips so that the layout sums use one unit. Qt
// keeps whole pixels, so a value read back may differ slightly from the twips that were placed.
int twipsLeft(const QWidget* w)
{
    return platform::PixelsToTwips(w->x());
}
int twipsTop(const QWidget* w)
{
    return platform::PixelsToTwips(w->y());
}
int twipsWidth(const QWidget* w)
{
    return platform::PixelsToTwips(w->width());
}
int twipsHeight(const QWidget* w)
{
    return platform::PixelsToTwips(w->height());
}

// Halves go to the even neighbour, as the runtime rounds.
int roundEven(double v)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v));
}

// These are the setting names for the list views. Their order must match the byKey arrays in
// Form_Load and Form_Unload, or a list would take another list's view.
const char* const kViewKeys[] = {"New",  "All",     "Followup", "Overdue",
                                 "Paid", "Pending", "Rejected", "Unsent"};

// Deletes the report files left in the temporary directory, pass after pass, until a pass
// finds none or a deletion fails. Links and other users' files are never touched.
void deleteReportFiles()
{
    const QString temp = modUtilities::TempPath();
    // Without a directory the pattern would be relative and match files in the current directory.
    if (temp.isEmpty())
        return;
    while (modUtilities::DeleteFile(temp + QStringLiteral("~pv*.rtf"))) {
    }
}

} // namespace

frmSwitchboard::frmSwitchboard() : Form(formnames::frmSwitchboard, Kind::MdiChild)
{
    // The pictures are linked in from a static library.
    Q_INIT_RESOURCE(switchboard);
    SetCaption(QStringLiteral("Switchboard"));
    setFont(platform::FormFont());
    // Lets Form_KeyDown see Ctrl+Tab and F7 while a child control has the focus.
    SetKeyPreview(true);
    SetMinButton(false);
    // Creates the controls, so it must come before the connections below, which use their
    // pointers.
    ui.setupUi(*this);
    connect(ui.Timer1, &platform::Timer::timeout, this, &frmSwitchboard::Timer1_Timer);
    connect(ui.tbsSwitch, &platform::TabStrip::Click, this, &frmSwitchboard::tbsSwitch_Click);
    connect(ui.VScroll1, &QScrollBar::valueChanged, this, &frmSwitchboard::VScroll1_Change);
    connect(ui.xToolbar, &platform::Toolbar::ButtonClick, this,
            &frmSwitchboard::xToolbar_ButtonClick);
    connectMenuCommands();
    connectReportCommands();
    connectListEvents();
}

frmSwitchboard::~frmSwitchboard() = default;

// The form's filter sees every event of the application for its key preview, the clicks on
// the banner and the link among them: a filter of their own would see each click twice.
bool frmSwitchboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.picSwitchboard && event->type() == QEvent::MouseButtonRelease)
        openPartnerPage();
    else if (watched == ui.txtSVTLink && event->type() == QEvent::MouseButtonPress)
        txtSVTLink_Click();
    // The click is not consumed by the branches above; the base filter decides whether it goes on
    // to the widget.
    return Form::eventFilter(watched, event);
}

void frmSwitchboard::Form_Load()
{
    // The pointer and the status text are set back in the last step of this method.
    platform::SetMousePointer(platform::MousePointer::Hourglass);
    platform::StatusLine::Set(QStringLiteral("Loading records..."));

    // Centred on the design size in the frame's client area.
    int centreX = 0;
    int centreY = 0;
    // Without a frame the fallback position stays 0, 0. In a frame smaller than the design size it
    // turns negative, which the range for left and top allows.
    if (modMain::gfrmMDI) {
        centreX = roundEven((modMain::gfrmMDI->ScaleWidth() - DesignWidth) / 2.0);
        centreY = roundEven((modMain::gfrmMDI->ScaleHeight() - DesignHeight) / 2.0);
    }
    Form_Resize();

    // A stored value that is no finite number in its range reads as its default.
    const auto stored = [](const char* key, int fallback, int lowest, int highest) {
        // The fallback goes in twice: as text for a setting that is absent, and as a number for
        // one that cannot be used.
        return platform::SettingWhole(
            appsettings::Setting(QLatin1String(key), QString::number(fallback)), fallback, lowest,
            highest);
    };
    constexpr int far = platform::MaxWindowTwips;
    const int left = stored("SwitchboardLeft", centreX, -far, far);
    const int top = stored("SwitchboardTop", centreY, -far, far);
    // With nothing stored the window asks for 6500 by 6500, and the Form_Resize below widens it to
    // 8000 by 6500.
    const int width = stored("SwitchboardWidth", 6500, 0, far);
    const int height = stored("SwitchboardHeight", 6500, 0, far);
    Move(left, top, width, height);
    // The minimum size is applied first, because keepInsideFrame judges the window by its final
    // width and height.
    Form_Resize();
    keepInsideFrame();

    const std::array<ListView*, 8> byKey = {ui.lvNew,  ui.lvAll,     ui.lvFollowup, ui.lvOverdue,
                                            ui.lvPaid, ui.lvPending, ui.lvRejected, ui.lvUnsent};
    for (int i = 0; i < 8; ++i)
        byKey[i]->SetView(stored(kViewKeys[i], 0, 0, 3));

    // Filling comes before InitListViews, which selects a row in the lists and so needs their
    // items.
    LoadNewTab();
    InitListViews();
    ShowCurrentPanel();

    platform::IgnoreFailure([this] { UpdateViewMenus(GetCurrentLV()->View()); });
    platform::IgnoreFailure([this] { tbsSwitch_Click(); });
    platform::IgnoreFailure([this] {
        // The window opens on the Overdue tab when that list has records and the option is on; an
        // absent option counts as on. This needs the lists filled.
        const bool alarm = platform::SettingSwitch(
            platform::GetSetting(platform::App::Title(), QStringLiteral("Options"),
                                 QStringLiteral("chkAlarm"), QStringLiteral("1")),
            true);
        if (ui.lvOverdue->ListItems().Count() > 0 && alarm)
            ui.tbsSwitch->Item(QStringLiteral("Overdue"))->SetSelected(true);
    });
    platform::IgnoreFailure([] {
        platform::SetMousePointer(platform::MousePointer::Default);
        platform::StatusLine::Set(QStringLiteral("Ready..."));
    });
}

void frmSwitchboard::keepInsideFrame()
{
    if (!modMain::gfrmMDI)
        return;
    // A place saved on a larger screen, or damaged, must not hide the window for good.
    const int clientWidth = modMain::gfrmMDI->ScaleWidth();
    const int clientHeight = modMain::gfrmMDI->ScaleHeight();
    // Any overlap with the client area leaves the window where it is, even if only an edge shows.
    if (Left() < clientWidth && Top() < clientHeight && Left() + Width() > 0 &&
        Top() + Height() > 0)
        return;
    // With a client width of 12000, a window 8000 wide at left 15000 moves to 4000. For a window
    // larger than the client area, qMax keeps the upper bound at 0, since std::clamp needs it no
    // lower than the lower bound.
    Move(std::clamp(Left(), 0, qMax(0, clientWidth - Width())),
         std::clamp(Top(), 0, qMax(0, clientHeight - Height())));
}

void frmSwitchboard::LoadNewTab()
{
    platform::ListItem* item = nullptr;
    platform::IgnoreFailure([&] {
        item = ui.lvNew->ListItems().Add(QString(), QStringLiteral("Create a New Rebate"),
                                         QStringLiteral("New"), QStringLiteral("New"));
    });
    platform::IgnoreFailure(
        [&] { item->SetSubItems(1, QStringLiteral("Creates a new rebate record.")); });
    platform::IgnoreFailure([this] { modUtilities::SizeListColumns(ui.lvNew); });
    // A step of its own, so the records are still loaded if the row for a new rebate could not be
    // added.
    platform::IgnoreFailure([this] { AddAllListItems(); });
}

void frmSwitchboard::InitListViews()
{
    for (ListView* list : ui.statusLists()) {
        // Sorting comes before selecting, so that the selected row is the first in sorted order.
        platform::IgnoreFailure([list] { list->SetSorted(true); });
        platform::IgnoreFailure([list] { modUtilities::SelectFirstVisibleItem(list); });
    }
}

void frmSwitchboard::Timer1_Timer()
{
    // Makes the timer fire once per start: it is stopped before the work is done.
    platform::IgnoreFailure([this] { ui.Timer1->setEnabled(false); });
    // The Statistics tab has no list, and no view to show.
    if (const ListView* list = GetCurrentLV())
        platform::IgnoreFailure([&] { UpdateViewButtons(list->View()); });
    for (ListView* list : ui.allLists())
        ArrangeIcons(list);
}

void frmSwitchboard::Form_Activate()
{
    // The flag and the ID are a message left by the code that saved a record. Both are cleared
    // after use, even if the icon update failed, so a later activation does not repeat it.
    if (modMain::gbRebateSaved) {
        platform::IgnoreFailure([this] { UpdateIcons(modMain::gstrSavedRebateID); });
        modMain::gbRebateSaved = false;
        modMain::gstrSavedRebateID.clear();
    }
    repaint();
}

void frmSwitchboard::Form_KeyDown(int& keyCode, int shift)
{
    // The mask is compared for equality, so Ctrl+Shift+Tab does not match.
    if (keyCode == platform::vbKeyTab && shift == platform::vbCtrlMask) {
        const int index = ui.tbsSwitch->SelectedItem()->Index();
        // Tabs count from 1 and the last wraps to the first: with nine tabs, 4 goes to 5 and 9
        // goes to 1.
        ui.tbsSwitch->Item(index == ui.tbsSwitch->Count() ? 1 : index + 1)->SetSelected(true);
        // Handled here, so neither the frame nor the tab bar switches once more.
        keyCode = 0;
    } else if (keyCode == platform::vbKeyF7) {
        platform::IgnoreFailure([] {
            if (platform::Form* find = platform::Forms::Get(formnames::frmFind))
                find->Show(platform::vbModeless);
        });
    }
}

void frmSwitchboard::Form_Resize()
{
    // The banner is hidden during the layout and shown again by the last step, which runs even if
    // a guarded step between them fails.
    platform::IgnoreFailure([this] { ui.picSwitchboard->hide(); });
    if (WindowState() != platform::vbMinimized) {
        // If Move brings on another resize, the size already meets the minimum by then, so this
        // does not repeat without end. The height check reads Width() afresh and so keeps the new
        // width.
        if (Width() < MinWidth)
            Move(Left(), Top(), MinWidth, Height());
        if (Height() < MinHeight)
            Move(Left(), Top(), Width(), MinHeight);
    }
    // Read after the minimums are applied; the sums below rely on the corrected size.
    const int width = Width();
    const int height = Height();
    QWidget* client = centralWidget();
    platform::IgnoreFailure([&] {
        PlaceInTwips(ui.xToolbar, 0, 0, platform::PixelsToTwips(client->width()),
                     twipsHeight(ui.xToolbar));
        PlaceInTwips(ui.sbStatusBar, 0, platform::PixelsToTwips(client->height()) - 285,
                     platform::PixelsToTwips(client->width()), 285);
    });
    // Leaves the strip's left margin on both sides and 100 more: width 8000 with a left of 120
    // gives 7660, and the panels below get 7660 - 195 = 7465.
    const int stripWidth = width - 2 * ui.tbsSwitch->Left() - 100;
    platform::IgnoreFailure([&] {
        ui.tbsSwitch->Move(ui.tbsSwitch->Left(), ui.tbsSwitch->Top(), stripWidth,
                           ui.tbsSwitch->Height());
    });
    platform::IgnoreFailure([&] {
        PlaceInTwips(ui.picSwitchboard, twipsLeft(ui.picSwitchboard), twipsTop(ui.picSwitchboard),
                     stripWidth, twipsHeight(ui.picSwitchboard));
    });
    for (int i = 0; i < ui.tbsSwitch->Count(); ++i)
        platform::IgnoreFailure([&] {
            PlaceInTwips(ui.picLVBack[i], twipsLeft(ui.picLVBack[i]), twipsTop(ui.picLVBack[i]),
                         stripWidth - 195, twipsHeight(ui.picLVBack[i]));
        });
    // Panel 0 stands for all the list panels, which the loop above has just given the same width.
    for (ListView* list : ui.allLists())
        platform::IgnoreFailure(
            [&] { list->Move(0, 0, twipsWidth(ui.picLVBack[0]), list->Height()); });
    // What remains below the banner, less allowances for the two bars. With the banner ending at
    // 1800, a toolbar of 600 and a status bar of 285, a height of 6500 gives 6500 - (1800 + 900 +
    // 214) = 3586.
    const int stripHeight = height - (twipsTop(ui.picSwitchboard) + twipsHeight(ui.picSwitchboard) +
                                      roundEven(1.5 * twipsHeight(ui.xToolbar)) +
                                      roundEven(0.75 * twipsHeight(ui.sbStatusBar)));
    platform::IgnoreFailure([&] {
        ui.tbsSwitch->Move(ui.tbsSwitch->Left(), ui.tbsSwitch->Top(), ui.tbsSwitch->Width(),
                           stripHeight);
    });
    // Runs after the strip has its new height, because ClientHeight() is taken from it. The lists
    // then follow panel 0 in height, as they did in width.
    for (int i = 0; i < ui.tbsSwitch->Count(); ++i)
        platform::IgnoreFailure([&] {
            PlaceInTwips(ui.picLVBack[i], twipsLeft(ui.picLVBack[i]), twipsTop(ui.picLVBack[i]),
                         twipsWidth(ui.picLVBack[i]), ui.tbsSwitch->ClientHeight() - 150);
        });
    for (ListView* list : ui.allLists())
        platform::IgnoreFailure(
            [&] { list->Move(0, 0, list->Width(), twipsHeight(ui.picLVBack[0])); });
    // Columns are fitted last, when the list has its final width. The Statistics tab has no list,
    // hence the null check.
    platform::IgnoreFailure([this] {
        if (ListView* current = GetCurrentLV())
            modUtilities::SizeListColumns(current);
    });

    QWidget* panel = ui.picLVBack[8];
    QWidget* page = ui.picLVBack[9];
    const int innerWidth = platform::PixelsToTwips(panel->contentsRect().width());
    const int innerHeight = platform::PixelsToTwips(panel->contentsRect().height());
    const int barWidth = twipsWidth(ui.VScroll1);
    platform::IgnoreFailure([&] {
        // The scroll bar's width is set aside even when the bar is hidden, so the page does not
        // change width as it comes and goes.
        PlaceInTwips(page, twipsLeft(page), twipsTop(page), innerWidth - barWidth,
                     twipsHeight(page));
        PlaceInTwips(ui.VScroll1, innerWidth - barWidth, twipsTop(ui.VScroll1), barWidth,
                     innerHeight);
    });
    platform::IgnoreFailure([&] {
        // The bar is needed only when the panel is shorter than 3795 twips; at exactly 3795 it is
        // hidden.
        if (StatsBottom > twipsHeight(panel)) {
            ui.VScroll1->show();
            PlaceInTwips(ui.VScroll1, innerWidth - barWidth, twipsTop(ui.VScroll1), barWidth,
                         innerHeight);
            const int pageHeight = twipsHeight(page);
            // The range and steps follow the page height: 4000 gives a maximum and page step of
            // 2000 and a single step of 400.
            ui.VScroll1->setMaximum(roundEven(pageHeight / 2.0));
            ui.VScroll1->setPageStep(roundEven(pageHeight / 2.0));
            ui.VScroll1->setSingleStep(roundEven(pageHeight / 10.0));
        } else {
            ui.VScroll1->hide();
        }
    });
    platform::IgnoreFailure([this] { ui.picSwitchboard->show(); });
}

void frmSwitchboard::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Windows itself is ending the session, so the user is not asked and the frame's timer is not
    // started.
    if (unloadMode == platform::vbAppWindows) {
        modMain::gobjLogErr.reset();
        return;
    }
    if (!ConfirmExit()) {
        // A nonzero cancel keeps the window open; the error log object is still in place, as it is
        // released only past this point.
        cancel = 1;
        return;
    }
    modMain::gobjLogErr.reset();
    platform::IgnoreFailure([] {
        // Starts the timer that setupUi left stopped; without a frame there is nothing to start.
        if (frmMDI* f = frmMDI::Instance())
            f->ui.MDITimer.setEnabled(true);
    });
}

bool frmSwitchboard::ConfirmExit()
{
    // Any answer other than No counts as consent.
    return platform::MsgBox(QStringLiteral("Do you really want to exit the application?"),
                            platform::vbYesNo + platform::vbQuestion,
                            QStringLiteral("Exiting Pennivox")) != platform::vbNo;
}

void frmSwitchboard::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // A minimized window's place and size are not worth restoring, so the values saved earlier
    // stay.
    if (WindowState() != platform::vbMinimized) {
        platform::IgnoreFailure([this] {
            appsettings::SaveSetting(QStringLiteral("SwitchboardLeft"), QString::number(Left()));
            appsettings::SaveSetting(QStringLiteral("SwitchboardTop"), QString::number(Top()));
            appsettings::SaveSetting(QStringLiteral("SwitchboardWidth"), QString::number(Width()));
            appsettings::SaveSetting(QStringLiteral("SwitchboardHeight"),
                                     QString::number(Height()));
        });
    }
    // Same order as kViewKeys and as the array in Form_Load.
    const std::array<ListView*, 8> byKey = {ui.lvNew,  ui.lvAll,     ui.lvFollowup, ui.lvOverdue,
                                            ui.lvPaid, ui.lvPending, ui.lvRejected, ui.lvUnsent};
    // Each view is saved in its own step, so one failure does not lose the others.
    for (int i = 0; i < 8; ++i)
        platform::IgnoreFailure([&] {
            appsettings::SaveSetting(QLatin1String(kViewKeys[i]),
                                     QString::number(byKey[i]->View()));
        });
    platform::IgnoreFailure([] { deleteReportFiles(); });
}
