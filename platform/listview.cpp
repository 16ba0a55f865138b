/*
 * Shows a list of items in four modes over one model and one selection model, both shared by a
 * grid view (icon, small icon and list modes) and a tree view (report mode). The items'
 * `mSelected` flags and the `mSelectedItems` set hold the selection: changes from code reach Qt
 * through `syncSelection`, and changes made in a view come back through `selectionChangedInView`.
 * Items added between `BeginUpdate` and `EndUpdate` wait in the model behind the shown rows until
 * `flush` makes them known. Code that needs model indexes for such items has to flush first.
 */
#include "platform/listview.h"

#include "platform/errors.h"
#include "platform/gridview.h"
#include "platform/imagelist.h"
#include "platform/keys.h"
#include "platform/listmodel.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTreeView>
#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace platform {

namespace {
// Cell sizes in pixels, handed to the grid view by `applyView` according to the mode.
constexpr QSize LargeGrid(80, 72);
constexpr QSize SmallGrid(160, 20);
constexpr QSize ListGrid(200, 20);

// The codes are single bits, 1, 2 and 4; any further button gives 0.
int MouseButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}
// The views pass the runtime's events on after their own handling.
template <class Base> class EventView : public Base {
public:
    // The base gets no parent here; adding the view to the owner's stacked layout gives it one.
    explicit EventView(ListView* owner) : mOwner(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString text = event->text();
        // Keys without a character, such as the arrows, have empty text and go straight to the
        // base, as do Alt combinations.
        if (text.size() == 1 && !(event->modifiers() & Qt::AltModifier)) {
            int keyAscii = text.at(0).unicode();
            // If the variable holds 0 after the signal, the key ends here and the view does not
            // act on it. With any other value the base gets the original event, not the number.
            emit mOwner->KeyPress(keyAscii);
            if (keyAscii == 0)
                return;
        }
        Base::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The base goes first, so the click on an item raises ItemClick before MouseUp. The
        // position counts from the viewport, which in the report begins below the column header.
        Base::mouseReleaseEvent(event);
        const QPoint at = event->position().toPoint();
        emit mOwner->MouseUp(MouseButtonCode(event->button()),
                             ShiftFromModifiers(event->modifiers()), PixelsToTwips(at.x()),
                             PixelsToTwips(at.y()));
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        Base::mouseDoubleClickEvent(event);
        emit mOwner->DblClick();
    }

private:
    ListView* mOwner;
};
} // namespace

// ---- ColumnHeader

void ColumnHeader::SetText(const QString& text)
{
    mText = text;
    mOwner->mModel->headersChanged();
}

void ColumnHeader::SetWidth(int twips)
{
    // A negative width is stored as 0, which `applyColumnWidth` turns into a hidden column.
    mWidth = std::max(0, twips);
    mOwner->applyColumnWidth(this);
}

// ---- collections

ListItem* ListItemCollection::Add(const QString& key, const QString& text, const QString& icon,
                                  const QString& smallIcon)
{
    return Add(key, ListItemTexts{text}, icon, smallIcon);
}

ListItem* ListItemCollection::Add(const QString& key, const ListItemTexts& texts,
                                  const QString& icon, const QString& smallIcon)
{
    // An open batch and the sort settings are read anew for each item: within a batch it goes
    // behind the others, and sorting is left to `flush`.
    return mOwner->mModel->add(key, texts, icon, smallIcon, mOwner->mUpdateDepth > 0,
                               mOwner->sortColumn(), mOwner->mSortOrder == lvwDescending);
}

void ListItemCollection::Remove(int index)
{
    // Pending items are put in their final order before the index is used. With A and C shown and
    // B pending in a sorted list, index 2 means B after the flush, where it would have meant C
    // before.
    mOwner->flush();
    ListItem* item = Item(index);
    if (!item->mKey.isEmpty())
        mOwner->mModel->takeKey(item->mKey);
    mOwner->removeItems({item});
}

// A key that the list does not hold is passed over, where removal by a single key raises
// ElementNotFound.
void ListItemCollection::RemoveKeys(const QStringList& keys)
{
    mOwner->flush();
    std::vector<ListItem*> doomed;
    // Taken from the keys at once, so that a key named twice goes once.
    for (const QString& key : keys)
        if (ListItem* item = mOwner->mModel->takeKey(key))
            doomed.push_back(item);
    // `removeItems` treats everything but a single item as a bulk removal, so an empty list is
    // kept away from it.
    if (!doomed.empty())
        mOwner->removeItems(doomed);
}

