/*
 * Carries out the help commands and a few small window and link commands. The help commands share
 * a pattern: show the loading state, check that a help file is set, call WinHelp or the common
 * dialog, then return to the ready state. A Reporting value passed by the caller decides whether
 * and where the progress shows. Most failures are swallowed; a few are logged.
 */
#include "helpcommands.h"

#include "addresses.h"
#include "cLogErr.h"
#include "modMain.h"
#include "modUtilities.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/form.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/statusline.h"

namespace helpcommands {

namespace {

using platform::MousePointer;
using platform::SetMousePointer;

void report(const Reporting& how, MousePointer pointer, const QString& text)
{
    // Without a status function the pointer is left alone too, so such a caller sees no progress
    // at all.
    if (!how.status)
        return;
    SetMousePointer(pointer);
    how.status(text);
}

// The help topics through the frame's common dialog; the window itself owns it when there is no
// frame.
void showHelp(platform::Form& from, int command, int context)
{
    platform::CommonDialog dialog(modMain::gfrmMDI ? modMain::gfrmMDI.data() : &from);
    dialog.HelpFile = platform::App::HelpFile();
    dialog.HelpCommand = command;
    dialog.HelpContext = context;
    dialog.ShowHelp();
}

// Reports before the box opens, so the text and the normal pointer are in place while the user
// reads it; the caller's ready then replaces the text.
void noHelpBox(platform::Form& from, const Reporting& how, const QString& text)
{
    report(how, MousePointer::Default, text);
    platform::MsgBox(QStringLiteral("Unable to display Help Contents. There is no Help "
                                    "associated with this project."),
                     platform::vbInformation, from.Caption());
}

void loading(const Reporting& how)
{
    report(how, MousePointer::Hourglass, QStringLiteral("Loading help file..."));
}

// Undoes the hourglass set by loading, so every path that calls loading has to end here.
void ready(const Reporting& how)
{
    report(how, MousePointer::Default, QStringLiteral("Ready..."));
}

} // namespace

Reporting StatusLineReporting()
{
    return {platform::StatusLine::Set};
}

void HelpContents(platform::Form& from, const Reporting& how)
{
    loading(how);
    if (platform::App::HelpFile().isEmpty()) {
        noHelpBox(from, how, QStringLiteral("No associated help..."));
    } else if (how.ownContents) {
        try {
            platform::Help::WinHelp(&from, platform::App::HelpFile(),
                                    platform::Help::HELP_CONTENTS);
        } catch (const std::exception& e) {
            // Set directly, not through report, so the pointer is reset even when there is no
            // status function.
            SetMousePointer(MousePointer::Default);
            LogError(e, from.name(), QStringLiteral("mnuContents_Click"));
        }
    } else {
        try {
            showHelp(from, platform::Help::HELP_FINDER, 0);
        } catch (const std::exception&) {
        }
    }
    ready(how);
}

void SearchForHelpOn(platform::Form& from, const Reporting& how)
{
    loading(how);
    if (platform::App::HelpFile().isEmpty()) {
        // Unlike HelpContents, the text for a missing help file comes from the caller, as does the
        // one for a failed search.
        noHelpBox(from, how, how.searchWithoutHelp);
    } else {
        try {
            platform::Help::WinHelp(&from, platform::App::HelpFile(),
                                    platform::Help::HELP_PARTIALKEY, 0, QString());
        } catch (const std::exception& e) {
            report(how, MousePointer::Default, how.searchFailed);
            LogError(e, from.name(), QStringLiteral("mnuSearchForHelpOn_Click"));
        }
    }
    ready(how);
}

// Takes no Reporting: progress goes to the status line, and any failure passes silently before the
// ready state returns.
void Introduction(platform::Form& from)
{
    const Reporting how = StatusLineReporting();
    try {
        loading(how);
        if (platform::App::HelpFile().isEmpty())
            noHelpBox(from, how, QStringLiteral("No associated help..."));
        else
            showHelp(from, platform::Help::HELP_CONTEXT, 1000);
    } catch (const std::exception&) {
    }
    ready(how);
}

// Tells WinHelp that the frame needs help no longer. With no help file set there is nothing to
// end, and a failure is ignored.
void QuitHelp()
{
    if (platform::App::HelpFile().isEmpty())
        return;
    try {
        platform::Help::WinHelp(modMain::gfrmMDI, platform::App::HelpFile(),
                                platform::Help::HELP_QUIT, 0);
    } catch (const std::exception&) {
    }
}

// Shows the named window modally over owner, so the call returns once it is closed. A name that
// yields no window does nothing.
void ShowDialog(const QString& name, QWidget* owner)
{
    try {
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
    modUtilities::ShellOpen(QStringLiteral("mailto:") + addresses::SuggestionEmail);
    SetMousePointer(MousePointer::Default);
}

} // namespace helpcommands
