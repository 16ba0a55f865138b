// The status rule, the list items and the loading and updating of the status lists.
#include "core/cLogErr.h"
#include "core/modMain.h"
#include "frmSwitchboard.h"
#include "platform/clock.h"
#include "platform/dao/recordset.h"
#include "platform/dates.h"
#include "platform/error.h"
#include "platform/listview.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"

using platform::ListItem;
using platform::ListView;
using platform::dao::Recordset;

namespace {

// A date column's value: empty for Null or blank text.
std::optional<QDate> dateOf(const platform::Variant& value)
{
    if (platform::IsNull(value))
        return std::nullopt;
    const QString text = value.toString();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return platform::ParseDate(text);
}

bool isEmptyDate(const platform::Variant& value)
{
    return platform::IsNull(value) || value.toString().isEmpty();
}

// Puts the normal pointer back and ends the status line's progress text on every path.
struct ProgressText {
    explicit ProgressText(const QString& text)
    {
        platform::SetMousePointer(platform::MousePointer::Hourglass);
        platform::StatusLine::Set(text);
    }
    ~ProgressText()
    {
        platform::StatusLine::Set(QStringLiteral("Ready..."));
        platform::SetMousePointer(platform::MousePointer::Default);
    }
};

const QString OneRebateSql = QStringLiteral("SELECT * FROM Rebates WHERE RebateID = ?");

} // namespace

frmSwitchboard::RebateColumns::RebateColumns(const Recordset& rs)
    : deleted(rs.FieldIndex(QStringLiteral("Deleted"))),
      amountReceived(rs.FieldIndex(QStringLiteral("AmountReceived"))),
      rejected(rs.FieldIndex(QStringLiteral("Rejected"))),
      followupDate(rs.FieldIndex(QStringLiteral("FollowupDate"))),
      dateReceived(rs.FieldIndex(QStringLiteral("DateReceived"))),
      dateDue(rs.FieldIndex(QStringLiteral("DateDue"))),
      dateSent(rs.FieldIndex(QStringLiteral("DateSent"))),
      rebateName(rs.FieldIndex(QStringLiteral("RebateName"))),
      productName(rs.FieldIndex(QStringLiteral("ProductName"))),
      rebateID(rs.FieldIndex(QStringLiteral("RebateID")))
{
}

QString frmSwitchboard::GetRebateStatus(const Recordset& rs, const RebateColumns& c,
                                        const QDate& today) const
{
    if (rs.Fields(c.deleted).toInt() != 0)
        return QStringLiteral("Deleted");
    if (rs.Fields(c.amountReceived).toDouble() > 0)
        return QStringLiteral("Paid");
    if (rs.Fields(c.rejected).toInt() != 0)
        return QStringLiteral("Rejected");
    if (!isEmptyDate(rs.Fields(c.followupDate)))
        return QStringLiteral("Followup");
    const auto due = dateOf(rs.Fields(c.dateDue));
    if (due && *due < today && isEmptyDate(rs.Fields(c.dateReceived)))
        return QStringLiteral("Overdue");
    if (isEmptyDate(rs.Fields(c.dateSent)))
        return QStringLiteral("Unsent");
    return QStringLiteral("Pending");
}

frmSwitchboard::RebateRow frmSwitchboard::readRow(const Recordset& rs, const RebateColumns& c,
                                                  const QString& status) const
{
    RebateRow row;
    row.status = status;
    const QString name = rs.Fields(c.rebateName).toString();
    const auto sent = dateOf(rs.Fields(c.dateSent));
    // Built in place: a load makes one of these for every rebate.
    const QString prefix = sent ? platform::ShortDate(*sent) : QStringLiteral("No date");
    row.text.reserve(prefix.size() + 2 + name.size());
    row.text.append(prefix).append(QLatin1String(": ")).append(name);
    row.product = rs.Fields(c.productName).toString();
    int dateColumn = c.dateSent;
    if (status == QLatin1String("Overdue"))
        dateColumn = c.dateDue;
    else if (status == QLatin1String("Paid"))
        dateColumn = c.dateReceived;
    else if (status == QLatin1String("Followup"))
        dateColumn = c.followupDate;
    const auto date = dateColumn == c.dateSent ? sent : dateOf(rs.Fields(dateColumn));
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
    if (status == QLatin1String("Deleted"))
        return std::nullopt;
    return readRow(rs, columns, status);
}

void frmSwitchboard::addItems(const RebateRow& row)
{
    ListItem* item = nullptr;
    if (ListView* list = listOfStatus(row.status))
        AddListItem(item, row, list);
    AddListItem(item, row, lvAll);
}

