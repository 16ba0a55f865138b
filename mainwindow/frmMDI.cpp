#include "frmMDI.h"

#include "core/addresses.h"
#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "helpcommands.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/statusbar.h"
#include "platform/statusline.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

static void initToolbarResources()
{
    Q_INIT_RESOURCE(toolbar);
}

namespace {

using platform::Forms::Find;

QString setting(const QString& key, const QString& defaultValue)
{
    return platform::GetSetting(platform::App::Title(), QStringLiteral("Settings"), key,
                                defaultValue);
}

void saveSetting(const QString& key, const QString& value)
{
    platform::SaveSetting(platform::App::Title(), QStringLiteral("Settings"), key, value);
}

// A truth value as the runtime reads one: "0" false, other numbers true, and the words.
bool truthValue(const QString& text, bool defaultValue)
{
    if (text.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return platform::SettingSwitch(text, defaultValue);
}

// The text of the record form's key box; empty for a record not yet saved, or none loaded.
QString rebateKeyText()
{
    auto* box = platform::Forms::FindAs<RebateKeyBox>(formnames::frmRebate);
    return box ? box->RebateKeyText() : QString();
}

// The record form's buttons, by key, and the separators behind Delete and Paste; Show also
// shows the separator behind Print, which Hide leaves.
bool isRecordButton(const platform::Toolbar& bar, int index)
{
    static const QStringList keys = {QStringLiteral("Save"), QStringLiteral("Delete"),
                                     QStringLiteral("Cut"), QStringLiteral("Copy"),
                                     QStringLiteral("Paste")};
    const platform::ToolbarButton& button = bar.Buttons(index);
    if (button.Style() != platform::tbrSeparator)
        return keys.contains(button.Key());
    const QString before = index > 1 ? bar.Buttons(index - 1).Key() : QString();
    return before == QLatin1String("Delete") || before == QLatin1String("Paste");
}

bool isSeparatorBehindPrint(const platform::Toolbar& bar, int index)
{
    return bar.Buttons(index).Style() == platform::tbrSeparator && index > 1 &&
           bar.Buttons(index - 1).Key() == QLatin1String("Print");
}

struct ButtonDef {
    const char* key;
    const char* toolTip;
    bool visible;
    bool enabled;
};

// The toolbar at start; a null key is a separator.
constexpr ButtonDef StartButtons[] = {
    {"Exit", "Exit Pennivox", true, true},
    {nullptr, nullptr, true, true},
    {"Save", "Save Record", false, true},
    {"Print", "Print record", true, false},
    {nullptr, nullptr, true, true},
    {"Delete", "Delete Record", false, true},
    {nullptr, nullptr, false, true},
    {"Cut", "Cut", false, true},
    {"Copy", "Copy", false, true},
    {"Paste", "Paste", false, true},
    {nullptr, nullptr, false, true},
    {"Calc", "Calculator", true, true},
    {"Dialer", "Telephone Dialer", true, true},
    {nullptr, nullptr, true, true},
    {"Options", "Options", true, true},
    {nullptr, nullptr, true, true},
    {"Web", "VORN Web Page", true, true},
    {nullptr, nullptr, true, true},
    {"Tip", "Tip of the Day", true, true},
    {"Help", "Help", true, true},
    {nullptr, nullptr, true, true},
    {"SVT", "Visit Savorant on the web", true, true},
};

} // namespace

frmMDI::frmMDI()
    : MdiFrame(formnames::frmMDI), tbToolBar(new platform::Toolbar(this)),
      sbStatusBar(new platform::StatusBar(this)), dlgDialog(this)
{
    initToolbarResources();
    SetCaption(QStringLiteral("Pennivox"));
    // The restored size, centred; the frame itself opens maximised.
    resize(platform::TwipsToPixels(9780), platform::TwipsToPixels(7935));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    SetWindowState(platform::vbMaximized);

    loadImages();
    buildToolbar();

    sbStatusBar->AddPanel(platform::sbrDate, 1440);
    sbStatusBar->AddPanel(platform::sbrTime, 1440);
    sbStatusBar->AddPanel(platform::sbrText, 1440, true).SetText(QStringLiteral("Status..."));
    setStatusBar(sbStatusBar);
    sbStatusBar->ShowStatusLine(3);

    buildMenus();

    MDITimer.setEnabled(false);
    MDITimer.setInterval(500);
    connect(&MDITimer, &platform::Timer::timeout, this, &frmMDI::MDITimer_Timer);
}

void frmMDI::loadImages()
{
    const QStringList keys = {"Exit", "Options", "Calc", "Dialer", "Web",    "Tip",
                              "Help", "Log",     "Save", "Print",  "Delete", "Cut",
                              "Copy", "Paste",   "Undo", "Redo",   "SVT"};
    for (const QString& key : keys) {
        const QString colour = QStringLiteral(":/toolbar/colour/%1.svg").arg(key);
        const QString grey = QStringLiteral(":/toolbar/grey/%1.svg").arg(key);
        imlToolbarLGrey.add(key, grey);
        imlToolbarLarge.add(key, colour);
        if (key == QLatin1String("Log"))
            continue;
        imlToolbarSGrey.add(key, grey);
        imlToolbarSmall.add(key, colour);
    }
}

void frmMDI::buildToolbar()
{
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    addToolBar(Qt::TopToolBarArea, tbToolBar);
    for (const ButtonDef& def : StartButtons) {
        platform::ToolbarButton& b =
            def.key ? tbToolBar->AddButton(QString::fromLatin1(def.key),
                                           QString::fromLatin1(def.toolTip))
                    : tbToolBar->AddButton(QString(), QString(), platform::tbrSeparator);
        b.SetVisible(def.visible);
        b.SetEnabled(def.enabled);
    }
    // At design the large lists are attached.
    tbToolBar->SetHotImageList(&imlToolbarLarge);
    tbToolBar->SetImageList(&imlToolbarLGrey);
    connect(tbToolBar, &platform::Toolbar::ButtonClick, this, &frmMDI::tbToolBar_ButtonClick);
    connect(tbToolBar, &platform::Toolbar::MouseUp, this, &frmMDI::tbToolBar_MouseUp);

    mnuTbPopup = new QMenu(QStringLiteral("Toolbar Popup"), this);
    mnuTbPopupLarge = mnuTbPopup->addAction(QStringLiteral("Large Buttons"));
    mnuTbPopupSmall = mnuTbPopup->addAction(QStringLiteral("Small Buttons"));
    mnuTbPopupText = mnuTbPopup->addAction(QStringLiteral("Text"));
    for (QAction* a : {mnuTbPopupLarge, mnuTbPopupSmall, mnuTbPopupText})
        a->setCheckable(true);
    mnuTbPopupLarge->setChecked(true);
    // The items keep their checks themselves, as the commands say.
    connect(mnuTbPopupLarge, &QAction::triggered, this, &frmMDI::mnuTbPopupLarge_Click);
    connect(mnuTbPopupSmall, &QAction::triggered, this, &frmMDI::mnuTbPopupSmall_Click);
    connect(mnuTbPopupText, &QAction::triggered, this, [this] {
        // The item has already turned its own check over; the command turns it itself.
        mnuTbPopupText->setChecked(!mnuTbPopupText->isChecked());
        mnuTbPopupText_Click();
    });
}

void frmMDI::buildMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuFileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(mnuFileExit, &QAction::triggered, this,
            [this] { platform::IgnoreFailure([this] { Unload(); }); });

