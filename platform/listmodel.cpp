#include "platform/listmodel.h"

#include "platform/errors.h"

#include <QAbstractItemView>
#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace platform {

namespace {

// The sort order of a column's texts when every one is plain ASCII: that folds to lower case,
// whose bytes sort as the folded UTF-16 text would. The first 16 bytes of each key sit in its
// entry, so that most comparisons touch nothing else.
class AsciiOrder {
public:
    // False when a text is not plain ASCII.
    bool build(const std::vector<std::unique_ptr<ListItem>>& items, int column)
    {
        mEntries.reserve(items.size());
        const size_t n = items.size();
        for (size_t k = 0; k < n; ++k) {
            // The items and their texts lie all over the heap: ask for them ahead.
            if (k + 16 < n)
                __builtin_prefetch(items[k + 16].get());
            if (k + 8 < n)
                __builtin_prefetch(items[k + 8]->textAt(column).constData());
            const QString& text = items[k]->textAt(column);
            Entry entry{{0, 0}, mText.size(), size_t(text.size()), quint32(mEntries.size())};
            for (qsizetype i = 0; i < text.size(); ++i) {
                const char16_t u = text.at(i).unicode();
                if (u >= 0x80)
                    return false;
                const char lower = char(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
                mText.push_back(lower);
                if (i < 16)
                    entry.head[i / 8] |= quint64(quint8(lower)) << (56 - 8 * (i % 8));
            }
            mEntries.push_back(entry);
        }
        return true;
    }
    // Equal texts keep their order.
    void sort(bool descending)
    {
        std::sort(mEntries.begin(), mEntries.end(), [&](const Entry& a, const Entry& b) {
            int c = a.head[0] != b.head[0]   ? (a.head[0] < b.head[0] ? -1 : 1)
                    : a.head[1] != b.head[1] ? (a.head[1] < b.head[1] ? -1 : 1)
                                             : key(a).compare(key(b));
            if (c == 0)
                return a.index < b.index;
            return descending ? c > 0 : c < 0;
        });
    }
    quint32 at(size_t i) const { return mEntries[i].index; }

private:
    // The zero padding of a short head sorts as the end of its text, or ties and falls to the
    // whole key.
    struct Entry {
        quint64 head[2];
        size_t start;
        size_t length;
        quint32 index;
    };
    std::string_view key(const Entry& e) const
    {
        return std::string_view(mText).substr(e.start, e.length);
    }
    std::string mText;
    std::vector<Entry> mEntries;
};

} // namespace

// ---- ListModel

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mShown;
}

int ListModel::columnCount(const QModelIndex& parent) const
{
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
    if (!mRowsDirty)
        return;
    for (size_t i = 0; i < mItems.size(); ++i)
        mItems[i]->mRow = int(i);
    mRowsDirty = false;
    mLookups = 0;
}

int ListModel::rowOf(const ListItem* item) const
{
    if (mRowsDirty && ++mLookups <= 8) {
        const auto it = std::find_if(mItems.begin(), mItems.end(),
                                     [item](const auto& p) { return p.get() == item; });
        return it == mItems.end() ? -1 : int(it - mItems.begin());
    }
    renumber();
    return item->mRow;
}

ListItem* ListModel::add(std::unique_ptr<ListItem> item, bool inBatch,
                         std::optional<int> sortColumn, bool descending)
{
    ListItem* added = item.get();
    if (!added->mKey.isEmpty()) {
        // One lookup: a new key gets its slot, and the count tells whether it was new.
        const qsizetype keys = mByKey.size();
        ListItem*& slot = mByKey[added->mKey];
        if (mByKey.size() == keys)
            Raise(errors::KeyNotUnique);
        slot = added;
    }
    if (inBatch) {
        mItems.push_back(std::move(item));
        added->mRow = count() - 1;
        return added;
    }
    size_t pos = mItems.size();
    if (sortColumn) {
        // Sorted lists take a new item at its place.
        const int column = *sortColumn;
        const auto it = std::upper_bound(
            mItems.begin(), mItems.end(), added, [&](const ListItem* a, const auto& b) {
                const int c = a->textAt(column).compare(b->textAt(column), Qt::CaseInsensitive);
                return descending ? c > 0 : c < 0;
            });
        pos = size_t(it - mItems.begin());
    }
    beginInsertRows({}, int(pos), int(pos));
    mItems.insert(mItems.begin() + std::ptrdiff_t(pos), std::move(item));
    ++mShown;
    mRowsDirty = true;
    endInsertRows();
    return added;
}

