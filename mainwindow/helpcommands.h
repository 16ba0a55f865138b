#pragma once

#include <QString>

class QWidget;

namespace platform {
class Form;
}

// The help, web and dialog commands that the frame and the switchboard share. With
// withStatus (the switchboard's items) they also show the hourglass and report in the
// status line; the frame's items do not.
namespace helpcommands {

// Help > Contents: the help topics window, or a box when the program has no help file.
void HelpContents(platform::Form& from, bool withStatus);
// Help > Search For Help On: the keyword search with nothing typed; a failure is logged.
void SearchForHelpOn(platform::Form& from, bool withStatus);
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
