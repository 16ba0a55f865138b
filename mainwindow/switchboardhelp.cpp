// The switchboard's help, web and dialog commands.
#include "frmSwitchboard.h"

#include "core/addresses.h"
#include "core/cLogErr.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "frmMDI.h"
#include "platform/app.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/statusbar.h"
#include "platform/statusline.h"
#include "platform/toolbar.h"

#include <QAction>
#include <QStatusBar>

namespace {

template <class F> void skipFailure(F&& step)
{
    try {
        step();
    } catch (...) {
    }
}

void progress(platform::MousePointer pointer, const QString& text)
{
    platform::SetMousePointer(pointer);
    platform::StatusLine::Set(text);
}

// True when there is a help file to show; else says so in a box titled with the caption.
bool haveHelp(const QString& caption)
{
    if (!platform::App::HelpFile().isEmpty())
        return true;
    progress(platform::MousePointer::Default, QStringLiteral("No associated help..."));
    platform::MsgBox(QStringLiteral("Unable to display Help Contents. There is no Help associated "
                                    "with this project."),
                     platform::vbInformation, caption);
    return false;
}

void showDialog(const char* name)
{
    skipFailure([name] {
        if (platform::Form* form = platform::Forms::Get(QLatin1String(name)))
            form->Show(platform::vbModal);
    });
}

frmMDI* frame()
{
    return qobject_cast<frmMDI*>(modMain::gfrmMDI.data());
}

} // namespace

void frmSwitchboard::connectHelpCommands()
{
    connect(mnuExit, &QAction::triggered, this, [] {
        skipFailure([] {
            if (modMain::gfrmMDI)
                modMain::gfrmMDI->Unload();
        });
    });
    connect(mnuSavorantWeb, &QAction::triggered, this, &frmSwitchboard::openPartnerPage);
    connect(mnuSavorantOnTheWeb, &QAction::triggered, this, &frmSwitchboard::openPartnerPage);
    connect(mnuStatusBar, &QAction::triggered, this, &frmSwitchboard::toggleFrameStatusBar);
    connect(mnuToolbar, &QAction::triggered, this, &frmSwitchboard::toggleFrameToolbar);
    connect(mnuOptions, &QAction::triggered, this, [] { showDialog("frmOptions"); });
    connect(mnuAbout, &QAction::triggered, this, [] { showDialog("frmAbout"); });
    connect(mnuTipOfTheDay, &QAction::triggered, this, [] { showDialog("frmTip"); });
    connect(mnuSubmitSuggestion, &QAction::triggered, this, &frmSwitchboard::SubmitSuggestion);
    connect(mnuContents, &QAction::triggered, this, &frmSwitchboard::showHelpContents);
    connect(mnuSearchForHelpOn, &QAction::triggered, this, &frmSwitchboard::searchForHelp);
    connect(mnuIntroducing, &QAction::triggered, this, &frmSwitchboard::showIntroduction);
}

void frmSwitchboard::showHelpContents()
{
    progress(platform::MousePointer::Hourglass, QStringLiteral("Loading help file..."));
    if (haveHelp(Caption()))
        skipFailure([] {
            platform::CommonDialog dialog(modMain::gfrmMDI);
            dialog.HelpFile = platform::App::HelpFile();
            dialog.HelpCommand = platform::Help::HELP_FINDER;
            dialog.ShowHelp();
        });
    progress(platform::MousePointer::Default, QStringLiteral("Ready..."));
}

void frmSwitchboard::searchForHelp()
{
    progress(platform::MousePointer::Hourglass, QStringLiteral("Loading help file..."));
    if (haveHelp(Caption())) {
        try {
            platform::Help::WinHelp(this, platform::App::HelpFile(),
                                    platform::Help::HELP_PARTIALKEY, 0, QString());
        } catch (const std::exception& failure) {
            progress(platform::MousePointer::Default, QStringLiteral("Error loading help..."));
            LogError(failure, name(), QStringLiteral("mnuSearchForHelpOn_Click"));
        }
    }
    progress(platform::MousePointer::Default, QStringLiteral("Ready..."));
}

void frmSwitchboard::showIntroduction()
{
    skipFailure([] { progress(platform::MousePointer::Hourglass, QStringLiteral("Loading help file...")); });
    if (haveHelp(QStringLiteral("Switchboard")))
        skipFailure([] {
            platform::CommonDialog dialog(modMain::gfrmMDI);
            dialog.HelpFile = platform::App::HelpFile();
            dialog.HelpCommand = platform::Help::HELP_CONTEXT;
            dialog.HelpContext = 1000;
            dialog.ShowHelp();
        });
    skipFailure([] { progress(platform::MousePointer::Default, QStringLiteral("Ready...")); });
}

void frmSwitchboard::openPartnerPage()
{
    skipFailure([] { modUtilities::ShellOpen(modMain::gstrPartnerURL); });
}

void frmSwitchboard::SubmitSuggestion()
{
    skipFailure([] {
        platform::SetMousePointer(platform::MousePointer::Hourglass);
        modUtilities::ShellOpen(QStringLiteral("mailto:") + addresses::SuggestionEmail);
        platform::SetMousePointer(platform::MousePointer::Default);
    });
}

void frmSwitchboard::toggleFrameToolbar()
{
    skipFailure([this] {
        if (frmMDI* f = frame())
            f->tbToolBar->setVisible(mnuToolbar->isChecked());
    });
}

void frmSwitchboard::toggleFrameStatusBar()
{
    skipFailure([this] {
        if (frmMDI* f = frame())
            f->sbStatusBar->setVisible(mnuStatusBar->isChecked());
    });
}
