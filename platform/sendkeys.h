#pragma once

#include <QString>

namespace platform {

// Types keys into the focused widget and returns once they are processed. The syntax is the
// runtime's: "+" Shift, "^" Ctrl, "%" Alt for the next key or a group in "(...)", "~" Enter,
// key names in braces ("{Home}", "{Tab}", "{BS}"), a repeat count ("{Left 3}"), and
// "{(}" "{)}" "{+}" "{{}" and the like to type those characters themselves.
// Raises platform::Error (InvalidProcedureCall) for text it cannot read.
void SendKeys(const QString& keys);

} // namespace platform