    QMenu* mnuView = bar->addMenu(QStringLiteral("&View"));
    mnuViewToolbar = mnuView->addAction(QStringLiteral("&Toolbar"));
    mnuViewStatusBar = mnuView->addAction(QStringLiteral("Status &Bar"));
    for (QAction* a : {mnuViewToolbar, mnuViewStatusBar}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    // The toggles turn their own check over; the bar follows it.
    connect(mnuViewToolbar, &QAction::toggled, this,
            [this](bool on) { platform::IgnoreFailure([&] { tbToolBar->setVisible(on); }); });
    connect(mnuViewStatusBar, &QAction::toggled, this,
            [this](bool on) { platform::IgnoreFailure([&] { sbStatusBar->setVisible(on); }); });
    mnuView->addSeparator();
    mnuViewOptions = mnuView->addAction(QStringLiteral("&Options..."));
    connect(mnuViewOptions, &QAction::triggered, this,
            [this] { helpcommands::ShowDialog(formnames::frmOptions, this); });

    QMenu* mnuWindow = bar->addMenu(QStringLiteral("&Window"));
    QAction* tileH = mnuWindow->addAction(QStringLiteral("Tile &Horizontally"));
    QAction* tileV = mnuWindow->addAction(QStringLiteral("Tile &Vertically"));
    QAction* cascade = mnuWindow->addAction(QStringLiteral("&Cascade"));
    connect(tileH, &QAction::triggered, this, [this] { Arrange(platform::vbTileHorizontal); });
    connect(tileV, &QAction::triggered, this, [this] { Arrange(platform::vbTileVertical); });
    connect(cascade, &QAction::triggered, this, [this] { Arrange(platform::vbCascade); });
    SetWindowListMenu(mnuWindow);

    QMenu* mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelpContents = mnuHelp->addAction(QStringLiteral("&Contents..."));
    connect(mnuHelpContents, &QAction::triggered, this,
            [this] { helpcommands::HelpContents(*this, false); });
    mnuHelpSearch = mnuHelp->addAction(QStringLiteral("&Search For Help On..."));
    connect(mnuHelpSearch, &QAction::triggered, this,
            [this] { helpcommands::SearchForHelpOn(*this, false); });
    mnuHelp->addSeparator();
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("&About..."));
    connect(mnuHelpAbout, &QAction::triggered, this,
            [this] { helpcommands::ShowDialog(formnames::frmAbout, this); });
    mnuHelp->addSeparator();
    mnuTipOfTheDay = mnuHelp->addAction(QStringLiteral("Show &Tip of the Day..."));
    connect(mnuTipOfTheDay, &QAction::triggered, this,
            [this] { helpcommands::ShowDialog(formnames::frmTip, this); });
}

