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

#include <QHash>
#include <QStringDecoder>
#include <algorithm>

using platform::ListItem;
using platform::ListView;
using platform::dao::Recordset;

using rebatestatus::Field;

namespace {

using platform::dao::FieldView;

// A field's text as Fields would give it, the engine's own text decoded once.
QString TextOf(const FieldView& field)
{
    if (field.type() == FieldView::Text)
        return QString::fromUtf8(field.text());
    return field.isNull() ? QString() : field.value().toString();
}

} // namespace

// Each row's texts are made straight from the engine's bytes: a load reads every rebate.
class frmSwitchboard::RowReader {
public:
    RowReader(const frmSwitchboard& board, const Recordset& rs, const QDate& today)
        : mBoard(board), mRs(rs), mToday(today), mStatus(rs),
          mRebateName(rs.FieldIndex(QStringLiteral("RebateName"))),
          mProductName(rs.FieldIndex(QStringLiteral("ProductName"))),
          mRebateID(rs.FieldIndex(QStringLiteral("RebateID")))
    {
    }

    // The current row as the lists show it; none for a deleted rebate.
    std::optional<RebateRow> listedRow()
    {
        QString status = mBoard.GetRebateStatus(mRs, mStatus, mToday);
        if (status == rebatestatus::Deleted)
            return std::nullopt;
        const auto sent = rebatestatus::DateOf(mRs.RawField(mStatus[Field::DateSent]));
        const Field dateField = rebatestatus::ListDateField(status);
        const auto date = dateField == Field::DateSent
                              ? sent
                              : rebatestatus::DateOf(mRs.RawField(mStatus[dateField]));
        const QString id = TextOf(mRs.RawField(mRebateID));
        return RebateRow{std::move(status),
                         platform::ListItemTexts{itemText(sent), TextOf(mRs.RawField(mProductName)),
                                                 date ? isoDate(*date) : QStringLiteral("No Date"),
                                                 id}};
    }

private:
    // The date sent in the short form, or "No date", then ": " and RebateName, in one block.
    QString itemText(const std::optional<QDate>& sent)
    {
        char16_t prefix[platform::ShortDateMax + 2];
        char16_t* end =
            sent ? platform::WriteShortDate(prefix, *sent) : std::copy_n(u"No date", 7, prefix);
        *end++ = u':';
        *end++ = u' ';
        const qsizetype prefixLength = end - prefix;
        const FieldView name = mRs.RawField(mRebateName);
        if (name.type() != FieldView::Text)
            return QStringView(prefix, prefixLength).toString() + TextOf(name);
        const std::string_view bytes = name.text();
        // UTF-8 takes at least as many bytes as UTF-16 takes characters.
        QString text(prefixLength + qsizetype(bytes.size()), Qt::Uninitialized);
        QChar* out = std::copy_n(reinterpret_cast<const QChar*>(prefix), prefixLength, text.data());
        out = mDecoder.appendToBuffer(out, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        text.truncate(out - text.constData());
        return text;
    }
    // Thousands of rows share a few thousand dates, and so share their texts.
    const QString& isoDate(const QDate& date)
    {
        auto it = mIsoDates.constFind(date.toJulianDay());
        if (it == mIsoDates.cend())
            it = mIsoDates.insert(date.toJulianDay(), platform::IsoDate(date));
        return *it;
    }

    const frmSwitchboard& mBoard;
    const Recordset& mRs;
    const QDate mToday;
    const rebatestatus::Columns mStatus;
    const int mRebateName, mProductName, mRebateID;
    // As QString::fromUtf8 decodes: each text on its own, a byte order mark kept.
    QStringDecoder mDecoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom};
    QHash<qint64, QString> mIsoDates;
};

QString frmSwitchboard::GetRebateStatus(const Recordset& rs, const rebatestatus::Columns& c,
                                        const QDate& today) const
{
    return rebatestatus::Status(rs, c, today);
}

void frmSwitchboard::AddListItem(ListItem*& item, const RebateRow& row, ListView* list)
{
    // The key is the RebateID too, so that a rebate's items are found without a walk. The texts
    // are the row's, shared by its two items.
    item = list->ListItems().Add(row.texts.at(3), row.texts, row.status, row.status);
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
            RowReader reader(*this, *rs, platform::Clock::today());
            for (; !rs->Eof(); rs->MoveNext())
                if (auto row = reader.listedRow())
                    rows.push_back(std::move(*row));
        }
        for (ListView* list : ui.statusLists())
            list->ListItems().Clear();
        // One batch per list: the lists sort and show once at the end. All goes first: the
        // status lists hold some of its texts and sort them by the order it found.
        for (ListView* list : ui.statusLists())
            list->BeginUpdate();
        const auto endBatch = qScopeGuard([this] {
            ui.lvAll->EndUpdate();
            for (ListView* list : ui.statusLists())
                if (list != ui.lvAll)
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
    if (const auto row = RowReader(*this, *rs, platform::Clock::today()).listedRow())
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
