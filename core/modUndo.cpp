/*
 * Forwards undo to a text box; a null one answers no to the query but raises on the action.
 */
#include "core/modUndo.h"

#include "platform/errors.h"
#include "platform/textbox.h"

namespace modUndo {

bool CanUndo(const platform::TextBox* ctl)
{
    return ctl && ctl->CanUndo();
}

void Undo(platform::TextBox* ctl)
{
    if (!ctl)
        platform::Raise(platform::errors::ObjectRequired, QStringLiteral("modUndo"));
    ctl->Undo();
}

} // namespace modUndo
