// Cut, copy and paste on the box that has the focus, through the desktop's clipboard as text,
// and undo of the box's last edit.
#include "core/modUndo.h"
#include "editor/frmRebate.h"
#include "platform/runtime.h"
#include "platform/sendkeys.h"
#include "platform/textbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>

void frmRebate::connectClipboard()
{
    connect(ui.mnuCut, &QAction::triggered, this, &frmRebate::mnuCut_Click);
    connect(ui.mnuCopy, &QAction::triggered, this, &frmRebate::mnuCopy_Click);
    connect(ui.mnuPaste, &QAction::triggered, this, &frmRebate::mnuPaste_Click);
}

platform::TextBox* frmRebate::focusedField() const
{
    const QWidget* focus = focusWidget();
    for (platform::TextBox* box : ui.txtFields)
        if (box && focus == box->editor())
            return box;
    return nullptr;
}

void frmRebate::mnuCopy_Click()
{
    platform::IgnoreFailure([] { QApplication::clipboard()->clear(); });
    platform::IgnoreFailure([this] {
        const platform::TextBox* box = focusedField();
        if (box && box->SelLength() > 0)
            QApplication::clipboard()->setText(box->SelText());
    });
}

void frmRebate::mnuCut_Click()
{
    mnuCopy_Click();
    platform::IgnoreFailure([this] {
        // The box removes the selection itself, as for a typed Delete. Without a selection the
        // key would take the character after the caret, which was never copied.
        const platform::TextBox* box = focusedField();
        if (box && box->SelLength() > 0 && box->editor()->hasFocus())
            platform::SendKeys(QStringLiteral("{DEL}"));
    });
}

void frmRebate::mnuPaste_Click()
{
    platform::TextBox* box = focusedField();
    if (!box)
        return;
    platform::IgnoreFailure([box] {
        QString text = QApplication::clipboard()->text();
        if (box->MultiLine()) {
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        } else {
            // A box of one line takes the clipboard's first line.
            text = text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
        }
        box->SetSelText(text);
    });
    platform::IgnoreFailure([box] {
        // The box is checked as if it were left; a refusal has shown its message, and the
        // pasted text and the focus stay.
        bool cancel = false;
        emit box->Validate(cancel);
    });
}

void frmRebate::mnuUndo_Click()
{
    platform::IgnoreFailure([this] {
        platform::TextBox* box = focusedField();
        if (!box)
            return;
        if (modUndo::CanUndo(box))
            modUndo::Undo(box);
        if (box->SelLength() > 0)
            SetCutCopyButtons();
    });
}
