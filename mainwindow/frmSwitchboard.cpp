// The switchboard's controls, menus and life cycle.
#include "frmSwitchboard.h"

#include "core/cLogErr.h"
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
#include <cmath>

using platform::ListView;
using platform::TwipsToPixels;

namespace {

// Design size of the window, by which it centres itself at its first start.
constexpr int DesignWidth = 7950;
constexpr int DesignHeight = 6330;
constexpr int MinWidth = 8000;
constexpr int MinHeight = 5000;
// Bottom of the page's last figure line.
constexpr int StatsBottom = 3555 + 240;

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), qMax(1, TwipsToPixels(width)),
                   qMax(1, TwipsToPixels(height)));
}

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
    return int(std::nearbyint(v));
}

QString setting(const QString& key, const QString& fallback)
{
    return platform::GetSetting(platform::App::Title(), QStringLiteral("Settings"), key, fallback);
}

void saveSetting(const QString& key, const QString& value)
{
    platform::SaveSetting(platform::App::Title(), QStringLiteral("Settings"), key, value);
}

frmMDI* frame()
{
    return qobject_cast<frmMDI*>(modMain::gfrmMDI.data());
}

const char* const kViewKeys[] = {"New",  "All",     "Followup", "Overdue",
                                 "Paid", "Pending", "Rejected", "Unsent"};

// Deletes the report files left in the temporary directory, pass after pass, until a pass
// finds none or a deletion fails. Links and other users' files are never touched.
void deleteReportFiles()
{
    const QString temp = modUtilities::TempPath();
    if (temp.isEmpty())
        return;
    while (modUtilities::DeleteFile(temp + QStringLiteral("~pv*.rtf"))) {
    }
}

} // namespace

