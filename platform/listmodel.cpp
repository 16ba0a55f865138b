/*
 * Stores the items of a list in pooled memory and presents them to Qt views as a flat table. Items
 * added in a batch wait behind the first mShown rows until showPending reveals them in one reset,
 * while single changes are announced as they happen. Each item caches its row, which is exact only
 * below mNumbered; rowOf finds or renumbers the rest when asked. Sorting keeps folded text
 * beginnings and ranks with the texts, which items of several lists can share, so a repeated sort
 * can skip the comparisons.
 */
#include "platform/listmodel.h"

#include "platform/errors.h"

#include <QAbstractItemView>
#include <algorithm>
#include <functional>
#include <new>
#include <numeric>

namespace platform {

// ---- ListItemTexts

ListItemTexts::ListItemTexts(std::initializer_list<QString> texts) : d(new Data)
{
    d->texts.reserve(qsizetype(texts.size()));
    for (const QString& text : texts)
        d->texts.append(text);
}

const QString& ListItemTexts::at(int column) const
{
    static const QString empty;
    return d && column >= 0 && column < d->texts.size() ? d->texts.at(column) : empty;
}

void ListItemTexts::set(int column, const QString& text)
{
    if (!d)
        d = new Data;
    // Writing through `d` gives this item texts of its own when others share them.
    Data& own = *d;
    // Missing columns are filled with empty texts: setting column 3 of an item with one text
    // leaves it with four. The column must not be negative, which SetSubItems checks.
    while (own.texts.size() <= column)
        own.texts.append(QString());
    own.texts[column] = text;
    // The cached fold and rank describe the old text and would sort the item wrongly.
    own.head = {};
}

// ---- ListModel::Pool

void* ListModel::Pool::take()
{
    // Places given back are used first, the latest one first. mUsedInLast equals BlockSize also
    // while there is no block, so the first call makes one.
    if (Slot* slot = mFree) {
        mFree = slot->next;
        return slot;
    }
    if (mUsedInLast == BlockSize) {
        mBlocks.push_back(std::make_unique_for_overwrite<Slot[]>(BlockSize));
        mUsedInLast = 0;
    }
    return &mBlocks.back()[mUsedInLast++];
}

void ListModel::Pool::give(void* place)
{
    // The link to the next free place is written into the item's own memory, so the item must have
    // been destructed before.
    auto* slot = static_cast<Slot*>(place);
    slot->next = mFree;
    mFree = slot;
}

void ListModel::Pool::destroyAll()
{
    // A free place holds no living item, and destructing it again would be undefined. The free
    // list is therefore sorted by address, so that each used place can be looked up quickly.
    std::vector<const Slot*> free;
    for (const Slot* slot = mFree; slot; slot = slot->next)
        free.push_back(slot);
    std::sort(free.begin(), free.end(), std::less<>());
    for (size_t b = 0; b < mBlocks.size(); ++b) {
        Slot* block = mBlocks[b].get();
        // Blocks before the last one are full; in the last one, the places from mUsedInLast on
        // were never handed out.
        const size_t used = b + 1 == mBlocks.size() ? mUsedInLast : BlockSize;
        for (Slot* slot = block; slot != block + used; ++slot)
            if (free.empty() || !std::binary_search(free.begin(), free.end(), slot, std::less<>()))
                std::launder(reinterpret_cast<ListItem*>(slot->bytes))->~ListItem();
    }
    mBlocks.clear();
    mUsedInLast = BlockSize;
    mFree = nullptr;
}

namespace {

// The sort order of a column's texts when every one is plain ASCII: that folds to lower case,
// whose bytes sort as the folded UTF-16 text would. The heads decide most comparisons; equal
// heads go on from the 33rd character, then shorter first, then in the order the items had.
constexpr int HeadLength = 32;

char folded(char16_t c)
{
    return char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
}

// Counts on the first 32 characters being equal already, and on both texts being ASCII.
int compareTails(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = HeadLength; i < n; ++i) {
        const char x = folded(a.at(i).unicode());
        const char y = folded(b.at(i).unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

// ---- ListModel

ListModel::~ListModel()
{
    // mItems holds plain pointers, so the items have to be destructed through the pool.
    mPool.destroyAll();
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mShown;
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    // A list without column headers still needs one column to show its texts.
    return parent.isValid() ? 0 : std::max(1, mOwner->ColumnHeaders().Count());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= mShown)
        return {};
    const ListItem* item = at(index.row());
    if (role == Qt::DisplayRole)
        return item->textAt(index.column());
    if (role == Qt::DecorationRole && index.column() == 0)
        return mOwner->iconFor(item);
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections count from 0, the owner's headers from 1.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole &&
        section < mOwner->ColumnHeaders().Count())
        return mOwner->ColumnHeaders().Item(section + 1)->Text();
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ListModel::renumber() const
{
    // Rows below mNumbered are right already, so numbering starts there.
    for (size_t i = size_t(mNumbered); i < mItems.size(); ++i)
        mItems[i]->mRow = int(i);
    mNumbered = count();
    mDrift = 0;
}

int ListModel::rowOf(const ListItem* item) const
{
    if (item->mRow < mNumbered)
        return item->mRow;
    // After a few single changes the item is found near its old row, where numbering the rest
    // of a long list would touch every item behind the change (a save in a list of 85,000).
    if (mDrift <= 64) {
        // Each single insertion or removal shifts an item by at most one row. With a cached row of
        // 100 and a drift of 3 it must be in rows 97 to 103, and not below mNumbered.
        const int last = std::min(count() - 1, item->mRow + mDrift);
        for (int row = std::max(mNumbered, item->mRow - mDrift); row <= last; ++row)
            if (mItems[size_t(row)] == item)
                return row;
    }
    renumber();
    return item->mRow;
}

void ListModel::destroy(ListItem* item)
{
    // The destructor comes first, since giving the place back overwrites part of it.
    item->~ListItem();
    mPool.give(item);
}

ListItem* ListModel::add(const QString& key, const ListItemTexts& texts, const QString& icon,
                         const QString& smallIcon, bool inBatch, std::optional<int> sortColumn,
                         bool descending)
{
    ListItem** slot = nullptr;
    if (!key.isEmpty()) {
        // One lookup: a new key gets its slot, and the count tells whether it was new.
        const qsizetype keys = mByKey.size();
        // A key already in use raises before a place is taken, so no item is left behind. Nothing
        // may insert into mByKey until the slot is filled, as growing the table can move its
        // entries.
        slot = &mByKey[key];
        if (mByKey.size() == keys)
            Raise(errors::KeyNotUnique);
    }
    auto* added = new (mPool.take()) ListItem(mOwner, key, texts, icon, smallIcon);
    if (slot)
        *slot = added;
    if (inBatch) {
        mItems.push_back(added);
        added->mRow = count() - 1;
        // The numbered range grows only when it reached right up to this item; otherwise it would
        // take in rows that are still out of date.
        if (mNumbered == added->mRow)
            ++mNumbered;
        return added;
    }
    size_t pos = mItems.size();
    if (sortColumn) {
        // Sorted lists take a new item at its place: after the items that sort equal to it.
        const int column = *sortColumn;
        const QString& text = added->textAt(column);
        // The search is binary, so the list must already be sorted by this column and direction.
        // Adding "b" to "a", "B", "c" gives position 2.
        const auto it = std::upper_bound(
            mItems.begin(), mItems.end(), text, [&](const QString& a, const ListItem* b) {
                const int c = a.compare(b->textAt(column), Qt::CaseInsensitive);
                return descending ? c > 0 : c < 0;
            });
        pos = size_t(it - mItems.begin());
    }
    // The announced row and the raised mShown agree with mItems only when no batch items are still
    // pending.
    beginInsertRows({}, int(pos), int(pos));
    mItems.insert(mItems.begin() + std::ptrdiff_t(pos), added);
    added->mRow = int(pos);
    ++mShown;
    mNumbered = std::min(mNumbered, int(pos));
    ++mDrift;
    endInsertRows();
    return added;
}

void ListModel::showPending(QItemSelectionModel* selection, std::optional<int> sortColumn,
                            bool descending)
{
    if (count() == mShown)
        return;
    // A reset clears the selection model's current index, so the item itself is remembered and
    // looked up again at its new row.
    const QModelIndex currentIndex = selection->currentIndex();
    const ListItem* current = currentIndex.isValid() ? at(currentIndex.row()) : nullptr;
    // One reset however many rows: a view, and a screen reader with it, reads the list afresh
    // once instead of hearing of every row.
    beginResetModel();
    mShown = count();
    // Inside the reset the items can be sorted directly; the layout signals of sortByColumn are
    // not needed.
    if (sortColumn)
        sortItems(*sortColumn, descending);
    endResetModel();
    // NoUpdate makes the row current without selecting it.
    if (current)
        selection->setCurrentIndex(index(rowOf(current), 0), QItemSelectionModel::NoUpdate);
}

void ListModel::remove(int row)
{
    ListItem* item = at(row);
    beginRemoveRows({}, row, row);
    mItems.erase(mItems.begin() + row);
    --mShown;
    // Every item behind the removed row now has a cached row that is one too high.
    mNumbered = std::min(mNumbered, row);
    ++mDrift;
    endRemoveRows();
    // The item is destroyed only after the views have finished handling the removal.
    destroy(item);
}

// The items that go move behind the others in one rearrangement and leave in one removal, so
// the views hear of it twice however many there are, and never walk their items once per row.
void ListModel::removeRows(const std::vector<char>& gone, int count)
{
    // The flags in gone go by row, and rearrange renumbers before it calls this, so mRow is a
    // valid index. With flags 0,1,0,1,0 the old rows end up as 0,2,4,1,3, and rows 3 and 4 leave.
    rearrange([&] {
        std::stable_partition(mItems.begin(), mItems.end(),
                              [&](const ListItem* item) { return !gone[size_t(item->mRow)]; });
    });
    // count must equal the number of set flags and be at least 1, since Qt needs a removal's last
    // row not to lie before its first. Pending items must have been shown before.
    const int kept = this->count() - count;
    beginRemoveRows({}, kept, this->count() - 1);
    std::vector<ListItem*> doomed(mItems.begin() + kept, mItems.end());
    mItems.erase(mItems.begin() + kept, mItems.end());
    mShown = kept;
    mNumbered = std::min(mNumbered, kept);
    endRemoveRows();
    // Freed in address order, the items' memory is walked once instead of at random.
    std::sort(doomed.begin(), doomed.end(), std::less<>());
    for (ListItem* item : doomed)
        destroy(item);
}

void ListModel::clear()
{
    // Clearing the map gives up its room; the old number of keys lets reserveKeysForRefill make it
    // again at once instead of growing it step by step.
    mRefillHint = mByKey.size();
    mByKey.clear();
    beginResetModel();
    mItems.clear();
    mShown = 0;
    mNumbered = 0;
    endResetModel();
    // In the order of their places the items, and the texts made with them, are walked once
    // instead of at random.
    mPool.destroyAll();
}

void ListModel::reserveKeysForRefill()
{
    if (mItems.empty() && mRefillHint > 0) {
        mByKey.reserve(mRefillHint);
        mRefillHint = 0;
    }
}

void ListModel::sortByColumn(int column, bool descending)
{
    rearrange([&] { sortItems(column, descending); });
}

// Succeeds only when every item carries a rank from one and the same sort, for this column and
// direction, because ranks of different sorts cannot be compared. An item without texts or with a
// changed text makes it return false, and sortItems compares the texts.
bool ListModel::orderByRanks(int column, bool descending, std::vector<quint32>& order) const
{
    if (mItems.empty() || !mItems.front()->mTexts.d)
        return false;
    const quint32 ranking = mItems.front()->mTexts.d->head.ranking;
    std::vector<quint64> keys;
    keys.reserve(mItems.size());
    for (size_t k = 0; k < mItems.size(); ++k) {
        const ListItemTexts& texts = mItems[k]->mTexts;
        if (!texts.d)
            return false;
        const ListItemTexts::SortHead& head = texts.d->head;
        if (head.ranking == 0 || head.ranking != ranking || head.rankColumn != column ||
            head.rankDescending != descending)
            return false;
        // The rank fills the upper half and the current position the lower, so one integer sort
        // orders by rank and then by position. The narrowing cast below gets the position back.
        keys.push_back(quint64(head.rank) << 32 | k);
    }
    // Equal ranks keep the items' order.
    std::sort(keys.begin(), keys.end());
    order.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = quint32(keys[i]);
    return true;
}

// Each text is folded once, not at every comparison; texts shared with another list keep the
// head that list made, and the ranks of its last sort.
void ListModel::sortItems(int column, bool descending)
{
    const size_t n = mItems.size();
    std::vector<quint32> order(n);
    if (!orderByRanks(column, descending, order)) {
        struct Entry {
            quint64 head[4];
            const QString* text;
            quint32 index;
        };
        std::vector<Entry> entries;
        entries.reserve(n);
        bool ascii = true;
        // The first text that is not ASCII ends the loop, as the heads can no longer decide the
        // order for the whole list.
        for (size_t k = 0; k < n && ascii; ++k) {
            const ListItemTexts& texts = mItems[k]->mTexts;
            const QString& text = texts.at(column);
            Entry entry{{0, 0, 0, 0}, &text, quint32(k)};
            // An item without texts keeps a zero head and an empty text, and sorts like an empty
            // string.
            if (texts.d) {
                ListItemTexts::SortHead& head = texts.d->head;
                if (head.column != column) {
                    std::fill_n(head.bytes, 4, 0);
                    head.column = column;
                    head.ascii = true;
                    // The whole text is checked, past the 32 characters of the head too, because
                    // compareTails relies on ASCII there.
                    for (qsizetype i = 0; i < text.size(); ++i) {
                        const char16_t u = text.at(i).unicode();
                        if (u >= 0x80) {
                            head.ascii = false;
                            break;
                        }
                        // The first character goes into the highest byte, so comparing the numbers
                        // compares the text: "Ab" becomes 0x6162 followed by six zero bytes. The
                        // ninth character starts the second number.
                        if (i < HeadLength)
                            head.bytes[i / 8] |= quint64(quint8(folded(u))) << (56 - 8 * (i % 8));
                    }
                }
                ascii = head.ascii;
                std::copy_n(head.bytes, 4, entry.head);
            }
            entries.push_back(entry);
        }
        // Ties are told apart by the items' order afterwards.
        std::function<int(quint32, quint32)> compare;
        std::vector<QString> keys;
        if (ascii) {
            const auto compareEntries = [](const Entry& a, const Entry& b) {
                for (int i = 0; i < 4; ++i)
                    if (a.head[i] != b.head[i])
                        return a.head[i] < b.head[i] ? -1 : 1;
                return compareTails(*a.text, *b.text);
            };
            std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
                const int c = compareEntries(a, b);
                // std::sort is not stable, so equal texts fall back on their old positions, in
                // both directions.
                if (c == 0)
                    return a.index < b.index;
                return descending ? c > 0 : c < 0;
            });
            for (size_t i = 0; i < n; ++i)
                order[i] = entries[i].index;
            // Entries are in sorted order now: compare neighbours by their places there.
            compare = [&](quint32 a, quint32 b) { return compareEntries(entries[a], entries[b]); };
        } else {
            // The entries may be incomplete here and are freed before the folded copies are made.
            entries = {};
            keys.reserve(n);
            for (const ListItem* item : mItems)
                keys.push_back(item->textAt(column).toCaseFolded());
            std::iota(order.begin(), order.end(), 0u);
            std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
                const int c = QString::compare(keys[a], keys[b], Qt::CaseSensitive);
                return descending ? c > 0 : c < 0;
            });
            // The keys stay in the items' old order, so a sorted place is turned into an old
            // position through order.
            compare = [&](quint32 a, quint32 b) {
                return QString::compare(keys[order[a]], keys[order[b]], Qt::CaseSensitive);
            };
        }
        // The counter is shared by all lists, which keeps rankings of different lists apart, and
        // it starts at 1 because 0 stands for no ranking.
        static quint32 rankings = 0;
        const quint32 ranking = ++rankings;
        quint32 rank = 0;
        for (size_t i = 0; i < n; ++i) {
            // Equal texts share the place of the first of them: "a", "A", "b" get ranks 0, 0 and
            // 2.
            if (i > 0 && compare(quint32(i - 1), quint32(i)) != 0)
                rank = quint32(i);
            // The fold's column is kept apart from the ranked column, since a scan that ended
            // early can leave later heads folded for another column. The const reference avoids
            // giving the item texts of its own, so lists that share them see the rank.
            if (const auto& d = mItems[order[i]]->mTexts.d)
                d->head = {{d->head.bytes[0], d->head.bytes[1], d->head.bytes[2], d->head.bytes[3]},
                           d->head.column,
                           d->head.ascii,
                           ranking,
                           rank,
                           column,
                           descending};
        }
    }
    std::vector<ListItem*> sorted;
    // The old capacity is carried over, so room reserved in mItems survives the swap.
    sorted.reserve(mItems.capacity());
    for (const quint32 i : order)
        sorted.push_back(mItems[i]);
    mItems.swap(sorted);
    mNumbered = 0;
    renumber();
}

