#pragma once

#include <QHash>
#include <QIcon>
#include <QItemSelection>
#include <QList>
#include <QSet>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <optional>

class QListView;
class QStackedLayout;
class QTreeView;
class QAbstractItemView;

namespace platform {

class ImageList;
class ListView;
class ListModel;

// The runtime's view, sort-order and arrangement values.
enum ListViewView { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
enum ListSortOrder { lvwAscending = 0, lvwDescending = 1 };
enum ListArrange { lvwNone = 0, lvwAutoLeft = 1, lvwAutoTop = 2 };

// The texts of an item's columns: its own text, then its sub-items. Items added with the same
// texts share them, and the key their list sorts them by, until one of them changes a text: a
// row shown in two lists is made and sorted once.
class ListItemTexts {
public:
    ListItemTexts() = default;
    explicit ListItemTexts(std::initializer_list<QString> texts);
    int count() const { return d ? int(d->texts.size()) : 0; }
    // The text of a column (0 the item's own); empty past the last.
    const QString& at(int column) const;
    void set(int column, const QString& text);

private:
    friend class ListModel;
    // The first bytes of a column's text folded to lower case, when every character of it is
    // plain ASCII: most comparisons of a sort end within them. A sort also leaves each text its
    // rank among the texts it sorted (equal ones equal), so that a list of some of the same
    // items sorts them by their ranks alone.
    struct SortHead {
        quint64 bytes[4];
        int column = -1;
        bool ascii = false;
        quint32 ranking = 0;
        quint32 rank = 0;
        int rankColumn = -1;
        bool rankDescending = false;
    };
    struct Data : QSharedData {
        QVarLengthArray<QString, 4> texts;
        mutable SortHead head;
    };
    QSharedDataPointer<Data> d;
};

// One row of a list: its text, sub-items (columns 2 on), icon keys, key and tag.
class ListItem {
public:
    QString Text() const { return textAt(0); }
    void SetText(const QString& text) { SetSubItems(0, text); }
    // Sub-item i is the text of column i + 1; 1-based as the runtime counts.
    QString SubItems(int i) const { return textAt(i); }
    void SetSubItems(int i, const QString& text);

    const QString& Key() const { return mKey; }
    const QVariant& Tag() const { return mTag; }
    void SetTag(const QVariant& tag) { mTag = tag; }
    const QString& Icon() const { return mIcon; }
    void SetIcon(const QString& key);
    const QString& SmallIcon() const { return mSmallIcon; }
    void SetSmallIcon(const QString& key);

    bool Selected() const { return mSelected; }
    void SetSelected(bool selected);
    // The 1-based place in the display order.
    int Index() const;
    void EnsureVisible();
    ListView* owner() const { return mOwner; }
    // The text of a column (0 the item's own), without a copy.
    const QString& textAt(int column) const { return mTexts.at(column); }
    const ListItemTexts& texts() const { return mTexts; }

private:
    friend class ListView;
    friend class ListModel;
    friend class ListItemCollection;
    ListItem(ListView* owner, QString key, ListItemTexts texts, QString icon, QString smallIcon)
        : mOwner(owner), mKey(std::move(key)), mTexts(std::move(texts)), mIcon(std::move(icon)),
          mSmallIcon(std::move(smallIcon))
    {
    }

    ListView* mOwner;
    QString mKey;
    ListItemTexts mTexts;
    QString mIcon;
    QString mSmallIcon;
    QVariant mTag;
    int mRow = 0;
    bool mSelected = false;
};

// A column of the details view; its width is in twips, and 0 hides it.
class ColumnHeader {
public:
    const QString& Text() const { return mText; }
    void SetText(const QString& text);
    int Width() const { return mWidth; }
    void SetWidth(int twips);
    int Index() const { return mIndex; }

private:
    friend class ListView;
    friend class ColumnHeaderCollection;
    ColumnHeader(ListView* owner, int index, QString text, int width)
        : mOwner(owner), mIndex(index), mText(std::move(text)), mWidth(width)
    {
    }
    ListView* mOwner;
    int mIndex;
    QString mText;
    int mWidth;
};

// ListItems: the items in display order, 1-based, and by key.
class ListItemCollection {
public:
    // Raises ListKeyNotUnique for a key already in the list (an empty key is no key).
    ListItem* Add(const QString& key = {}, const QString& text = {}, const QString& icon = {},
                  const QString& smallIcon = {});
    // An item with every column's text at once, placed in a sorted list by all of them.
    ListItem* Add(const QString& key, const ListItemTexts& texts, const QString& icon,
                  const QString& smallIcon);
    void Remove(int index);
    void Remove(const QString& key);
    // Removes the items of these keys in one change of the list, however many they are; keys
    // that the list does not hold are passed over.
    void RemoveKeys(const QStringList& keys);
    void Clear();
    int Count() const;
    // Raise ListIndexOutOfBounds / ListElementNotFound as the runtime does.
    ListItem* Item(int index) const;
    ListItem* Item(const QString& key) const;
    // The item of that key, or null.
    ListItem* Find(const QString& key) const;

private:
    friend class ListView;
    explicit ListItemCollection(ListView* owner) : mOwner(owner) {}
    ListView* mOwner;
};

class ColumnHeaderCollection {
public:
    ColumnHeader* Add(const QString& text, int widthTwips = 1440);
    int Count() const;
    ColumnHeader* Item(int index) const;
    void Clear();

private:
    friend class ListView;
    explicit ColumnHeaderCollection(ListView* owner) : mOwner(owner) {}
    ListView* mOwner;
};

// The runtime's list view: one model shown as large icons, small icons, a list or details,
// with one selection shared by the four views. SelectedItem is the current (focus) item,
// which need not be selected; the selection is the set of items whose Selected is true.
class ListView : public QWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    ListItemCollection& ListItems() { return mItems; }
    const ListItemCollection& ListItems() const { return mItems; }
    ColumnHeaderCollection& ColumnHeaders() { return mColumns; }
    const ColumnHeaderCollection& ColumnHeaders() const { return mColumns; }