frmSwitchboard::frmSwitchboard() : Form(QStringLiteral("frmSwitchboard"), Kind::MdiChild)
{
    // The pictures are linked in from a static library.
    Q_INIT_RESOURCE(switchboard);
    SetCaption(QStringLiteral("Switchboard"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    setFont(font);
    SetKeyPreview(true);
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    Timer1 = new platform::Timer(this);
    Timer1->setInterval(1);
    connect(Timer1, &platform::Timer::timeout, this, &frmSwitchboard::Timer1_Timer);
    loadImages();
    buildControls();
    buildMenus();
    buildToolbar();
    buildStatisticsPage();
    connectListEvents();
}

frmSwitchboard::~frmSwitchboard() = default;

void frmSwitchboard::buildControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    resize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));

    xToolbar = new platform::Toolbar(client);
    place(xToolbar, 0, 0, DesignWidth, 360);

    txtSVTLink = new QLineEdit(QStringLiteral("Savorant"), xToolbar);
    txtSVTLink->setObjectName(QStringLiteral("txtSVTLink"));
    txtSVTLink->setReadOnly(true);
    txtSVTLink->setFrame(false);
    txtSVTLink->setFixedSize(TwipsToPixels(1950), TwipsToPixels(285));
    QFont linkFont(QStringLiteral("MS Sans Serif"));
    linkFont.setPointSizeF(8.25);
    linkFont.setUnderline(true);
    txtSVTLink->setFont(linkFont);
    txtSVTLink->setCursor(Qt::PointingHandCursor);
    QPalette linkColours = txtSVTLink->palette();
    linkColours.setColor(QPalette::Text, Qt::blue);
    linkColours.setColor(QPalette::Base, linkColours.color(QPalette::Button));
    txtSVTLink->setPalette(linkColours);
    txtSVTLink->installEventFilter(this);

    picSwitchboard = new QLabel(client);
    picSwitchboard->setObjectName(QStringLiteral("picSwitchboard"));
    place(picSwitchboard, 165, 450, 7635, 1140);
    picSwitchboard->setPixmap(
        QIcon(QStringLiteral(":/pictures/banner.svg")).pixmap(picSwitchboard->size()));
    picSwitchboard->setScaledContents(true);
    picSwitchboard->setCursor(Qt::PointingHandCursor);
    picSwitchboard->setToolTip(QStringLiteral(
        "Pennivox is brought to you by Savorant. Click here to visit their web site for "
        "information on freebies, coupons, rebates, refunds, and more..."));
    picSwitchboard->installEventFilter(this);

    tbsSwitch = new platform::TabStrip(client);
    tbsSwitch->setObjectName(QStringLiteral("tbsSwitch"));
    tbsSwitch->Move(165, 1725, 7635, 4395);
    const std::pair<const char*, const char*> tabs[] = {
        {"New", "Create a new rebate record"},
        {"Unsent", "View rebates requests you have not yet mailed"},
        {"Pending", "View rebates which are not yet due payment"},
        {"Overdue", "View rebates for which you have not received payment"},
        {"Paid", "View paid rebates"},
        {"Active Followups", "View rebates for which you have generated a follow up letter"},
        {"Rejected", "View rebates which were rejected"},
        {"All", "View all rebates"},
        {"Statistics", "View statistics"},
    };
    for (const auto& [caption, tip] : tabs)
        tbsSwitch->Add(QLatin1String(caption), QLatin1String(caption))
            ->SetToolTipText(QLatin1String(tip));
    // Narrow tabs, so that all nine fit the window's width as designed.
    tbsSwitch->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 5px; border: 1px solid #a0a0a0; border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px; background: #e4e4e4; }"
        "QTabBar::tab:selected { background: #f6f6f6; }"
        "QTabBar::tab:!selected { margin-top: 2px; }"));
    connect(tbsSwitch, &platform::TabStrip::Click, this, &frmSwitchboard::tbsSwitch_Click);

    const char* const listNames[] = {"lvNew",  "lvUnsent",   "lvPending",  "lvOverdue",
                                     "lvPaid", "lvFollowup", "lvRejected", "lvAll"};
    std::array<ListView*, 8> lists{};
    for (int i = 0; i < 8; ++i) {
        picLVBack[i] = new QWidget(client);
        picLVBack[i]->setObjectName(QStringLiteral("picLVBack"));
        place(picLVBack[i], 270, 2175, 7440, 3870);
        lists[i] = new ListView(picLVBack[i]);
        lists[i]->setObjectName(QLatin1String(listNames[i]));
        lists[i]->Move(0, 0, 7410, i == 7 ? 3840 : 3825);
        lists[i]->SetIcons(&ActiveXImageList);
        lists[i]->SetSmallIcons(&xImageListSmall);
    }
    lvNew = lists[0];
    lvUnsent = lists[1];
    lvPending = lists[2];
    lvOverdue = lists[3];
    lvPaid = lists[4];
    lvFollowup = lists[5];
    lvRejected = lists[6];
    lvAll = lists[7];

    lvNew->ColumnHeaders().Add(QStringLiteral("Item"), 1440);
    lvNew->ColumnHeaders().Add(QStringLiteral("Description"), 2440);
    const char* const dateColumns[] = {"Date Sent",     "Date Sent", "Date Due", "Date Paid",
                                       "Followup Date", "Date Sent", "Date Sent"};
    const std::array<ListView*, 7> status = statusLists();
    for (int i = 0; i < 7; ++i) {
        ListView* list = status[i];
        list->SetMultiSelect(true);
        list->ColumnHeaders().Add(QStringLiteral("Rebate"), 1440);
        list->ColumnHeaders().Add(QStringLiteral("Product Purchased"), 1440);
        list->ColumnHeaders().Add(QLatin1String(dateColumns[i]), 1000);
        list->ColumnHeaders().Add(QStringLiteral("RebateID"), 0);
    }
    // The order of the status lists above is the tab order but for All, which is last.
    static_assert(sizeof(dateColumns) / sizeof(*dateColumns) == 7);

    picLVBack[8] = new QFrame(client);
    picLVBack[8]->setObjectName(QStringLiteral("picLVBack"));
    static_cast<QFrame*>(picLVBack[8])->setFrameShape(QFrame::Box);
    place(picLVBack[8], 285, 2190, 7410, 3810);
    picLVBack[9] = new QWidget(picLVBack[8]);
    picLVBack[9]->setObjectName(QStringLiteral("picLVBack"));
    place(picLVBack[9], 15, 0, 7020, 3855);
    for (QWidget* white : {picLVBack[8], picLVBack[9]}) {
        white->setAutoFillBackground(true);
        QPalette p = white->palette();
        p.setColor(QPalette::Window, Qt::white);
        white->setPalette(p);
    }
    VScroll1 = new QScrollBar(Qt::Vertical, picLVBack[8]);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    place(VScroll1, 7080, 0, 270, 3795);
    VScroll1->hide();
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmSwitchboard::VScroll1_Change);

    sbStatusBar = new QStatusBar(client);
    sbStatusBar->setSizeGripEnabled(false);
    place(sbStatusBar, 0, DesignHeight - 285, DesignWidth, 285);
}

