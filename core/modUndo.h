#pragma once

namespace platform {
class TextBox;
}

// The edit control's undo.
namespace modUndo {

// False for a missing control.
bool CanUndo(const platform::TextBox* ctl);
// Raises ObjectRequired for a missing control.
void Undo(platform::TextBox* ctl);

} // namespace modUndo
