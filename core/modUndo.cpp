#include "core/modUndo.h"

#include "platform/error.h"
#include "platform/textbox.h"

namespace modUndo {

bool CanUndo(const platform::TextBox* ctl)
{
    return ctl && ctl->CanUndo();
}

void Undo(platform::TextBox* ctl)
{
    if (!ctl)
        throw platform::Error(platform::errors::ObjectRequired, QStringLiteral("Object required"),
                              QStringLiteral("modUndo"));
    ctl->Undo();
}

} // namespace modUndo
