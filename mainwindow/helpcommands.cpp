/*
 * Carries out the help, web and dialog commands for whichever form calls them. The commands that
 * open help first look at the application's help file name: when it is empty a message box says
 * so, otherwise the help opens through a common dialog or WinHelp. The calling form owns those
 * windows and supplies the box's title. Where status is wanted, loading() and ready() bracket the
 * work with the hourglass and the status line.
 */
#include "helpcommands.h"

#include "core/addresses.h"
#include "core/cLogErr.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "frmMDI.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/statusline.h"

namespace helpcommands {

namespace {

using platform::MousePointer;
using platform::SetMousePointer;
using platform::StatusLine::Set;

// The help topics of the frame's common dialog; another owner when there is no frame.
void showHelp(platform::Form& from, int command, int context)
{
    platform::CommonDialog own(&from);
    // With a frame, its own dialog is used and keeps the values set here after the call. The local
    // one stands in only when there is no frame.
    platform::CommonDialog& dialog = frmMDI::Instance() ? frmMDI::Instance()->ui.dlgDialog : own;
    dialog.HelpFile = platform::App::HelpFile();
    dialog.HelpCommand = command;
    dialog.HelpContext = context;
    dialog.ShowHelp();
}

void noHelpBox(platform::Form& from, bool withStatus)
{
    // Pointer and status text are reset before the box opens, so no hourglass stays up while it
    // waits for an answer.
    if (withStatus) {
        SetMousePointer(MousePointer::Default);
        Set(QStringLiteral("No associated help..."));
    }
    platform::MsgBox(QStringLiteral("Unable to display Help Contents. There is no Help "
                                    "associated with this project."),
                     platform::vbInformation, from.Caption());
}

// Runs last in the help commands, so after the box is closed it replaces "No associated help..."
// with "Ready...".
void ready(bool withStatus)
{
    if (withStatus) {
        SetMousePointer(MousePointer::Default);
        Set(QStringLiteral("Ready..."));
    }
}

void loading(bool withStatus)
{
    if (withStatus) {
        SetMousePointer(MousePointer::Hourglass);
        Set(QStringLiteral("Loading help file..."));
    }
}

} // namespace

void HelpContents(platform::Form& from, bool withStatus)
{
    loading(withStatus);
    if (platform::App::HelpFile().isEmpty()) {
        noHelpBox(from, withStatus);
    } else {
        // A failure to open help is swallowed, so ready() below still runs and takes the hourglass
        // away.
        try {
            showHelp(from, platform::Help::HELP_FINDER, 0);
        } catch (const std::exception&) {
        }
    }
    ready(withStatus);
}

void SearchForHelpOn(platform::Form& from, bool withStatus)
{
    loading(withStatus);
    if (platform::App::HelpFile().isEmpty()) {
        noHelpBox(from, withStatus);
    } else {
        try {
            platform::Help::WinHelp(&from, platform::App::HelpFile(),
                                    platform::Help::HELP_PARTIALKEY, 0, QString());
        } catch (const std::exception& e) {
            if (withStatus) {
                SetMousePointer(MousePointer::Default);
                Set(QStringLiteral("Error loading help..."));
            }
            // Unlike the other help commands, this one logs its failure, under the calling form's
            // name.
            LogError(e, from.name(), QStringLiteral("mnuSearchForHelpOn_Click"));
        }
    }
    ready(withStatus);
}

void Introduction(platform::Form& from)
{
    try {
        loading(true);
        if (platform::App::HelpFile().isEmpty())
            noHelpBox(from, true);
        else
            showHelp(from, platform::Help::HELP_CONTEXT, 1000);
    } catch (const std::exception&) {
    }
    ready(true);
}

void QuitHelp()
{
    // Without a help file these commands can't have opened help, so there is nothing to close.
    if (platform::App::HelpFile().isEmpty())
        return;
    try {
        platform::Help::WinHelp(frmMDI::Instance(), platform::App::HelpFile(),
                                platform::Help::HELP_QUIT, 0);
    } catch (const std::exception&) {
    }
}

void ShowDialog(const QString& name, QWidget* owner)
{
    try {
        // An unknown name yields null and shows nothing. The form is shown modally, over the given
        // owner.
        if (platform::Form* f = platform::Forms::Get(name))
            f->Show(platform::vbModal, owner);
    } catch (const std::exception&) {
    }
}

void PartnerPage()
{
    modUtilities::ShellOpen(modMain::gstrPartnerURL);
}

void SubmitSuggestion()
{
    SetMousePointer(MousePointer::Hourglass);
    // The mailto: scheme makes the shell start the mail program with the address filled in.
    modUtilities::ShellOpen(QStringLiteral("mailto:") + addresses::SuggestionEmail);
    SetMousePointer(MousePointer::Default);
}

} // namespace helpcommands
