#pragma once

#include "platform/listview.h"

#include <QAbstractTableModel>
#include <QHash>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The items of a ListView in display order, by key, as one model for its four views. Rows past
// the shown ones were added in an open batch and are not yet known to the views.
class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(ListView* owner) : QAbstractTableModel(owner), mOwner(owner) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Every item, those of an open batch too.
    int count() const { return int(mItems.size()); }
    ListItem* at(int row) const { return mItems[size_t(row)].get(); }
    const std::vector<std::unique_ptr<ListItem>>& items() const { return mItems; }
    // The row of an item. Renumbering touches every item; after a single insert or removal a
    // few searches of the pointers are cheaper, so renumbering waits for repeated lookups.
    int rowOf(const ListItem* item) const;
    void renumber() const;

    ListItem* find(const QString& key) const { return mByKey.value(key); }
    // Adds an item under its key (none when empty): behind the others in an open batch, which
    // `showPending` makes known; else at its place in a sorted order, or last. Raises
    // errors::KeyNotUnique for a key that the list holds.
    ListItem* add(std::unique_ptr<ListItem> item, bool inBatch, std::optional<int> sortColumn,
                  bool descending);
    void showPending();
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
    // Runs `reorder` over the items, keeping every persistent index (the selection, the current
    // item) on its item.
    template <class Reorder> void rearrange(Reorder&& reorder);

    ListView* mOwner;
    std::vector<std::unique_ptr<ListItem>> mItems;
    QHash<QString, ListItem*> mByKey;
    qsizetype mRefillHint = 0;
    int mShown = 0;
    mutable bool mRowsDirty = false;
    mutable int mLookups = 0;
};

} // namespace platform
