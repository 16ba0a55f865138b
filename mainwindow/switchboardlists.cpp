// The status rule, the list items and the loading and updating of the status lists.
#include "core/cLogErr.h"
#include "core/modMain.h"
#include "core/rebatesschema.h"
#include "core/rebatestatus.h"
#include "frmSwitchboard.h"
#include "platform/clock.h"
#include "platform/dao/recordset.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/listview.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"

using platform::ListItem;
using platform::ListView;
using platform::dao::Recordset;

using rebatestatus::Field;

frmSwitchboard::RebateColumns::RebateColumns(const Recordset& rs)
    : status(rs), rebateName(rs.FieldIndex(QStringLiteral("RebateName"))),
      productName(rs.FieldIndex(QStringLiteral("ProductName"))),
      rebateID(rs.FieldIndex(QStringLiteral("RebateID")))
{
}

QString frmSwitchboard::GetRebateStatus(const Recordset& rs, const RebateColumns& c,
                                        const QDate& today) const
{
    return rebatestatus::Status(rs, c.status, today);
}

frmSwitchboard::RebateRow frmSwitchboard::readRow(const Recordset& rs, const RebateColumns& c,
                                                  const QString& status) const
{
    RebateRow row;
    row.status = status;
    const QString name = rs.Fields(c.rebateName).toString();
    const auto sent = rebatestatus::DateOf(rs.Fields(c.status[Field::DateSent]));
    // Built in place: a load makes one of these for every rebate.
    const QString prefix = sent ? platform::ShortDate(*sent) : QStringLiteral("No date");
    row.text.reserve(prefix.size() + 2 + name.size());
    row.text.append(prefix).append(QLatin1String(": ")).append(name);
    row.product = rs.Fields(c.productName).toString();
    const Field dateField = rebatestatus::ListDateField(status);
    const auto date =
        dateField == Field::DateSent ? sent : rebatestatus::DateOf(rs.Fields(c.status[dateField]));
    row.date = date ? platform::IsoDate(*date) : QStringLiteral("No Date");
    row.id = rs.Fields(c.rebateID).toString();
    return row;
}

void frmSwitchboard::AddListItem(ListItem*& item, const RebateRow& row, ListView* list)
{
    // The key is the RebateID too, so that a rebate's items are found without a walk.
    item = list->ListItems().Add(row.id, row.text, row.status, row.status);
    item->SetSubItems(1, row.product);
    item->SetSubItems(2, row.date);
    item->SetSubItems(3, row.id);
}

std::optional<frmSwitchboard::RebateRow> frmSwitchboard::listedRow(const Recordset& rs,
                                                                   const RebateColumns& columns,
                                                                   const QDate& today) const
{
    const QString status = GetRebateStatus(rs, columns, today);
    if (status == rebatestatus::Deleted)
        return std::nullopt;
    return readRow(rs, columns, status);
}

void frmSwitchboard::addItems(const RebateRow& row)
{
    ListItem* item = nullptr;
    if (ListView* list = listOfStatus(row.status))
        AddListItem(item, row, list);
    AddListItem(item, row, ui.lvAll);
}

ListView* frmSwitchboard::listOfStatus(const QString& status) const
{
    if (status == rebatestatus::Unsent)
        return ui.lvUnsent;
    if (status == rebatestatus::Pending)
        return ui.lvPending;
    if (status == rebatestatus::Overdue)
        return ui.lvOverdue;
    if (status == rebatestatus::Paid)
        return ui.lvPaid;
    if (status == rebatestatus::Followup)
        return ui.lvFollowup;
    if (status == rebatestatus::Rejected)
        return ui.lvRejected;
    return nullptr;
}

ListView* frmSwitchboard::GetCurrentLV() const
{
    const QString caption = SelectedTabCaption();
    if (caption == QLatin1String("New"))
        return ui.lvNew;
    if (caption == QLatin1String("Active Followups"))
        return ui.lvFollowup;
    if (caption == QLatin1String("All"))
        return ui.lvAll;
    return listOfStatus(caption);
}

QString frmSwitchboard::SelectedTabCaption() const
{
    const platform::Tab* tab = ui.tbsSwitch->SelectedItem();
    return tab ? tab->Caption() : QString();
}

