// The record form's clipboard commands and undo.
#include "core/modUndo.h"
#include "editor/frmRebate.h"
#include "platform/runtime.h"
#include "platform/textbox.h"

#include <QApplication>
#include <algorithm>

void frmRebate::mnuUndo_Click()
{
    platform::IgnoreFailure([this] {
        platform::TextBox* box = platform::TextBox::fromWidget(QApplication::focusWidget());
        if (!box || std::find(ui.txtFields.begin(), ui.txtFields.end(), box) == ui.txtFields.end())
            return;
        if (modUndo::CanUndo(box))
            modUndo::Undo(box);
        if (box->SelLength() > 0)
            SetCutCopyButtons();
    });
}
