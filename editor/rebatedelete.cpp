// Deleting the rebate shown, softly, and printing it as stored.
#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "editor/frmRebate.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/textbox.h"
#include "platform/validation.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

void frmRebate::connectDeleteAndPrint()
{
    // Every caller of the delete ignores its failures.
    connectQuietly(ui.cmdDelete, &QPushButton::clicked, &frmRebate::cmdDelete_Click);
    connect(ui.mnuDeleteRecord, &QAction::triggered, this, &frmRebate::mnuDeleteRecord_Click);
    connect(ui.mnuPrint, &QAction::triggered, this, &frmRebate::mnuPrint_Click);
}

bool frmRebate::FocusDeleteButton()
{
    // Moving there checks the box being left, which may keep the focus.
    ui.cmdDelete->setFocus(Qt::OtherFocusReason);
    return focusWidget() == ui.cmdDelete;
}

void frmRebate::cmdDelete_Click()
{
    // The menu item moves no focus: the box being edited is checked as if it were left.
    if (!platform::Validation::CheckFocusIn(this))
        return;
    if (platform::MsgBox(QStringLiteral("Are you sure you want to delete the current record?"),
                         platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         QStringLiteral("Delete Record?")) != platform::vbYes)
        return;
    // Empty for a record never saved, whose new row no list holds.
    const QString key = RebateKeyText();
    ui.chkFields[0]->setChecked(true);
    if (!saveAndClose()) {
        // The rebate stays as it was, listed and not to be deleted by a later save.
        ui.chkFields[0]->setChecked(false);
        return;
    }
    if (key.isEmpty())
        return;
    if (auto* lists = platform::Forms::FindAs<SwitchboardRebateLists>(formnames::frmSwitchboard))
        lists->DeleteIcons(key);
}

void frmRebate::mnuDeleteRecord_Click()
{
    platform::IgnoreFailure([this] { cmdDelete_Click(); });
}

void frmRebate::mnuPrint_Click()
{
    platform::IgnoreFailure([this] {
        // An empty key would print the switchboard's selection instead.
        const QString key = RebateKeyText();
        if (key.isEmpty())
            return;
        if (auto* print =
                platform::Forms::FindAs<SwitchboardPrintCommands>(formnames::frmSwitchboard))
            print->PrintToPrinter(key);
    });
}
