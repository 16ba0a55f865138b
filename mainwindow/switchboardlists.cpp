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

QString frmSwitchboard::GetRebateStatus(const Recordset& rs) const
{
    if (rs.Fields(QStringLiteral("Deleted")).toInt() != 0)
        return QStringLiteral("Deleted");
    if (rs.Fields(QStringLiteral("AmountReceived")).toDouble() > 0)
        return QStringLiteral("Paid");
    if (rs.Fields(QStringLiteral("Rejected")).toInt() != 0)
        return QStringLiteral("Rejected");
    if (!isEmptyDate(rs.Fields(QStringLiteral("FollowupDate"))))
        return QStringLiteral("Followup");
    const auto due = dateOf(rs.Fields(QStringLiteral("DateDue")));
    if (due && *due < platform::Clock::today() &&
        isEmptyDate(rs.Fields(QStringLiteral("DateReceived"))))
        return QStringLiteral("Overdue");
    if (isEmptyDate(rs.Fields(QStringLiteral("DateSent"))))
        return QStringLiteral("Unsent");
    return QStringLiteral("Pending");
}

void frmSwitchboard::AddListItem(ListItem*& item, const Recordset& rs, const QString& status,
                                 ListView* list)
{
    const QString name = rs.Fields(QStringLiteral("RebateName")).toString();
    const auto sent = dateOf(rs.Fields(QStringLiteral("DateSent")));
    const QString text = sent ? platform::ShortDate(*sent) + QStringLiteral(": ") + name
                              : QStringLiteral("No date: ") + name;
    item = list->ListItems().Add(QString(), text, status, status);
    item->SetSubItems(1, rs.Fields(QStringLiteral("ProductName")).toString());

    QString dateField = QStringLiteral("DateSent");
    if (status == QLatin1String("Overdue"))
        dateField = QStringLiteral("DateDue");
    else if (status == QLatin1String("Paid"))
        dateField = QStringLiteral("DateReceived");
    else if (status == QLatin1String("Followup"))
        dateField = QStringLiteral("FollowupDate");
    const auto date = dateOf(rs.Fields(dateField));
    item->SetSubItems(2, date ? platform::FormatDate(*date, QStringLiteral("yyyy-mm-dd"))
                              : QStringLiteral("No Date"));
    item->SetSubItems(3, rs.Fields(QStringLiteral("RebateID")).toString());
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
        for (ListView* list : statusLists())
            list->ListItems().Clear();
        const auto rs = platform::dao::OpenRecordset(
            *modMain::gdbMain, QStringLiteral("SELECT * FROM Rebates WHERE NOT (Deleted = 1)"), {},
            platform::dao::dbOpenSnapshot);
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
        ListItem* item = nullptr;
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString status = GetRebateStatus(*rs);
            if (status == QLatin1String("Deleted"))
                continue;
            if (ListView* list = listOfStatus(status))
                AddListItem(item, *rs, status, list);
            AddListItem(item, *rs, status, lvAll);
        }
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
    const auto rs = platform::dao::OpenRecordset(*modMain::gdbMain, OneRebateSql, {pstrRebateID});
    if (rs->Eof() || rs->Bof())
        return;
    rs->MoveFirst();
    const QString status = GetRebateStatus(*rs);
    if (status == QLatin1String("Deleted"))
        return;
    ListItem* item = nullptr;
    if (ListView* list = listOfStatus(status))
        AddListItem(item, *rs, status, list);
    AddListItem(item, *rs, status, lvAll);
}

void frmSwitchboard::DeleteIcons(const QString& pstrRebateID)
{
    for (ListView* list : statusLists()) {
        const int count = list->ListItems().Count();
        for (int i = 1; i <= count; ++i) {
            if (list->ListItems().Item(i)->SubItems(3) == pstrRebateID) {
                list->ListItems().Remove(i);
                break;
            }
        }
    }
}

void frmSwitchboard::UpdateIcons(const QString& pstrRebateID)
{
    DeleteIcons(pstrRebateID);
    platform::DoEvents();
    AddIcons(pstrRebateID);

    ListView* current = GetCurrentLV();
    if (current == lvAll) {
        const int count = lvAll->ListItems().Count();
        for (int i = 1; i <= count; ++i) {
            ListItem* item = lvAll->ListItems().Item(i);
            if (item->SubItems(3) == pstrRebateID) {
                item->EnsureVisible();
                item->SetSelected(true);
                return;
            }
            if (item->Selected())
                item->SetSelected(false);
        }
        return;
    }

    auto selectIn = [&pstrRebateID](ListView* list) {
        ListItem* found = nullptr;
        const int count = list->ListItems().Count();
        for (int i = 1; i <= count; ++i) {
            ListItem* item = list->ListItems().Item(i);
            if (item->SubItems(3) == pstrRebateID)
                found = item;
            else if (item->Selected())
                item->SetSelected(false);
        }
        return found;
    };

    if (current && current != lvNew) {
        if (ListItem* found = selectIn(current)) {
            found->EnsureVisible();
            found->SetSelected(true);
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
        if (ListItem* found = selectIn(list)) {
            tbsSwitch->Item(QLatin1String(key))->SetSelected(true);
            found->EnsureVisible();
            found->SetSelected(true);
            return;
        }
    }
}