    int View() const { return mView; }
    void SetView(int view);
    int Arrange() const { return mArrange; }
    // Any arrangement other than none packs the icons from the top left again.
    void SetArrange(int arrange);

    bool Sorted() const { return mSorted; }
    void SetSorted(bool sorted);
    int SortKey() const { return mSortKey; }
    void SetSortKey(int column);
    int SortOrder() const { return mSortOrder; }
    void SetSortOrder(int order);

    bool MultiSelect() const { return mMultiSelect; }
    void SetMultiSelect(bool on);

    ImageList* Icons() const { return mIcons; }
    void SetIcons(ImageList* list);
    ImageList* SmallIcons() const { return mSmallIcons; }
    void SetSmallIcons(ImageList* list);

    // The current item, or null; setting it also selects it.
    ListItem* SelectedItem() const;
    void SetSelectedItem(ListItem* item);
    // The first item shown in the list's window, or null.
    ListItem* GetFirstVisible() const;
    void SelectAll();
    void ClearSelection();
    // The selected items in display order; a few selected are found without a walk over every
    // item.
    QList<ListItem*> SelectedItems() const;
    int SelectedCount() const { return int(mSelectedItems.size()); }

    // Many adds between these raise one insert notification (and one sort).
    void BeginUpdate();
    void EndUpdate();

    QString Name() const { return objectName(); }
    // What a screen reader calls the list, in every view.
    void SetAccessibleName(const QString& name);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }
    // Place and size in twips.
    int Width() const { return mWidthTwips; }
    int Height() const;
    void Move(int left, int top, int width = -1, int height = -1);

    // The view that shows the list now (for focus and tests).
    QAbstractItemView* activeView() const;
    QListView* iconView() const { return mListView; }
    QTreeView* detailsView() const { return mTreeView; }

signals:
    void ColumnClick(platform::ColumnHeader* column);
    void ItemClick(platform::ListItem* item);
    void DblClick();
    // Setting keyAscii to 0 drops the key.
    void KeyPress(int& keyAscii);
    void MouseUp(int button, int shift, int x, int y);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ListItem;
    friend class ListModel;
    friend class ColumnHeader;
    friend class ListItemCollection;
    friend class ColumnHeaderCollection;

    int rowOf(const ListItem* item) const;
    std::optional<int> sortColumn() const;
    void removeItems(const std::vector<ListItem*>& doomed);
    void flush();
    void sort();
    void applyView();
    void applyColumnWidth(const ColumnHeader* column);
    void itemChanged(ListItem* item, int column);
    QIcon iconFor(const ListItem* item) const;
    void setItemSelected(ListItem* item, bool selected);
    void clearSelectedFlags();
    void scheduleSelectionSync();
    void syncSelection();
    void rangesReady(const QItemSelection& selection);
    void selectionChangedInView(const QItemSelection& selected, const QItemSelection& deselected);

    ListItemCollection mItems{this};
    ColumnHeaderCollection mColumns{this};
    std::vector<std::unique_ptr<ColumnHeader>> mColumnList;
    ListModel* mModel;
    QItemSelectionModel* mSelection;
    QStackedLayout* mStack;
    QListView* mListView;
    QTreeView* mTreeView;
    ImageList* mIcons = nullptr;
    ImageList* mSmallIcons = nullptr;
    mutable QHash<QString, QIcon> mIconCache;
    mutable QHash<QString, QIcon> mSmallIconCache;
    int mView = lvwIcon;
    int mArrange = lvwNone;
    bool mSorted = false;
    int mSortKey = 0;
    int mSortOrder = lvwAscending;
    bool mMultiSelect = false;
    int mUpdateDepth = 0;
    int mWidthTwips = 0;
    bool mApplyingWidth = false;
    QSet<ListItem*> mSelectedItems;
    bool mSyncPending = false;
    bool mSyncing = false;
};

} // namespace platform
