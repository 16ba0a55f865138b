#pragma once

#include <functional>

class QWidget;

namespace platform {

// Validate on leave: when the focus is about to move from a watched control to one that causes
// validation in the same window (by a click, by Tab or by an access key), the control's check
// runs first; when it refuses, the focus stays and the click or key is dropped. Qt cannot veto
// a focus change, so the check runs on the event that would move the focus. Child windows of
// the frame are windows of their own here: moving to another one checks nothing.
namespace Validation {

// The check returns false to keep the focus in the control. The watch ends with the control.
void Watch(QWidget* control, std::function<bool()> check);
// True while a refused control takes the focus back; its FocusIn then is no new arrival.
bool Restoring();
// Every widget causes validation unless switched off (a Cancel button, for example).
void SetCausesValidation(QWidget* widget, bool on);
bool CausesValidation(const QWidget* widget);

// For a command that moves no focus (a menu item, a shortcut, a toolbar button): runs the
// check of the watched control that has the focus inside `scope`, as if it were being left;
// true when it passes or no watched control there has the focus.
bool CheckFocusIn(const QWidget* scope);

// While one lives, the focus moves without checks: for a caller that has run them itself.
class Unchecked {
public:
    Unchecked();
    ~Unchecked();
    Unchecked(const Unchecked&) = delete;
    Unchecked& operator=(const Unchecked&) = delete;
};

} // namespace Validation

} // namespace platform
