#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// One running instance: a later start brings the running one's window to the front and ends.
namespace modPrevInstance {

// Ends the process when another instance runs, after activating it; else returns, and this
// instance answers later starts from then on.
void CheckPrevInstance();
// Why the check could not be made, for the log; empty when it was.
QString UncheckedReason();
void ActivatePrevInstance();
// Asks the running instance to restore and raise its first window whose title begins with
// the prefix; 0 when none matches.
quintptr ActivateWindowByTitle(const QString& prefix);
// Within this instance: its first top-level window whose title begins with the prefix,
// compared without regard to case.
QWidget* FindWindowByTitle(const QString& prefix);

} // namespace modPrevInstance
