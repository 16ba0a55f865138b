#pragma once

#include "core/rebatestatus.h"
#include "dialogs/frmPurge_ui.h"
#include "platform/form.h"

#include <QDate>
#include <QString>

namespace platform {
class ColumnHeader;
namespace dao {
class Recordset;
}
} // namespace platform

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

    // The rule of every list, less its first step: every row here is deleted.
    QString GetDeletedRebateStatus(const platform::dao::Recordset& rs,
                                   const rebatestatus::Columns& columns, const QDate& today) const;
    void UpdatePurgeButtons();
    // The question, then the change of each selected row, both reloads and "Ready...".
    void changeSelectedRows(Change change);
    // The selected rows, by their keys (core/deletedrebates.h).
    void changeRows(Change change);
    void setStatus(const QString& text);
};
