/*
 * Runs the program's main frame: its toolbar and menus, the help key, and the closing of the
 * databases at the end. The constructor builds and connects the controls, Form_Load restores the
 * toolbar's look from the settings, and Form_QueryUnload writes that look back. Toolbar clicks
 * meet in one method, which passes record commands to the loaded record form through interfaces.
 * The checks of the popup menu hold the toolbar's state: the size and caption commands set them,
 * and the settings are saved from them. Many steps run in an IgnoreFailure of their own, so that
 * one failing does not stop those after it.
 */
#include "frmMDI.h"

#include "core/addresses.h"
#include "core/appsettings.h"
#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "core/helpcommands.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "platform/app.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/statusbar.h"
#include "platform/statusline.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

// Q_INIT_RESOURCE declares an outside function and so cannot be used inside a namespace; this
// helper must stay at file scope, before the unnamed namespace opens.
static void initToolbarResources()
{
    Q_INIT_RESOURCE(toolbar);
    Q_INIT_RESOURCE(program);
}

namespace {

using platform::Forms::Find;

// A truth value as the runtime reads one: "0" false, other numbers true, and the words.
bool truthValue(const QString& text, bool defaultValue)
{
    // The words are tried before the numeric reading, without regard to case or outer blanks, so "
    // true " counts as True.
    if (text.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Anything but the two words is left to SettingSwitch, together with the default.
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
    // A button is judged by its own key, a separator by the key of the button before it. A button
    // put between Delete and its separator would therefore leave that separator out of the group.
    if (button.Style() != platform::tbrSeparator)
        return keys.contains(button.Key());
    // Buttons are counted from 1, so the first has none before it to ask.
    const QString before = index > 1 ? bar.Buttons(index - 1).Key() : QString();
    return before == QLatin1String("Delete") || before == QLatin1String("Paste");
}

bool isSeparatorBehindPrint(const platform::Toolbar& bar, int index)
{
    return bar.Buttons(index).Style() == platform::tbrSeparator && index > 1 &&
           bar.Buttons(index - 1).Key() == QLatin1String("Print");
}

} // namespace

frmMDI::frmMDI() : MdiFrame(formnames::frmMDI)
{
    // The resources must be registered before the icon below is loaded from its resource path.
    initToolbarResources();
    // Windows without an icon of their own (the switchboard, the aids) show the program's.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/program/pennivox.svg")));
    SetCaption(QStringLiteral("Pennivox"));
    // The restored size, centred; the frame itself opens maximised.
    resize(platform::TwipsToPixels(9780), platform::TwipsToPixels(7935));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The rectangle starts at the origin with the window's size and is then moved so that its
        // centre meets the centre of the usable screen. At 15 twips to the pixel the size is 9780
        // / 15 = 652 by 7935 / 15 = 529.
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    // Maximising comes after the size and place are set, so that these are what the window goes
    // back to when restored.
    SetWindowState(platform::vbMaximized);
    ui.setupUi(*this);
    // The controls must exist before their signals can be connected, so this follows setupUi.
    connectCommands();
    // F1 in any window opens its topic through the frame's common dialog.
    platform::Form::SetHelpHook([](platform::Form&, int context) {
        // The hook holds no pointer to the frame but looks it up at each call; with no frame
        // there, the key does nothing.
        frmMDI* frame = Instance();
        if (!frame)
            return;
        platform::IgnoreFailure([&] {
            // File, topic and command are all set again each time, before ShowHelp uses them, so
            // nothing is left over from an earlier use of the dialog.
            frame->ui.dlgDialog.HelpFile = platform::App::HelpFile();
            frame->ui.dlgDialog.HelpContext = context;
            frame->ui.dlgDialog.HelpCommand = platform::Help::HELP_CONTEXT;
            frame->ui.dlgDialog.ShowHelp();
        });
    });
}

// Gives null when the global frame pointer is empty or holds a window of another class, so callers
// must test the result.
frmMDI* frmMDI::Instance()
{
    return qobject_cast<frmMDI*>(modMain::gfrmMDI.data());
}

QIcon frmMDI::LargeToolbarIcon(const QString& key) const
{
    return ui.imlToolbarLarge.icon(key);
}

void frmMDI::connectCommands()
{
    connect(ui.tbToolBar, &platform::Toolbar::ButtonClick, this, &frmMDI::tbToolBar_ButtonClick);
    connect(ui.tbToolBar, &platform::Toolbar::MouseUp, this, &frmMDI::tbToolBar_MouseUp);
    // The items keep their checks themselves, as the commands say.
    connect(ui.mnuTbPopupLarge, &QAction::triggered, this, &frmMDI::mnuTbPopupLarge_Click);
    connect(ui.mnuTbPopupSmall, &QAction::triggered, this, &frmMDI::mnuTbPopupSmall_Click);
    // Traced with captions on: the click turns the check off, this handler turns it on again, and
    // the command turns it off and clears the captions. Without the step back, the two turns would
    // cancel out.
    connect(ui.mnuTbPopupText, &QAction::triggered, this, [this] {
        // The item has already turned its own check over; the command turns it itself.
        ui.mnuTbPopupText->setChecked(!ui.mnuTbPopupText->isChecked());
        mnuTbPopupText_Click();
    });

    // Every way of closing the frame here goes through Unload, as the toolbar's Exit does.
    connect(ui.mnuFileExit, &QAction::triggered, this,
            [this] { platform::IgnoreFailure([this] { Unload(); }); });
    // The toggles turn their own check over; the bar follows it.
    connect(ui.mnuViewToolbar, &QAction::toggled, this,
            [this](bool on) { platform::IgnoreFailure([&] { ui.tbToolBar->setVisible(on); }); });
    // Connected to toggled rather than triggered, so a check changed by code moves the bar as
    // well.
    connect(ui.mnuViewStatusBar, &QAction::toggled, this,
            [this](bool on) { platform::IgnoreFailure([&] { ui.sbStatusBar->setVisible(on); }); });
    connect(ui.mnuViewOptions, &QAction::triggered, this,
            [this] { helpcommands::ShowDialog(formnames::frmOptions, this); });
    connect(ui.mnuTileHorizontally, &QAction::triggered, this,
            [this] { Arrange(platform::vbTileHorizontal); });
    connect(ui.mnuTileVertically, &QAction::triggered, this,
            [this] { Arrange(platform::vbTileVertical); });
    connect(ui.mnuCascade, &QAction::triggered, this, [this] { Arrange(platform::vbCascade); });
    connect(ui.mnuHelpContents, &QAction::triggered, this,
            [this] { helpcommands::HelpContents(*this); });
    connect(ui.mnuHelpSearch, &QAction::triggered, this,
            [this] { helpcommands::SearchForHelpOn(*this); });
    connect(ui.mnuHelpAbout, &QAction::triggered, this,
            [this] { helpcommands::ShowDialog(formnames::frmAbout, this); });
    connect(ui.mnuTipOfTheDay, &QAction::triggered, this,
            [this] { helpcommands::ShowDialog(formnames::frmTip, this); });

    connect(&ui.MDITimer, &platform::Timer::timeout, this, &frmMDI::MDITimer_Timer);
}

void frmMDI::Form_Load()
{
    // Relative file names are resolved against the program's folder from here on, wherever the
    // program was started.
    QDir::setCurrent(modMain::AppPath());
    // Only the exact text "Large" selects the large buttons; any other stored text gives the small
    // ones. A missing setting counts as "Large".
    if (appsettings::Setting(QStringLiteral("MDI Toolbar"), QStringLiteral("Large")) ==
        QLatin1String("Large"))
        mnuTbPopupLarge_Click();
    else
        mnuTbPopupSmall_Click();
    // A stored text that is no truth value reads as the default, captions on.
    const bool text = truthValue(
        appsettings::Setting(QStringLiteral("MDI Toolbar Text"), QStringLiteral("1")), true);
    // The check is set to the opposite of what is wanted because the command turns it over before
    // acting. With "1" stored, text is true, the check is set to off, and the command turns it on
    // and writes the captions.
    ui.mnuTbPopupText->setChecked(!text);
    mnuTbPopupText_Click();
}

void frmMDI::HideRebateButtons()
{
    // Each button has its own guard, so one that fails does not leave the rest of the group
    // showing.
    for (int i = ui.tbToolBar->ButtonCount(); i >= 1; --i)
        platform::IgnoreFailure([&] {
            if (isRecordButton(*ui.tbToolBar, i))
                ui.tbToolBar->Buttons(i).SetVisible(false);
        });
}

void frmMDI::ShowRebateButtons()
{
    for (int i = ui.tbToolBar->ButtonCount(); i >= 1; --i)
        platform::IgnoreFailure([&] {
            // The separator behind Print is added only here. Hiding leaves it alone, so this
            // merely makes sure it shows.
            if (isRecordButton(*ui.tbToolBar, i) || isSeparatorBehindPrint(*ui.tbToolBar, i))
                ui.tbToolBar->Buttons(i).SetVisible(true);
        });
    platform::IgnoreFailure([this] {
        // A new record not yet saved has nothing to print; a saved one keeps Print as it is.
        if (rebateKeyText().isEmpty())
            ui.tbToolBar->Buttons(QStringLiteral("Print")).SetEnabled(false);
    });
}

// This and SetRecordButtonEnabled have no guard of their own: a failure goes to the caller, who
// decides whether to ignore it.
bool frmMDI::RecordButtonEnabled(const QString& key) const
{
    return ui.tbToolBar->Buttons(key).Enabled();
}

void frmMDI::SetRecordButtonEnabled(const QString& key, bool enabled)
{
    ui.tbToolBar->Buttons(key).SetEnabled(enabled);
}

void frmMDI::SetToolbarVisible(bool visible)
{
    ui.tbToolBar->setVisible(visible);
}

void frmMDI::tbToolBar_ButtonClick(platform::ToolbarButton* button)
{
    const QString key = button->Key();
    // The record keys act on the record form, and on nothing while none is loaded.
    auto* save = platform::Forms::FindAs<RecordFormSave>(formnames::frmRebate);
    // Save has an interface apart from the other record commands, so the two are looked up and
    // tested separately. Both lookups are made at each click, since the record form may have been
    // closed since the last one.
    auto* rebate = platform::Forms::FindAs<RecordFormCommands>(formnames::frmRebate);
    // This test is what allows save and rebate to be used below without another check. A new
    // record key must be added here as well as to the chain. Print is absent because printChoice
    // also serves the switchboard.
    if ((key == QLatin1String("Save") && !save) ||
        ((key == QLatin1String("Delete") || key == QLatin1String("Cut") ||
          key == QLatin1String("Copy") || key == QLatin1String("Paste")) &&
         !rebate))
        return;
    // One guard covers the whole chain: a command that fails is given up quietly, and the frame
    // goes on.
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
            // Triggering the menu item keeps one path to the dialog for both the menu and the
            // toolbar.
            ui.mnuViewOptions->trigger();
        } else if (key == QLatin1String("Web")) {
            platform::StatusLine::Set(QStringLiteral("Opening web browser..."));
            modUtilities::ShellOpen(addresses::ProductWebSite);
        } else if (key == QLatin1String("SVT")) {
            platform::StatusLine::Set(QStringLiteral("Opening web browser..."));
            modUtilities::ShellOpen(modMain::gstrPartnerURL);
        } else if (key == QLatin1String("Tip")) {
            helpcommands::ShowDialog(formnames::frmTip, nullptr);
        } else if (key == QLatin1String("Help")) {
            helpcommands::HelpContents(*this);
        } else if (key == QLatin1String("Save")) {
            platform::StatusLine::Set(QStringLiteral("Saving record..."));
            save->mnuSaveRecord_Click();
        } else if (key == QLatin1String("Print")) {
            printChoice();
        } else if (key == QLatin1String("Delete")) {
            // The deletion goes ahead only when FocusDeleteButton returns true; otherwise the
            // click ends here.
            if (rebate->FocusDeleteButton())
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

// Chooses what to print from the form in front. A loaded record form takes precedence: while it
// exists, the switchboard's printing is not reached, even with the switchboard active.
void frmMDI::printChoice()
{
    platform::Form* active = ActiveForm();
    if (platform::Form* rebate = Find(formnames::frmRebate)) {
        if (active != rebate)
            return;
        // An empty key means the record has not been saved yet, so the user is told to save first
        // and nothing is printed.
        if (rebateKeyText().isEmpty()) {
            platform::MsgBox(QStringLiteral("The current record has not been saved to the "
                                            "database. Please save the record before trying to "
                                            "print."),
                             platform::vbInformation, QStringLiteral("Unsaved Record"));
            return;
        }
        platform::StatusLine::Set(QStringLiteral("Preparing to print..."));
        // The form is found as a plain Form, so the cast asks whether it also offers the record
        // commands; it gives null if not, and nothing is printed.
        if (auto* commands = dynamic_cast<RecordFormCommands*>(rebate))
            commands->mnuPrint_Click();
        return;
    }
    platform::Form* switchboard = Find(formnames::frmSwitchboard);
    if (!switchboard || active != switchboard)
        return;
    platform::StatusLine::Set(QStringLiteral("Preparing to print..."));
    const auto* tabs = platform::Forms::FindAs<SwitchboardTabs>(formnames::frmSwitchboard);
    // Without the tabs interface the caption is empty, which matches neither name below and leads
    // to printing the selection.
    const QString tab = tabs ? tabs->SelectedTabCaption() : QString();
    auto* print = platform::Forms::FindAs<SwitchboardPrintCommands>(formnames::frmSwitchboard);
    if (!print)
        return;
    // The New and Statistics tabs print the statistics; every other tab prints its selection.
    if (tab == QLatin1String("New") || tab == QLatin1String("Statistics"))
        print->mnuPrintStats_Click();
    else
        print->mnuPrintSelected_Click();
}

void frmMDI::tbToolBar_MouseUp(int button, int, int, int)
{
    if (button != platform::vbRightButton)
        return;
    // The check is taken from the first button's caption just before the menu opens. One button is
    // enough, because the caption command goes through all of them. An empty caption means the
    // text is off.
    platform::IgnoreFailure(
        [this] { ui.mnuTbPopupText->setChecked(!ui.tbToolBar->Buttons(1).Caption().isEmpty()); });
    // popup returns at once and does not wait for a choice; the chosen item arrives later through
    // its triggered signal.
    platform::IgnoreFailure([this] { ui.mnuTbPopup->popup(QCursor::pos()); });
}

void frmMDI::mnuTbPopupLarge_Click()
{
    useButtonSize(true);
}

void frmMDI::mnuTbPopupSmall_Click()
{
    useButtonSize(false);
}

// Sets both checks itself, so exactly one size is marked whichever item was clicked, even if the
// clicked one had just turned its own check off. Form_QueryUnload later reads the size from the
// Large item's check.
void frmMDI::useButtonSize(bool large)
{
    platform::IgnoreFailure([&] { ui.mnuTbPopupLarge->setChecked(large); });
    platform::IgnoreFailure([&] { ui.mnuTbPopupSmall->setChecked(!large); });
    // Both old lists are taken off before new ones are put on, so the bar never holds a hot list
    // of one size with a normal list of the other.
    platform::IgnoreFailure([&] { ui.tbToolBar->SetHotImageList(nullptr); });
    platform::IgnoreFailure([&] { ui.tbToolBar->SetImageList(nullptr); });
    platform::IgnoreFailure(
        [&] { ui.tbToolBar->SetHotImageList(large ? &ui.imlToolbarLarge : &ui.imlToolbarSmall); });
    platform::IgnoreFailure(
        [&] { ui.tbToolBar->SetImageList(large ? &ui.imlToolbarLGrey : &ui.imlToolbarSGrey); });
    for (int i = 1; i <= ui.tbToolBar->ButtonCount(); ++i)
        platform::IgnoreFailure([&] {
            platform::ToolbarButton& b = ui.tbToolBar->Buttons(i);
            // Pictures are found by the button's key and assigned again after the lists change, so
            // each such button needs a picture of that name in the lists of both sizes. Buttons of
            // other styles, such as separators, are passed over.
            if (b.Style() == platform::tbrDefault)
                b.SetImage(b.Key());
        });
}

// Turns the check over first and then makes the captions follow it. Callers must therefore hand it
// the opposite of the state they want, as Form_Load and the menu connection do.
void frmMDI::mnuTbPopupText_Click()
{
    platform::IgnoreFailure(
        [this] { ui.mnuTbPopupText->setChecked(!ui.mnuTbPopupText->isChecked()); });
    // The check is read back rather than worked out, so the captions agree with the menu even if
    // turning it failed.
    const bool on = ui.mnuTbPopupText->isChecked();
    for (int i = 1; i <= ui.tbToolBar->ButtonCount(); ++i)
        platform::IgnoreFailure([&] {
            platform::ToolbarButton& b = ui.tbToolBar->Buttons(i);
            // The key doubles as the caption, so renaming a key changes the visible text, the
            // picture looked up and the command chosen on a click.
            b.SetCaption(on ? b.Key() : QString());
        });
}

// Neither argument is touched, so this handler does not itself ask for the closing to be
// cancelled.
void frmMDI::Form_QueryUnload(int&, int)
{
    // A minimised window has no useful place or size, so the values stored before are kept. The
    // toolbar settings below are saved in either case.
    if (WindowState() != platform::vbMinimized) {
        appsettings::SaveSetting(QStringLiteral("MainLeft"), QString::number(Left()));
        appsettings::SaveSetting(QStringLiteral("MainTop"), QString::number(Top()));
        appsettings::SaveSetting(QStringLiteral("MainWidth"), QString::number(Width()));
        appsettings::SaveSetting(QStringLiteral("MainHeight"), QString::number(Height()));
    }
    // These texts must stay as Form_Load compares them: "Large" is matched exactly, and the "1" or
    // "0" below is read back by truthValue.
    appsettings::SaveSetting(QStringLiteral("MDI Toolbar"), ui.mnuTbPopupLarge->isChecked()
                                                                ? QStringLiteral("Large")
                                                                : QStringLiteral("Small"));
    appsettings::SaveSetting(QStringLiteral("MDI Toolbar Text"), ui.mnuTbPopupText->isChecked()
                                                                     ? QStringLiteral("1")
                                                                     : QStringLiteral("0"));
}

void frmMDI::Form_Unload(int&)
{
    // Each closing step is guarded apart, so a failure in help or in one database object still
    // lets the others close.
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
    // The handles are let go only after both were asked to close, the database ahead of the
    // workspace it belongs to. End comes last, when nothing is left to release.
    modMain::gdbMain.reset();
    modMain::gwsMain.reset();
    platform::End();
}

void frmMDI::MDITimer_Timer()
{
    platform::IgnoreFailure([this] {
        // The frame does not stay open without the switchboard: a tick that finds it no longer
        // loaded unloads the frame, which leads to Form_Unload and the end of the program.
        if (!modUtilities::IsFormLoaded(formnames::frmSwitchboard)) {
            Unload();
            platform::DoEvents();
        }
    });
}
