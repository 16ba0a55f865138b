#pragma once

#include "platform/listview.h"

#include <QAbstractTableModel>
#include <QHash>
#include <climits>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The items of a ListView in display order, by key, as one model for its four views. Rows past
// the shown ones were added in an open batch and are not yet known to the views.
class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(ListView* owner) : QAbstractTableModel(owner), mOwner(owner) {}
    ~ListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Every item, those of an open batch too.
    int count() const { return int(mItems.size()); }
    ListItem* at(int row) const { return mItems[size_t(row)]; }
    const std::vector<ListItem*>& items() const { return mItems; }
    // The row of an item. An insert or removal leaves the rows before it right; those after it
    // are numbered again when one of them is asked for.
    int rowOf(const ListItem* item) const;
    void renumber() const;

    ListItem* find(const QString& key) const { return mByKey.value(key); }
    // Adds an item under its key (none when empty): behind the others in an open batch, which
    // `showPending` makes known; else at its place in a sorted order, or last. Raises
    // errors::KeyNotUnique for a key that the list holds.
    ListItem* add(const QString& key, const ListItemTexts& texts, const QString& icon,
                  const QString& smallIcon, bool inBatch, std::optional<int> sortColumn,
                  bool descending);
    // Tells the views of the rows of a batch as one reset of the model, sorting every item first
    // when `sortColumn` is given; the current item stays current.
    void showPending(QItemSelectionModel* selection, std::optional<int> sortColumn,
                     bool descending);
    // Removes the item of a row, and its key.
    void remove(int row);
    // Takes a key away; the item stays until its row is removed.
    ListItem* takeKey(const QString& key) { return mByKey.take(key); }
    // Removes the items of the rows marked in `gone` (`count` of them) in one removal.
    void removeRows(const std::vector<char>& gone, int count);
    void clear();
    // A list emptied and filled again in a batch is likely to get about as many keys.
    void reserveKeysForRefill();

    // A stable sort by the text of one column, ignoring case, keeping selection and current
    // item in place.
    void sortByColumn(int column, bool descending);

    void rowChanged(int row, int column);
    void allChanged();
    void headersChanged();
    void beginColumns(int first, int last, bool insert);
    void endColumns(bool insert);

private:
    // Item memory in blocks, so that thousands of items cost a few allocations; a freed item's
    // place is used again.
    class Pool {
    public:
        Pool() = default;
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;
        void* take();
        void give(void* place);
        // Destroys every item taken and not given back, in the order of their places, and
        // frees the blocks.
        void destroyAll();

    private:
        union Slot {
            Slot* next;
            alignas(ListItem) unsigned char bytes[sizeof(ListItem)];
        };
        static constexpr size_t BlockSize = 256;
        std::vector<std::unique_ptr<Slot[]>> mBlocks;
        size_t mUsedInLast = BlockSize;
        Slot* mFree = nullptr;
    };

    void destroy(ListItem* item);
    // The sort order from the ranks a sort of the same texts by the same column left, when
    // every item has one from that sort.
    bool orderByRanks(int column, bool descending, std::vector<quint32>& order) const;
    // Puts the items in the sort order of one column; renumbers them.
    void sortItems(int column, bool descending);
    // Runs `reorder` over the items, keeping every persistent index (the selection, the current
    // item) on its item.
    template <class Reorder> void rearrange(Reorder&& reorder);

    ListView* mOwner;
    std::vector<ListItem*> mItems;
    Pool mPool;
    QHash<QString, ListItem*> mByKey;
    qsizetype mRefillHint = 0;
    int mShown = 0;
    // Rows before this one have the right number.
    mutable int mNumbered = 0;
    // Single insertions and removals since every row was numbered: a row numbered before them
    // is off by at most this many.
    mutable int mDrift = 0;
};

} // namespace platform