void ListItemCollection::Remove(const QString& key)
{
    Remove(Item(key)->Index());
}

void ListItemCollection::Clear()
{
    // The set holds plain pointers to items, so it is emptied before the model lets go of them.
    mOwner->mSelectedItems.clear();
    mOwner->mModel->clear();
}

int ListItemCollection::Count() const
{
    return mOwner->mModel->count();
}

ListItem* ListItemCollection::Item(int index) const
{
    // Indexes count from 1, so index 1 is row 0. Items of an open batch count too, in the order of
    // their adding until a flush sorts them.
    if (index < 1 || index > Count())
        Raise(errors::IndexOutOfBounds);
    return mOwner->mModel->at(index - 1);
}

ListItem* ListItemCollection::Item(const QString& key) const
{
    ListItem* item = Find(key);
    if (!item)
        Raise(errors::ElementNotFound);
    return item;
}

// Gives null for an unknown key, for callers that want to test without an error.
ListItem* ListItemCollection::Find(const QString& key) const
{
    return mOwner->mModel->find(key);
}

ColumnHeader* ColumnHeaderCollection::Add(const QString& text, int widthTwips)
{
    auto& list = mOwner->mColumnList;
    const int n = int(list.size());
    // The model always has one column; the first header takes it over.
    const bool newColumn = n > 0;
    // The model announces the column before the list grows. With two headers present, `n` is 2:
    // model column 2 is announced and the new header gets index 3.
    if (newColumn)
        mOwner->mModel->beginColumns(n, n, true);
    list.push_back(std::unique_ptr<ColumnHeader>(
        new ColumnHeader(mOwner, n + 1, text, std::max(0, widthTwips))));
    if (newColumn)
        mOwner->mModel->endColumns(true);
    mOwner->mModel->headersChanged();
    // Only after the insertion has ended does the tree's header have a section to size.
    mOwner->applyColumnWidth(list.back().get());
    return list.back().get();
}

int ColumnHeaderCollection::Count() const
{
    return int(mOwner->mColumnList.size());
}

ColumnHeader* ColumnHeaderCollection::Item(int index) const
{
    if (index < 1 || index > Count())
        Raise(errors::IndexOutOfBounds);
    return mOwner->mColumnList[size_t(index - 1)].get();
}

void ColumnHeaderCollection::Clear()
{
    auto& list = mOwner->mColumnList;
    const int n = int(list.size());
    // Column 0 stays in the model even without headers. Clearing four headers therefore removes
    // columns 1 to 3, and clearing one removes none.
    if (n > 1)
        mOwner->mModel->beginColumns(1, n - 1, false);
    list.clear();
    if (n > 1)
        mOwner->mModel->endColumns(false);
    mOwner->mModel->headersChanged();
}

// ---- ListView

ListView::ListView(QWidget* parent)
    : QWidget(parent), mModel(new ListModel(this)),
      mSelection(new QItemSelectionModel(mModel, this)), mStack(new QStackedLayout(this)),
      mListView(new EventView<GridView>(this)), mTreeView(new EventView<QTreeView>(this))
{
    mStack->setContentsMargins(0, 0, 0, 0);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(mListView), static_cast<QAbstractItemView*>(mTreeView)}) {
        view->setModel(mModel);
        // `setModel` gives each view a selection model of its own. It is replaced by the shared
        // one, so that both views agree on selection and current item, and deleted here because Qt
        // leaves that to the caller.
        QItemSelectionModel* own = view->selectionModel();
        view->setSelectionModel(mSelection);
        delete own;
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
            if (index.isValid())
                emit ItemClick(mModel->at(index.row()));
        });
        mStack->addWidget(view);
    }

    mTreeView->setRootIsDecorated(false);
    mTreeView->setItemsExpandable(false);
    // Lets the tree take one row's height for all instead of measuring each row of a long list.
    mTreeView->setUniformRowHeights(true);
    mTreeView->setAllColumnsShowFocus(true);
    // Sorting belongs to the model; a click on a header only raises ColumnClick.
    mTreeView->setSortingEnabled(false);
    QHeaderView* header = mTreeView->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    connect(mSelection, &QItemSelectionModel::selectionChanged, this,
            &ListView::selectionChangedInView);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        // Without any header the model still has a column, so section 0 can exist while `Count` is
        // 0; the test keeps `Item` from raising.
        if (section < mColumns.Count())
            emit ColumnClick(mColumns.Item(section + 1));
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // A width the user dragged becomes the column's width.
        if (mApplyingWidth || section >= mColumns.Count())
            return;
        ColumnHeader* column = mColumns.Item(section + 1);
        // The twips are replaced only when the pixels really differ, so a width set from code is
        // not rounded by a resize to the same size.
        if (TwipsToPixels(column->mWidth) != size)
            column->mWidth = PixelsToTwips(size);
    });
    // Gives the views the icon size, cells and page for the initial mode.
    applyView();
}