void ListModel::showPending()
{
    const int total = count();
    if (total == mShown)
        return;
    beginInsertRows({}, mShown, total - 1);
    mShown = total;
    endInsertRows();
}

void ListModel::remove(int row)
{
    beginRemoveRows({}, row, row);
    mItems.erase(mItems.begin() + row);
    --mShown;
    mRowsDirty = true;
    endRemoveRows();
}

// The items that go move behind the others in one rearrangement and leave in one removal, so
// the views hear of it twice however many there are, and never walk their items once per row.
void ListModel::removeRows(const std::vector<char>& gone, int count)
{
    rearrange([&] {
        std::stable_partition(mItems.begin(), mItems.end(),
                              [&](const auto& item) { return !gone[size_t(item->mRow)]; });
    });
    const int kept = this->count() - count;
    beginRemoveRows({}, kept, this->count() - 1);
    // Freed in address order, as a clear frees them.
    std::sort(mItems.begin() + kept, mItems.end(), std::less<>());
    mItems.erase(mItems.begin() + kept, mItems.end());
    mShown = kept;
    endRemoveRows();
}

void ListModel::clear()
{
    mRefillHint = mByKey.size();
    mByKey.clear();
    beginResetModel();
    // Freed in address order, the items' memory is walked once instead of at random.
    std::sort(mItems.begin(), mItems.end(), std::less<>());
    mItems.clear();
    mShown = 0;
    endResetModel();
}

void ListModel::reserveKeysForRefill()
{
    if (mItems.empty() && mRefillHint > 0) {
        mByKey.reserve(mRefillHint);
        mRefillHint = 0;
    }
}

// Each text is folded once, not at every comparison.
void ListModel::sortByColumn(int column, bool descending)
{
    rearrange([&] {
        std::vector<quint32> order(mItems.size());
        if (AsciiOrder ascii; ascii.build(mItems, column)) {
            ascii.sort(descending);
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = ascii.at(i);
        } else {
            std::vector<QString> keys;
            keys.reserve(mItems.size());
            for (const auto& item : mItems)
                keys.push_back(item->textAt(column).toCaseFolded());
            std::iota(order.begin(), order.end(), 0u);
            std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
                const int c = QString::compare(keys[a], keys[b], Qt::CaseSensitive);
                return descending ? c > 0 : c < 0;
            });
        }
        std::vector<std::unique_ptr<ListItem>> sorted;
        sorted.reserve(mItems.capacity());
        for (const quint32 i : order)
            sorted.push_back(std::move(mItems[i]));
        mItems.swap(sorted);
    });
}

template <class Reorder> void ListModel::rearrange(Reorder&& reorder)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    renumber();
    const QModelIndexList before = persistentIndexList();
    std::vector<const ListItem*> wasAt;
    wasAt.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        wasAt.push_back(at(index.row()));
    reorder();
    mRowsDirty = true;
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

const QString& ListItem::textAt(int column) const
{
    static const QString empty;
    return column >= 0 && column < mTexts.size() ? mTexts.at(column) : empty;
}

void ListItem::SetSubItems(int i, const QString& text)
{
    if (i < 0)
        Raise(errors::IndexOutOfBounds);
    while (mTexts.size() <= i)
        mTexts.append(QString());
    mTexts[i] = text;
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
    mOwner->flush();
    mOwner->activeView()->scrollTo(mOwner->mModel->index(mOwner->rowOf(this), 0));
}

} // namespace platform
