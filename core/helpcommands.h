#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {
class Form;
}

// The help, web and dialog commands that the windows' menus share.
namespace helpcommands {

// How a window's help items report. The frame's report nothing; the switchboard's show the
// hourglass and write the frame's status line; the record form's write its own status label,
// open the contents themselves and log a failure of either.
struct Reporting {
    // Where the status texts go; none: no status texts and no hourglass.
    std::function<void(const QString&)> status;
    // The status text of a search that finds no help file, and of one that failed.
    QString searchWithoutHelp = QStringLiteral("No associated help...");
    QString searchFailed = QStringLiteral("Error loading help...");
    // Contents through the window itself (a failure logged), not the frame's common dialog.
    bool ownContents = false;
};

// The switchboard's: the frame's status line.
Reporting StatusLineReporting();

// Help > Contents: the help topics, or a box when the program has no help file.
void HelpContents(platform::Form& from, const Reporting& how = {});
// Help > Search For Help On: the keyword search with nothing typed; a failure is logged.
void SearchForHelpOn(platform::Form& from, const Reporting& how = {});
// Help > Introducing Pennivox (the switchboard's): the introduction topic.
void Introduction(platform::Form& from);
// Tells the help viewer that the program needs it no more.
void QuitHelp();

// Shows a window of the forms registry modally; nothing happens while it does not exist,
// and failures are skipped.
void ShowDialog(const QString& name, QWidget* owner);
// The partner's subscription page and the suggestion mail, through the shell.
void PartnerPage();
void SubmitSuggestion();

} // namespace helpcommands
