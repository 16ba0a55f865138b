#pragma once

#include <functional>

class QWidget;

namespace platform {

// Validate on leave: when the focus is about to move from a watched control to one that causes
// validation (by a click or by Tab), the control's check runs first; when it refuses, the focus
// stays and the click or key is dropped. Qt cannot veto a focus change, so the check runs on
// the event that would move the focus.
namespace Validation {

// The check returns false to keep the focus in the control. The watch ends with the control.
void Watch(QWidget* control, std::function<bool()> check);
// True while a refused control takes the focus back; its FocusIn then is no new arrival.
bool Restoring();
// Every widget causes validation unless switched off (a Cancel button, for example).
void SetCausesValidation(QWidget* widget, bool on);
bool CausesValidation(const QWidget* widget);

} // namespace Validation

} // namespace platform
