// The record form's field events: changes, the Rejected box, status texts.
#include "editor/frmRebate.h"
#include "platform/textbox.h"
#include "platform/validation.h"

#include <QApplication>
#include <QCheckBox>
#include <QScopeGuard>
#include <QVariant>

using platform::TextBox;

void frmRebate::connectFields()
{
    for (TextBox* box : ui.txtFields) {
        if (!box)
            continue;
        const int index = box->Index();
        connect(box, &TextBox::Change, this, [this, index] { txtFields_Change(index); });
        connect(box, &TextBox::GotFocus, this, [this, box] {
            if (!mFocusReturning)
                showTag(box);
        });
    }
    for (int index : {0, 21})
        connect(ui.chkFields[index], &QCheckBox::toggled, this,
                [this, index] { chkFields_Click(index); });
}

void frmRebate::txtFields_Change(int)
{
    mbDirty = true;
    EnableSave();
}

void frmRebate::chkFields_Click(int index)
{
    // The Deleted box is ticked only by the delete command, which saves at once.
    if (index != 21)
        return;
    mbDirty = true;
    EnableSave();
}

void frmRebate::hideForSave()
{
    mFocusBeforeSave = QApplication::focusWidget();
    if (mFocusBeforeSave && isAncestorOf(mFocusBeforeSave)) {
        // Qt would hand the focus on to the next box of the hidden form, checking the one
        // left, which has had its check.
        const platform::Validation::Unchecked unchecked;
        mFocusBeforeSave->clearFocus();
    } else {
        mFocusBeforeSave = nullptr;
    }
    Hide();
}

void frmRebate::showAgain()
{
    mFocusReturning = true;
    const auto returned = qScopeGuard([this] { mFocusReturning = false; });
    Show();
    if (mFocusBeforeSave)
        mFocusBeforeSave->setFocus();
}

void frmRebate::showTag(const QWidget* control)
{
    const QString tag = control->property("Tag").toString();
    showStatus(tag.isEmpty() ? QStringLiteral("Ready...") : tag);
}