bool frmSwitchboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picSwitchboard && event->type() == QEvent::MouseButtonRelease)
        openPartnerPage();
    else if (watched == txtSVTLink && event->type() == QEvent::MouseButtonPress)
        txtSVTLink_Click();
    return Form::eventFilter(watched, event);
}

void frmSwitchboard::Form_Load()
{
    platform::SetMousePointer(platform::MousePointer::Hourglass);
    platform::StatusLine::Set(QStringLiteral("Loading records..."));

    // Centred on the design size in the frame's client area.
    int centreX = 0;
    int centreY = 0;
    if (modMain::gfrmMDI) {
        centreX = roundEven((modMain::gfrmMDI->ScaleWidth() - DesignWidth) / 2.0);
        centreY = roundEven((modMain::gfrmMDI->ScaleHeight() - DesignHeight) / 2.0);
    }
    Form_Resize();

    // A stored value that is no finite number in its range reads as its default.
    const auto stored = [](const char* key, int fallback, int lowest, int highest) {
        return platform::SettingWhole(setting(QLatin1String(key), QString::number(fallback)),
                                      fallback, lowest, highest);
    };
    constexpr int far = platform::MaxWindowTwips;
    const int left = stored("SwitchboardLeft", centreX, -far, far);
    const int top = stored("SwitchboardTop", centreY, -far, far);
    const int width = stored("SwitchboardWidth", 6500, 0, far);
    const int height = stored("SwitchboardHeight", 6500, 0, far);
    Move(left, top, width, height);
    Form_Resize();
    keepInsideFrame();

    const std::array<ListView*, 8> byKey = {lvNew,  lvAll,     lvFollowup, lvOverdue,
                                            lvPaid, lvPending, lvRejected, lvUnsent};
    for (int i = 0; i < 8; ++i)
        byKey[i]->SetView(stored(kViewKeys[i], 0, 0, 3));

    LoadNewTab();
    InitListViews();
    ShowCurrentPanel();

    platform::IgnoreFailure([this] { UpdateViewMenus(GetCurrentLV()->View()); });
    platform::IgnoreFailure([this] { tbsSwitch_Click(); });
    platform::IgnoreFailure([this] {
        const bool alarm = platform::SettingSwitch(
            platform::GetSetting(platform::App::Title(), QStringLiteral("Options"),
                                 QStringLiteral("chkAlarm"), QStringLiteral("1")),
            true);
        if (lvOverdue->ListItems().Count() > 0 && alarm)
            tbsSwitch->Item(QStringLiteral("Overdue"))->SetSelected(true);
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
    if (Left() < clientWidth && Top() < clientHeight && Left() + Width() > 0 &&
        Top() + Height() > 0)
        return;
    Move(std::clamp(Left(), 0, qMax(0, clientWidth - Width())),
         std::clamp(Top(), 0, qMax(0, clientHeight - Height())));
}

void frmSwitchboard::LoadNewTab()
{
    platform::ListItem* item = nullptr;
    platform::IgnoreFailure([&] {
        item = lvNew->ListItems().Add(QString(), QStringLiteral("Create a New Rebate"),
                                      QStringLiteral("New"), QStringLiteral("New"));
    });
    platform::IgnoreFailure(
        [&] { item->SetSubItems(1, QStringLiteral("Creates a new rebate record.")); });
    platform::IgnoreFailure([this] { modUtilities::SizeListColumns(lvNew); });
    platform::IgnoreFailure([this] { AddAllListItems(); });
}

void frmSwitchboard::InitListViews()
{
    for (ListView* list : statusLists()) {
        platform::IgnoreFailure([list] { list->SetSorted(true); });
        platform::IgnoreFailure([list] { modUtilities::SelectFirstVisibleItem(list); });
    }
}

void frmSwitchboard::Timer1_Timer()
{
    platform::IgnoreFailure([this] { Timer1->setEnabled(false); });
    platform::IgnoreFailure([this] { UpdateViewButtons(GetCurrentLV()->View()); });
    for (ListView* list : allLists())
        ArrangeIcons(list);
}

void frmSwitchboard::Form_Activate()
{
    if (modMain::gbRebateSaved) {
        platform::IgnoreFailure([this] { UpdateIcons(modMain::gstrSavedRebateID); });
        modMain::gbRebateSaved = false;
        modMain::gstrSavedRebateID.clear();
    }
    repaint();
}

void frmSwitchboard::Form_KeyDown(int& keyCode, int shift)
{
    if (keyCode == platform::vbKeyTab && shift == platform::vbCtrlMask) {
        const int index = tbsSwitch->SelectedItem()->Index();
        tbsSwitch->Item(index == tbsSwitch->Count() ? 1 : index + 1)->SetSelected(true);
        // Handled here, so neither the frame nor the tab bar switches once more.
        keyCode = 0;
    } else if (keyCode == platform::vbKeyF7) {
        platform::IgnoreFailure([] {
            if (platform::Form* find = platform::Forms::Get(QStringLiteral("frmFind")))
                find->Show(platform::vbModeless);
        });
    }
}

void frmSwitchboard::Form_Resize()
{
    platform::IgnoreFailure([this] { picSwitchboard->hide(); });
    if (WindowState() != platform::vbMinimized) {
        if (Width() < MinWidth)
            Move(Left(), Top(), MinWidth, Height());
        if (Height() < MinHeight)
            Move(Left(), Top(), Width(), MinHeight);
    }
    const int width = Width();
    const int height = Height();
    QWidget* client = centralWidget();
    platform::IgnoreFailure([&] {
        place(xToolbar, 0, 0, platform::PixelsToTwips(client->width()), twipsHeight(xToolbar));
        place(sbStatusBar, 0, platform::PixelsToTwips(client->height()) - 285,
              platform::PixelsToTwips(client->width()), 285);
    });
    const int stripWidth = width - 2 * tbsSwitch->Left() - 100;
    platform::IgnoreFailure([&] {
        tbsSwitch->Move(tbsSwitch->Left(), tbsSwitch->Top(), stripWidth, tbsSwitch->Height());
    });
    platform::IgnoreFailure([&] {
        place(picSwitchboard, twipsLeft(picSwitchboard), twipsTop(picSwitchboard), stripWidth,
              twipsHeight(picSwitchboard));
    });
    for (int i = 0; i < tbsSwitch->Count(); ++i)
        platform::IgnoreFailure([&] {
            place(picLVBack[i], twipsLeft(picLVBack[i]), twipsTop(picLVBack[i]), stripWidth - 195,
                  twipsHeight(picLVBack[i]));
        });
    for (ListView* list : allLists())
        platform::IgnoreFailure(
            [&] { list->Move(0, 0, twipsWidth(picLVBack[0]), list->Height()); });
    const int stripHeight = height - (twipsTop(picSwitchboard) + twipsHeight(picSwitchboard) +
                                      roundEven(1.5 * twipsHeight(xToolbar)) +
                                      roundEven(0.75 * twipsHeight(sbStatusBar)));
    platform::IgnoreFailure([&] {
        tbsSwitch->Move(tbsSwitch->Left(), tbsSwitch->Top(), tbsSwitch->Width(), stripHeight);
    });
    for (int i = 0; i < tbsSwitch->Count(); ++i)
        platform::IgnoreFailure([&] {
            place(picLVBack[i], twipsLeft(picLVBack[i]), twipsTop(picLVBack[i]),
                  twipsWidth(picLVBack[i]), tbsSwitch->ClientHeight() - 150);
        });
    for (ListView* list : allLists())
        platform::IgnoreFailure(
            [&] { list->Move(0, 0, list->Width(), twipsHeight(picLVBack[0])); });
    platform::IgnoreFailure([this] {
        if (ListView* current = GetCurrentLV())
            modUtilities::SizeListColumns(current);
    });

    QWidget* panel = picLVBack[8];
    QWidget* page = picLVBack[9];
    const int innerWidth = platform::PixelsToTwips(panel->contentsRect().width());
    const int innerHeight = platform::PixelsToTwips(panel->contentsRect().height());
    const int barWidth = twipsWidth(VScroll1);
    platform::IgnoreFailure([&] {
        place(page, twipsLeft(page), twipsTop(page), innerWidth - barWidth, twipsHeight(page));
        place(VScroll1, innerWidth - barWidth, twipsTop(VScroll1), barWidth, innerHeight);
    });
    platform::IgnoreFailure([&] {
        if (StatsBottom > twipsHeight(panel)) {
            VScroll1->show();
            place(VScroll1, innerWidth - barWidth, twipsTop(VScroll1), barWidth, innerHeight);
            const int pageHeight = twipsHeight(page);
            VScroll1->setMaximum(roundEven(pageHeight / 2.0));
            VScroll1->setPageStep(roundEven(pageHeight / 2.0));
            VScroll1->setSingleStep(roundEven(pageHeight / 10.0));
        } else {
            VScroll1->hide();
        }
    });
    platform::IgnoreFailure([this] { picSwitchboard->show(); });
}

void frmSwitchboard::Form_QueryUnload(int& cancel, int unloadMode)
{
    if (unloadMode == platform::vbAppWindows) {
        modMain::gobjLogErr.reset();
        return;
    }
    const int answer = platform::MsgBox(
        QStringLiteral("Do you really want to exit the application?"),
        platform::vbYesNo + platform::vbQuestion, QStringLiteral("Exiting Pennivox"));
    if (answer == platform::vbNo) {
        cancel = 1;
        return;
    }
    modMain::gobjLogErr.reset();
    platform::IgnoreFailure([] {
        if (frmMDI* f = frame())
            f->MDITimer.setEnabled(true);
    });
}

void frmSwitchboard::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    if (WindowState() != platform::vbMinimized) {
        platform::IgnoreFailure([this] {
            saveSetting(QStringLiteral("SwitchboardLeft"), QString::number(Left()));
            saveSetting(QStringLiteral("SwitchboardTop"), QString::number(Top()));
            saveSetting(QStringLiteral("SwitchboardWidth"), QString::number(Width()));
            saveSetting(QStringLiteral("SwitchboardHeight"), QString::number(Height()));
        });
    }
    const std::array<ListView*, 8> byKey = {lvNew,  lvAll,     lvFollowup, lvOverdue,
                                            lvPaid, lvPending, lvRejected, lvUnsent};
    for (int i = 0; i < 8; ++i)
        platform::IgnoreFailure(
            [&] { saveSetting(QLatin1String(kViewKeys[i]), QString::number(byKey[i]->View())); });
    platform::IgnoreFailure([] { deleteReportFiles(); });
}