ListView::~ListView()
{
    // The views go first: while they are taken down they still ask for headers and rows.
    delete mTreeView;
    delete mListView;
}

int ListView::rowOf(const ListItem* item) const
{
    return mModel->rowOf(item);
}

// No value means unsorted, and the model then appends new items. `mSortKey` is kept meanwhile and
// counts again once sorting is turned on.
std::optional<int> ListView::sortColumn() const
{
    return mSorted ? std::optional<int>(mSortKey) : std::nullopt;
}

void ListView::flush()
{
    // `rowCount` is what the views know, `count` is everything: 100 against 120 means 20 items are
    // pending.
    if (mModel->rowCount() == mModel->count())
        return;
    mModel->showPending(mSelection, sortColumn(), mSortOrder == lvwDescending);
    // The reset took the views' selection with it.
    if (!mSelectedItems.isEmpty())
        syncSelection();
}

void ListView::removeItems(const std::vector<ListItem*>& doomed)
{
    // Done while the items still exist, since the set would otherwise keep pointers to removed
    // ones.
    for (ListItem* item : doomed)
        mSelectedItems.remove(item);
    const QModelIndex current = mSelection->currentIndex();
    // Removing the current item leaves no current item, where Qt would pick a neighbour.
    const auto dropCurrent = [&] {
        mSelection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    };
    if (doomed.size() == 1) {
        const int row = rowOf(doomed.front());
        if (current.isValid() && current.row() == row)
            dropCurrent();
        mModel->remove(row);
        return;
    }
    // `mRow` is read directly below, so each row number has to be right first.
    mModel->renumber();
    // One mark per row: with five items and those of rows 1 and 3 doomed, the marks are 0 1 0 1 0.
    std::vector<char> gone(size_t(mModel->count()));
    for (const ListItem* item : doomed)
        gone[size_t(item->mRow)] = 1;
    if (current.isValid() && gone[size_t(current.row())])
        dropCurrent();
    // The views carry no selection through the change and draw nothing during it; the items'
    // flags give the selection back afterwards.
    const bool hadSelection = mSelection->hasSelection();
    // Goes through `rangesReady` because that holds back `selectionChangedInView`; the flags of
    // the remaining items survive and can be synced later.
    if (hadSelection)
        rangesReady({});
    // Inside an open batch updates are off already and have to stay off, so the former state is
    // restored instead of turning them on.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // The count matches the marks only if each item stands in `doomed` once, which `RemoveKeys`
    // ensures by taking the keys.
    mModel->removeRows(gone, int(doomed.size()));
    setUpdatesEnabled(updates);
    if (hadSelection)
        syncSelection();
}

void ListView::BeginUpdate()
{
    // Calls may nest; only the outermost pair switches drawing off and on.
    if (mUpdateDepth++ > 0)
        return;
    setUpdatesEnabled(false);
    mModel->reserveKeysForRefill();
}

void ListView::EndUpdate()
{
    // A call without a matching `BeginUpdate` does nothing, so the depth cannot fall below 0.
    if (mUpdateDepth == 0 || --mUpdateDepth > 0)
        return;
    // Comes before drawing is turned on, so that the new rows appear in one repaint.
    flush();
    setUpdatesEnabled(true);
}

void ListView::sort()
{
    // Rows of a batch are sorted as they are shown.
    if (mModel->rowCount() != mModel->count())
        flush();
    else
        mModel->sortByColumn(mSortKey, mSortOrder == lvwDescending);
}