void frmMDI::Form_Load()
{
    QDir::setCurrent(modMain::AppPath());
    if (setting(QStringLiteral("MDI Toolbar"), QStringLiteral("Large")) == QLatin1String("Large"))
        mnuTbPopupLarge_Click();
    else
        mnuTbPopupSmall_Click();
    // A stored text that is no truth value reads as the default, captions on.
    const bool text =
        truthValue(setting(QStringLiteral("MDI Toolbar Text"), QStringLiteral("1")), true);
    mnuTbPopupText->setChecked(!text);
    mnuTbPopupText_Click();
}

void frmMDI::HideRebateButtons()
{
    for (int i = tbToolBar->ButtonCount(); i >= 1; --i)
        platform::IgnoreFailure([&] {
            if (isRecordButton(*tbToolBar, i))
                tbToolBar->Buttons(i).SetVisible(false);
        });
}

void frmMDI::ShowRebateButtons()
{
    for (int i = tbToolBar->ButtonCount(); i >= 1; --i)
        platform::IgnoreFailure([&] {
            if (isRecordButton(*tbToolBar, i) || isSeparatorBehindPrint(*tbToolBar, i))
                tbToolBar->Buttons(i).SetVisible(true);
        });
    platform::IgnoreFailure([this] {
        // A new record not yet saved has nothing to print; a saved one keeps Print as it is.
        if (rebateKeyText().isEmpty())
            tbToolBar->Buttons(QStringLiteral("Print")).SetEnabled(false);
    });
}

void frmMDI::tbToolBar_ButtonClick(platform::ToolbarButton* button)
{
    const QString key = button->Key();
    // The record keys act on the record form, and on nothing while none is loaded.
    RecordFormCommands* rebate = platform::Forms::FindAs<RecordFormCommands>(formnames::frmRebate);
    const bool recordKey = key == QLatin1String("Save") || key == QLatin1String("Delete") ||
                           key == QLatin1String("Cut") || key == QLatin1String("Copy") ||
                           key == QLatin1String("Paste");
    if (recordKey && !rebate)
        return;
    platform::IgnoreFailure([&] {
        if (key == QLatin1String("Exit")) {
            Unload();
        } else if (key == QLatin1String("Calc")) {
            if (platform::Form* f = platform::Forms::Get(formnames::frmCalculator))
                f->Show(platform::vbModal);
        } else if (key == QLatin1String("Dialer")) {
            if (platform::Form* f = platform::Forms::Get(formnames::frmAutoDial))
                f->Show(platform::vbModal);
        } else if (key == QLatin1String("Options")) {
            mnuViewOptions->trigger();
        } else if (key == QLatin1String("Web")) {
            platform::StatusLine::Set(QStringLiteral("Opening web browser..."));
            modUtilities::ShellOpen(addresses::ProductWebSite);
        } else if (key == QLatin1String("SVT")) {
            platform::StatusLine::Set(QStringLiteral("Opening web browser..."));
            modUtilities::ShellOpen(modMain::gstrPartnerURL);
        } else if (key == QLatin1String("Tip")) {
            helpcommands::ShowDialog(formnames::frmTip, nullptr);
        } else if (key == QLatin1String("Help")) {
            helpcommands::HelpContents(*this, false);
        } else if (key == QLatin1String("Save")) {
            platform::StatusLine::Set(QStringLiteral("Saving record..."));
            rebate->mnuSaveRecord_Click();
        } else if (key == QLatin1String("Print")) {
            printChoice();
        } else if (key == QLatin1String("Delete")) {
            rebate->FocusDeleteButton();
            rebate->cmdDelete_Click();
        } else if (key == QLatin1String("Cut")) {
            rebate->mnuCut_Click();
        } else if (key == QLatin1String("Copy")) {
            rebate->mnuCopy_Click();
        } else if (key == QLatin1String("Paste")) {
            rebate->mnuPaste_Click();
        }
    });
}

