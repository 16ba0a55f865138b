#pragma once

class QPushButton;

// The default and cancel buttons of the aids, whose windows are no Qt dialogs: Enter presses the
// button that has the focus, else the default button; Esc presses the cancel button.
namespace dialogbuttons {

// For a form's key preview (KeyDown): presses the button for Enter or Esc and drops the key
// (its code becomes 0); other keys pass. Either button may be null.
void PressForKey(int& keyCode, QPushButton* defaultButton, QPushButton* cancelButton);

} // namespace dialogbuttons