void ListView::SetSorted(bool sorted)
{
    // Stored before sorting, because with pending items `sort` ends in `flush`, which sorts only
    // while this is set.
    mSorted = sorted;
    if (sorted)
        sort();
}

void ListView::SetSortKey(int column)
{
    mSortKey = std::max(0, column);
    if (mSorted)
        sort();
}

void ListView::SetSortOrder(int order)
{
    // Any value other than `lvwDescending` counts as ascending.
    mSortOrder = order == lvwDescending ? lvwDescending : lvwAscending;
    if (mSorted)
        sort();
}

void ListView::SetMultiSelect(bool on)
{
    mMultiSelect = on;
    const auto mode =
        on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    mListView->setSelectionMode(mode);
    mTreeView->setSelectionMode(mode);
}

void ListView::setItemSelected(ListItem* item, bool selected)
{
    if (item->mSelected == selected)
        return;
    // Has to run before the item enters the set, or its own flag would be cleared with the others.
    if (selected && !mMultiSelect)
        clearSelectedFlags();
    item->mSelected = selected;
    if (selected)
        mSelectedItems.insert(item);
    else
        mSelectedItems.remove(item);
    scheduleSelectionSync();
}

void ListView::clearSelectedFlags()
{
    for (ListItem* item : std::as_const(mSelectedItems))
        item->mSelected = false;
    mSelectedItems.clear();
}

// Selecting items one by one in Qt's selection model costs time in the number of ranges
// already selected, so the items' flags are the selection and the views get it in one step.
void ListView::scheduleSelectionSync()
{
    // Selecting 500 items in a loop queues one call; it runs from the event loop and sees the
    // flags as they are by then.
    if (mSyncPending)
        return;
    mSyncPending = true;
    QMetaObject::invokeMethod(this, &ListView::syncSelection, Qt::QueuedConnection);
}

void ListView::syncSelection()
{
    // A direct call leaves a queued one in place; that one later just sets the views from the
    // flags again.
    mSyncPending = false;
    QItemSelection selection;
    // Only shown rows have indexes for the views. A selected item that is still pending is left
    // out here and comes in when `flush` syncs.
    const int rows = mModel->rowCount();
    const int last = mModel->columnCount() - 1;
    if (mSelectedItems.size() <= 8) {
        // A few selected items: their rows, not a walk over every item.
        for (const ListItem* item : std::as_const(mSelectedItems))
            if (const int row = rowOf(item); row >= 0 && row < rows)
                selection.append(
                    QItemSelectionRange(mModel->index(row, 0), mModel->index(row, last)));
        rangesReady(selection);
        return;
    }
    for (int row = 0; row < rows; ++row) {
        if (!mModel->at(row)->mSelected)
            continue;
        // Neighbouring selected rows become one range. If rows 2, 3, 4 and 7 are selected, `first`
        // is 2 and `row` runs on to 4, giving 2 to 4; the walk goes on at 5 and later adds 7 to 7.
        const int first = row;
        while (row + 1 < rows && mModel->at(row + 1)->mSelected)
            ++row;
        selection.append(QItemSelectionRange(mModel->index(first, 0), mModel->index(row, last)));
    }
    rangesReady(selection);
}

void ListView::rangesReady(const QItemSelection& selection)
{
    // The selection model signals during these calls. Without this mark `selectionChangedInView`
    // would take the clearing for the user's doing and wipe the flags.
    mSyncing = true;
    // Cleared first: comparing a large old selection with a large new one is slow in Qt.
    mSelection->clearSelection();
    if (!selection.isEmpty())
        mSelection->select(selection, QItemSelectionModel::Select);
    mSyncing = false;
}

// Carries a selection made in a view into the flags. No sync is scheduled, since the views already
// show it.
void ListView::selectionChangedInView(const QItemSelection& selected,
                                      const QItemSelection& deselected)
{
    if (mSyncing)
        return;
    auto apply = [this](const QItemSelection& ranges, bool on) {
        for (const QItemSelectionRange& range : ranges)
            for (int row = range.top(); row <= range.bottom(); ++row) {
                ListItem* item = mModel->at(row);
                item->mSelected = on;
                if (on)
                    mSelectedItems.insert(item);
                else
                    mSelectedItems.remove(item);
            }
    };
    // Deselected ranges come first, so a row found in both ends up selected.
    apply(deselected, false);
    apply(selected, true);
}

