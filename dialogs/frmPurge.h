#pragma once

#include "dialogs/frmPurge_ui.h"
#include "platform/form.h"

#include <QString>

namespace platform {
class ColumnHeader;
}

// The Deleted Record Manager: the rebates deleted in the switchboard or the record form, to
// recover or to purge for good. Its controls are `ui`'s (frmPurge_ui.h). After every purge or
// recovery it has the switchboard fill its lists again (SwitchboardLists).
class frmPurge : public platform::Form {
    Q_OBJECT
public:
    frmPurge();

    frmPurgeUi ui;

    void AddDeletedRecords();

    void cmdPurge_Click();
    void cmdRecover_Click();
    void cmdClose_Click();
    void mnuSelectAll_Click();
    void mnuInvertSelection_Click();
    void lvwRecords_ColumnClick(platform::ColumnHeader* column);
    void lvwRecords_MouseUp(int button);

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    enum class Change { Purge, Recover };

    void UpdatePurgeButtons();
    // The question, then the change of each selected row, both reloads and "Ready...".
    void changeSelectedRows(Change change);
    // The selected rows, by their keys (core/deletedrebates.h).
    void changeRows(Change change);
    void setStatus(const QString& text);
};