ListView* frmSwitchboard::listOfStatus(const QString& status) const
{
    if (status == QLatin1String("Unsent"))
        return lvUnsent;
    if (status == QLatin1String("Pending"))
        return lvPending;
    if (status == QLatin1String("Overdue"))
        return lvOverdue;
    if (status == QLatin1String("Paid"))
        return lvPaid;
    if (status == QLatin1String("Followup"))
        return lvFollowup;
    if (status == QLatin1String("Rejected"))
        return lvRejected;
    return nullptr;
}

std::array<ListView*, 7> frmSwitchboard::statusLists() const
{
    return {lvUnsent, lvPending, lvOverdue, lvPaid, lvFollowup, lvRejected, lvAll};
}

std::array<ListView*, 8> frmSwitchboard::allLists() const
{
    return {lvNew, lvUnsent, lvPending, lvOverdue, lvPaid, lvFollowup, lvRejected, lvAll};
}

ListView* frmSwitchboard::GetCurrentLV() const
{
    const QString caption = selectedTabCaption();
    if (caption == QLatin1String("New"))
        return lvNew;
    if (caption == QLatin1String("Active Followups"))
        return lvFollowup;
    if (caption == QLatin1String("All"))
        return lvAll;
    return listOfStatus(caption);
}

QString frmSwitchboard::selectedTabCaption() const
{
    const platform::Tab* tab = tbsSwitch->SelectedItem();
    return tab ? tab->Caption() : QString();
}

QString frmSwitchboard::SelectedRebateID()
{
    ListView* list = GetCurrentLV();
    if (!list)
        throw platform::Error(91, QStringLiteral("Object variable or With block variable not set"),
                              name());
    ListItem* item = list->SelectedItem();
    if (!item)
        throw platform::Error(91, QStringLiteral("Object variable or With block variable not set"),
                              name());
    return item->SubItems(3);
}

void frmSwitchboard::AddAllListItems()
{
    ProgressText progress(QStringLiteral("Loading records..."));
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
        for (ListView* list : statusLists())
            list->ListItems().Clear();
        // One batch per list: the lists sort and show once at the end.
        for (ListView* list : statusLists())
            list->BeginUpdate();
        struct EndBatch {
            std::array<ListView*, 7> lists;
            ~EndBatch()
            {
                for (ListView* list : lists)
                    list->EndUpdate();
            }
        } endBatch{statusLists()};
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
    ProgressText progress(QStringLiteral("Getting rebate info..."));
    platform::DoEvents();
    const auto rs = platform::dao::OpenRecordset(*modMain::gdbMain, OneRebateSql, {pstrRebateID},
                                                 platform::dao::dbOpenSnapshot);
    if (rs->Eof() || rs->Bof())
        return;
    rs->MoveFirst();
    if (const auto row = listedRow(*rs, RebateColumns(*rs), platform::Clock::today()))
        addItems(*row);
}

void frmSwitchboard::DeleteIcons(const QString& pstrRebateID)
{
    for (ListView* list : statusLists())
        if (const ListItem* item = list->ListItems().Find(pstrRebateID))
            list->ListItems().Remove(item->Index());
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
    if (current == lvAll) {
        // The selected items before the rebate's are deselected; those after it keep theirs.
        ListItem* found = lvAll->ListItems().Find(pstrRebateID);
        if (!found) {
            lvAll->ClearSelection();
            return;
        }
        const int index = found->Index();
        for (int i = 1; i < index; ++i)
            if (ListItem* item = lvAll->ListItems().Item(i); item->Selected())
                item->SetSelected(false);
        select(found);
        return;
    }

    if (current && current != lvNew) {
        ListItem* found = current->ListItems().Find(pstrRebateID);
        current->ClearSelection();
        if (found) {
            select(found);
            return;
        }
    }

    const std::array<std::pair<ListView*, const char*>, 6> tabs = {{
        {lvUnsent, "Unsent"},
        {lvPending, "Pending"},
        {lvOverdue, "Overdue"},
        {lvPaid, "Paid"},
        {lvFollowup, "Active Followups"},
        {lvRejected, "Rejected"},
    }};
    for (const auto& [list, key] : tabs) {
        ListItem* found = list->ListItems().Find(pstrRebateID);
        list->ClearSelection();
        if (found) {
            tbsSwitch->Item(QLatin1String(key))->SetSelected(true);
            select(found);
            return;
        }
    }
}