template <class Reorder> void ListModel::rearrange(Reorder&& reorder)
{
    // Views may create persistent indexes while they handle this signal, so the list of them is
    // read only afterwards.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    renumber();
    const QModelIndexList before = persistentIndexList();
    // Persistent indexes follow items, not rows: each item is noted before the reordering and its
    // new row is looked up after it. An index on an item that moves from row 4 to row 1 then
    // points to row 1.
    std::vector<const ListItem*> wasAt;
    wasAt.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        wasAt.push_back(at(index.row()));
    reorder();
    mNumbered = 0;
    renumber();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(wasAt[size_t(i)]->mRow, before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListModel::rowChanged(int row, int column)
{
    // A pending row is unknown to the views, and the reset that reveals it makes them read it
    // anyway.
    if (row < mShown)
        emit dataChanged(index(row, column), index(row, column));
}

void ListModel::allChanged()
{
    if (mShown > 0)
        emit dataChanged(index(0, 0), index(mShown - 1, columnCount() - 1));
}

void ListModel::headersChanged()
{
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// columnCount reads the owner's headers, so these have to change between this call and endColumns.
void ListModel::beginColumns(int first, int last, bool insert)
{
    if (insert)
        beginInsertColumns({}, first, last);
    else
        beginRemoveColumns({}, first, last);
}

void ListModel::endColumns(bool insert)
{
    if (insert)
        endInsertColumns();
    else
        endRemoveColumns();
}

// ---- ListItem

void ListItem::SetSubItems(int i, const QString& text)
{
    // There is no upper limit, because set() adds the missing columns.
    if (i < 0)
        Raise(errors::IndexOutOfBounds);
    mTexts.set(i, text);
    mOwner->itemChanged(this, i);
}

void ListItem::SetIcon(const QString& key)
{
    mIcon = key;
    mOwner->itemChanged(this, 0);
}

void ListItem::SetSmallIcon(const QString& key)
{
    mSmallIcon = key;
    mOwner->itemChanged(this, 0);
}

void ListItem::SetSelected(bool selected)
{
    mOwner->setItemSelected(this, selected);
}

int ListItem::Index() const
{
    return mOwner->rowOf(this) + 1;
}

void ListItem::EnsureVisible()
{
    // A row past mShown has no valid model index, so pending items have to be shown before the
    // view can scroll to one.
    mOwner->flush();
    mOwner->activeView()->scrollTo(mOwner->mModel->index(mOwner->rowOf(this), 0));
}

} // namespace platform