// This is Qt's current item, which is separate from the flags: with several items selected it is
// still one, and it need not be selected itself.
ListItem* ListView::SelectedItem() const
{
    const QModelIndex current = mSelection->currentIndex();
    return current.isValid() ? mModel->at(current.row()) : nullptr;
}

void ListView::SetSelectedItem(ListItem* item)
{
    // A pending item has no model index that could become current.
    flush();
    if (!item) {
        // Null takes away the current item only; the selected flags stay.
        mSelection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    setItemSelected(item, true);
    // `NoUpdate` leaves the selection alone; it follows from the flag when the queued sync runs.
    mSelection->setCurrentIndex(mModel->index(rowOf(item), 0), QItemSelectionModel::NoUpdate);
}

void ListView::SelectAll()
{
    flush();
    if (mModel->count() == 0)
        return;
    for (ListItem* item : mModel->items()) {
        item->mSelected = true;
        mSelectedItems.insert(item);
    }
    // Synced at once. With more than eight items the walk finds them all in one run, so Qt gets a
    // single range.
    syncSelection();
}

void ListView::ClearSelection()
{
    // Both are tested because a sync may still be queued: the flags can be gone while the views
    // still show a selection.
    if (mSelectedItems.isEmpty() && !mSelection->hasSelection())
        return;
    clearSelectedFlags();
    syncSelection();
}

QList<ListItem*> ListView::SelectedItems() const
{
    QList<ListItem*> result;
    result.reserve(mSelectedItems.size());
    // A few items are sorted by row, so (7, a) and (2, b) give b, a. For more, a walk over the
    // whole list yields display order without a sort.
    if (mSelectedItems.size() <= 8) {
        std::vector<std::pair<int, ListItem*>> rows;
        for (ListItem* item : std::as_const(mSelectedItems))
            rows.emplace_back(rowOf(item), item);
        std::sort(rows.begin(), rows.end());
        for (const auto& row : rows)
            result.append(row.second);
        return result;
    }
    for (ListItem* item : mModel->items())
        if (item->mSelected)
            result.append(item);
    return result;
}

ListItem* ListView::GetFirstVisible() const
{
    const int rows = mModel->rowCount();
    if (rows == 0)
        return nullptr;
    QAbstractItemView* view = activeView();
    const QRect area = view->viewport()->rect();
    if (view == mTreeView) {
        // A point just inside the corner also finds a row that is partly scrolled out at the top.
        const QModelIndex top = mTreeView->indexAt(QPoint(1, 1));
        return top.isValid() ? mModel->at(top.row()) : nullptr;
    }
    // Items are laid out in display order along the flow, so the ones before the window form
    // a prefix: find its end by bisection.
    const bool byColumns = mListView->flow() == QListView::TopToBottom;
    // True when the item ends before the window's edge along the flow; `visualRect` counts from
    // the viewport.
    auto before = [&](int row) {
        const QRect r = mListView->visualRect(mModel->index(row, 0));
        return byColumns ? r.right() < area.left() : r.bottom() < area.top();
    };
    // Rows below `lo` lie before the window and rows from `hi` on do not. With ten rows, three of
    // them scrolled out, `mid` goes 5, 2, 4, 3 and `lo` ends at 3.
    int lo = 0, hi = rows;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (before(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    // The first row not before the window may still lie beside it, so the search goes on until an
    // item meets the window or starts beyond its far edge.
    for (int row = lo; row < rows; ++row) {
        const QRect r = mListView->visualRect(mModel->index(row, 0));
        if (r.intersects(area))
            return mModel->at(row);
        if (byColumns ? r.left() > area.right() : r.top() > area.bottom())
            break;
    }
    return nullptr;
}

void ListView::SetView(int view)
{
    // Tested before anything is stored, so a refused value leaves the mode as it was.
    if (view < lvwIcon || view > lvwReport)
        Raise(errors::InvalidProcedureCall, {}, QStringLiteral("Invalid property value"));
    if (view == mView)
        return;
    mView = view;
    applyView();
}

void ListView::applyView()
{
    const bool hadFocus = activeView()->hasFocus();
    if (mView == lvwReport) {
        mStack->setCurrentWidget(mTreeView);
    } else {
        const bool large = mView == lvwIcon;
        static_cast<GridView*>(mListView)->setIconsAbove(large);
        mListView->setWordWrap(large);
        // `GetFirstVisible` reads this flow to know along which axis to search.
        mListView->setFlow(mView == lvwList ? QListView::TopToBottom : QListView::LeftToRight);
        const ImageList* images = large ? mIcons : mSmallIcons;
        // Without an image list a default icon size keeps the layout usable.
        mListView->setIconSize(images ? images->size() : (large ? QSize(32, 32) : QSize(16, 16)));
        mListView->setGridSize(large ? LargeGrid : (mView == lvwSmallIcon ? SmallGrid : ListGrid));
        mStack->setCurrentWidget(mListView);
        // The icon shown depends on the view.
        mModel->allChanged();
    }
    if (hadFocus)
        activeView()->setFocus();
}

void ListView::SetArrange(int arrange)
{
    mArrange = arrange;
    if (arrange != lvwNone && mView <= lvwSmallIcon)
        mListView->doItemsLayout();
}

void ListView::SetIcons(ImageList* list)
{
    mIcons = list;
    // The cache goes by key alone, and the same key may stand for another picture in the new list.
    mIconCache.clear();
    applyView();
}

void ListView::SetSmallIcons(ImageList* list)
{
    mSmallIcons = list;
    mSmallIconCache.clear();
    // `applyView` sets the icon size of the grid view only, so the tree gets its size here.
    mTreeView->setIconSize(list ? list->size() : QSize(16, 16));
    applyView();
}

QIcon ListView::iconFor(const ListItem* item) const
{
    const bool large = mView == lvwIcon;
    const ImageList* images = large ? mIcons : mSmallIcons;
    const QString& key = large ? item->mIcon : item->mSmallIcon;
    if (!images || key.isEmpty())
        return {};
    auto& cache = large ? mIconCache : mSmallIconCache;
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    // A missing picture is not cached, so it is found once the image list has it. A cached one is
    // returned without asking the list again.
    if (!images->contains(key))
        return {};
    return *cache.insert(key, images->icon(key));
}

void ListView::itemChanged(ListItem* item, int column)
{
    // A text of a column beyond the model's has no cell to redraw.
    if (column >= mModel->columnCount())
        return;
    mModel->rowChanged(rowOf(item), column);
}

void ListView::applyColumnWidth(const ColumnHeader* column)
{
    // Hiding and resizing make the header report new sizes; the mark keeps the handler from taking
    // them for a user's drag.
    mApplyingWidth = true;
    QHeaderView* header = mTreeView->header();
    // Column indexes count from 1, header sections from 0.
    const int section = column->mIndex - 1;
    header->setSectionHidden(section, column->mWidth == 0);
    if (column->mWidth > 0)
        header->resizeSection(section, TwipsToPixels(column->mWidth));
    mApplyingWidth = false;
}

QAbstractItemView* ListView::activeView() const
{
    return mView == lvwReport ? static_cast<QAbstractItemView*>(mTreeView)
                              : static_cast<QAbstractItemView*>(mListView);
}

void ListView::SetAccessibleName(const QString& name)
{
    setAccessibleName(name);
    // The inner views take the keyboard focus, so assistive tools need the name on them too.
    mListView->setAccessibleName(name);
    mTreeView->setAccessibleName(name);
}

// Converted back from pixels, so it may differ slightly from the twips given to `Move`.
int ListView::Height() const
{
    return PixelsToTwips(height());
}

void ListView::Move(int left, int top, int width, int height)
{
    // Stored before `setGeometry`, whose resize event compares it with the new pixels and keeps it
    // if they match. At 15 twips a pixel, 1000 twips is no whole number of pixels and could not be
    // recovered from them. A negative width or height keeps the present one.
    if (width >= 0)
        mWidthTwips = width;
    setGeometry(TwipsToPixels(left), TwipsToPixels(top),
                width >= 0 ? TwipsToPixels(width) : this->width(),
                height >= 0 ? TwipsToPixels(height) : this->height());
}

void ListView::resizeEvent(QResizeEvent* event)
{
    // Keep the exact twips of a width set from code; a width set otherwise counts in pixels.
    if (TwipsToPixels(mWidthTwips) != width())
        mWidthTwips = PixelsToTwips(width());
    QWidget::resizeEvent(event);
}

} // namespace platform
