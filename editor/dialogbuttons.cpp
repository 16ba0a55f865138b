/*
 * Turns Enter and Esc into clicks on a window's buttons, since windows that are no Qt dialogs get
 * no such handling from Qt.
 */
#include "editor/dialogbuttons.h"

#include "platform/keys.h"

#include <QApplication>
#include <QPushButton>

namespace dialogbuttons {

void PressForKey(int& keyCode, QPushButton* defaultButton, QPushButton* cancelButton)
{
    QPushButton* button = nullptr;
    if (keyCode == platform::vbKeyReturn) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        button = focused ? focused : defaultButton;
    } else if (keyCode == platform::vbKeyEscape) {
        button = cancelButton;
    } else {
        return;
    }
    // The key is dropped even when there is no button or it is disabled, so Enter or Esc never
    // travels on to the focused control.
    keyCode = 0;
    if (button && button->isEnabled())
        button->click();
}

} // namespace dialogbuttons