QString frmSwitchboard::SelectedRebateID()
{
    ListView* list = GetCurrentLV();
    if (!list)
        platform::Raise(platform::errors::ObjectVariableNotSet, name());
    ListItem* item = list->SelectedItem();
    if (!item)
        platform::Raise(platform::errors::ObjectVariableNotSet, name());
    return item->SubItems(3);
}

void frmSwitchboard::AddAllListItems()
{
    platform::BusyScope busy(QStringLiteral("Loading records..."));
    try {
        // Every row is read before a list changes: a read that fails half way (the file locked by
        // another program) keeps what the lists showed, rather than emptying them.
        std::vector<RebateRow> rows;
        {
            const auto rs = platform::dao::OpenRecordset(
                *modMain::gdbMain, QStringLiteral("SELECT * FROM Rebates WHERE NOT (Deleted = 1)"),
                {}, platform::dao::dbOpenSnapshot);
            const RebateColumns columns(*rs);
            const QDate today = platform::Clock::today();
            for (; !rs->Eof(); rs->MoveNext())
                if (auto row = listedRow(*rs, columns, today))
                    rows.push_back(std::move(*row));
        }
        for (ListView* list : ui.statusLists())
            list->ListItems().Clear();
        // One batch per list: the lists sort and show once at the end.
        for (ListView* list : ui.statusLists())
            list->BeginUpdate();
        const auto endBatch = qScopeGuard([this] {
            for (ListView* list : ui.statusLists())
                list->EndUpdate();
        });
        for (const RebateRow& row : rows)
            addItems(row);
    } catch (const std::exception& failure) {
        platform::SetMousePointer(platform::MousePointer::Default);
        platform::StatusLine::Set(QStringLiteral("Error loading records..."));
        LogError(failure, name(), QStringLiteral("AddAllListItems()"));
    }
}

void frmSwitchboard::AddIcons(const QString& pstrRebateID)
{
    platform::DoEvents();
    platform::BusyScope busy(QStringLiteral("Getting rebate info..."));
    platform::DoEvents();
    const auto rs = platform::dao::OpenRecordset(*modMain::gdbMain, rebatesschema::OneRebateQuery,
                                                 {pstrRebateID}, platform::dao::dbOpenSnapshot);
    if (rs->Eof() || rs->Bof())
        return;
    rs->MoveFirst();
    if (const auto row = listedRow(*rs, RebateColumns(*rs), platform::Clock::today()))
        addItems(*row);
}

void frmSwitchboard::DeleteIcons(const QString& pstrRebateID)
{
    DeleteIcons(QStringList{pstrRebateID});
}

void frmSwitchboard::DeleteIcons(const QStringList& keys)
{
    // One change per list however many keys: one at a time, each would lay the list out anew.
    for (ListView* list : ui.statusLists())
        list->ListItems().RemoveKeys(keys);
}

void frmSwitchboard::UpdateIcons(const QString& pstrRebateID)
{
    DeleteIcons(pstrRebateID);
    platform::DoEvents();
    AddIcons(pstrRebateID);

    const auto select = [](ListItem* item) {
        item->EnsureVisible();
        item->SetSelected(true);
    };
    ListView* current = GetCurrentLV();
    if (current == ui.lvAll) {
        // The selected items before the rebate's are deselected; those after it keep theirs.
        ListItem* found = ui.lvAll->ListItems().Find(pstrRebateID);
        if (!found) {
            ui.lvAll->ClearSelection();
            return;
        }
        const int index = found->Index();
        for (int i = 1; i < index; ++i)
            if (ListItem* item = ui.lvAll->ListItems().Item(i); item->Selected())
                item->SetSelected(false);
        select(found);
        return;
    }

    if (current && current != ui.lvNew) {
        ListItem* found = current->ListItems().Find(pstrRebateID);
        current->ClearSelection();
        if (found) {
            select(found);
            return;
        }
    }

    const std::array<std::pair<ListView*, const char*>, 6> tabs = {{
        {ui.lvUnsent, "Unsent"},
        {ui.lvPending, "Pending"},
        {ui.lvOverdue, "Overdue"},
        {ui.lvPaid, "Paid"},
        {ui.lvFollowup, "Active Followups"},
        {ui.lvRejected, "Rejected"},
    }};
    for (const auto& [list, key] : tabs) {
        ListItem* found = list->ListItems().Find(pstrRebateID);
        list->ClearSelection();
        if (found) {
            ui.tbsSwitch->Item(QLatin1String(key))->SetSelected(true);
            select(found);
            return;
        }
    }
}