void frmMDI::printChoice()
{
    platform::Form* active = ActiveForm();
    if (platform::Form* rebate = Find(formnames::frmRebate)) {
        if (active != rebate)
            return;
        if (rebateKeyText().isEmpty()) {
            platform::MsgBox(QStringLiteral("The current record has not been saved to the "
                                            "database. Please save the record before trying to "
                                            "print."),
                             platform::vbInformation, QStringLiteral("Unsaved Record"));
            return;
        }
        platform::StatusLine::Set(QStringLiteral("Preparing to print..."));
        if (auto* commands = dynamic_cast<RecordFormCommands*>(rebate))
            commands->mnuPrint_Click();
        return;
    }
    platform::Form* switchboard = Find(formnames::frmSwitchboard);
    if (!switchboard || active != switchboard)
        return;
    platform::StatusLine::Set(QStringLiteral("Preparing to print..."));
    const auto* tabs = dynamic_cast<const SwitchboardTabs*>(switchboard);
    const QString tab = tabs ? tabs->SelectedTabCaption() : QString();
    // Until the switchboard prints, there is nothing to run.
    auto* print = dynamic_cast<SwitchboardPrintCommands*>(switchboard);
    if (!print)
        return;
    if (tab == QLatin1String("New") || tab == QLatin1String("Statistics"))
        print->mnuPrintStats_Click();
    else
        print->mnuPrintSelected_Click();
}

void frmMDI::tbToolBar_MouseUp(int button, int, int, int)
{
    if (button != platform::vbRightButton)
        return;
    platform::IgnoreFailure(
        [this] { mnuTbPopupText->setChecked(!tbToolBar->Buttons(1).Caption().isEmpty()); });
    platform::IgnoreFailure([this] { mnuTbPopup->popup(QCursor::pos()); });
}

void frmMDI::mnuTbPopupLarge_Click()
{
    useButtonSize(true);
}

void frmMDI::mnuTbPopupSmall_Click()
{
    useButtonSize(false);
}

void frmMDI::useButtonSize(bool large)
{
    platform::IgnoreFailure([&] { mnuTbPopupLarge->setChecked(large); });
    platform::IgnoreFailure([&] { mnuTbPopupSmall->setChecked(!large); });
    platform::IgnoreFailure([&] { tbToolBar->SetHotImageList(nullptr); });
    platform::IgnoreFailure([&] { tbToolBar->SetImageList(nullptr); });
    platform::IgnoreFailure(
        [&] { tbToolBar->SetHotImageList(large ? &imlToolbarLarge : &imlToolbarSmall); });
    platform::IgnoreFailure(
        [&] { tbToolBar->SetImageList(large ? &imlToolbarLGrey : &imlToolbarSGrey); });
    for (int i = 1; i <= tbToolBar->ButtonCount(); ++i)
        platform::IgnoreFailure([&] {
            platform::ToolbarButton& b = tbToolBar->Buttons(i);
            if (b.Style() == platform::tbrDefault)
                b.SetImage(b.Key());
        });
}

void frmMDI::mnuTbPopupText_Click()
{
    platform::IgnoreFailure([this] { mnuTbPopupText->setChecked(!mnuTbPopupText->isChecked()); });
    const bool on = mnuTbPopupText->isChecked();
    for (int i = 1; i <= tbToolBar->ButtonCount(); ++i)
        platform::IgnoreFailure([&] {
            platform::ToolbarButton& b = tbToolBar->Buttons(i);
            b.SetCaption(on ? b.Key() : QString());
        });
}

void frmMDI::Form_QueryUnload(int&, int)
{
    if (WindowState() != platform::vbMinimized) {
        saveSetting(QStringLiteral("MainLeft"), QString::number(Left()));
        saveSetting(QStringLiteral("MainTop"), QString::number(Top()));
        saveSetting(QStringLiteral("MainWidth"), QString::number(Width()));
        saveSetting(QStringLiteral("MainHeight"), QString::number(Height()));
    }
    saveSetting(QStringLiteral("MDI Toolbar"),
                mnuTbPopupLarge->isChecked() ? QStringLiteral("Large") : QStringLiteral("Small"));
    saveSetting(QStringLiteral("MDI Toolbar Text"),
                mnuTbPopupText->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmMDI::Form_Unload(int&)
{
    platform::IgnoreFailure([] { helpcommands::QuitHelp(); });
    // Closing the workspace closes its databases, and each database its record sets first.
    platform::IgnoreFailure([] {
        if (modMain::gdbMain)
            modMain::gdbMain->Close();
    });
    platform::IgnoreFailure([] {
        if (modMain::gwsMain)
            modMain::gwsMain->Close();
    });
    modMain::gdbMain.reset();
    modMain::gwsMain.reset();
    platform::End();
}

void frmMDI::MDITimer_Timer()
{
    platform::IgnoreFailure([this] {
        if (!modUtilities::IsFormLoaded(formnames::frmSwitchboard)) {
            Unload();
            platform::DoEvents();
        }
    });
}
