/*
 * Shows the rows of a model as cells of one fixed size, working out where each cell lies from its
 * row number instead of keeping a layout. The private helpers compute in contents coordinates, and
 * the overrides that Qt calls add or subtract the scroll bars' values to get from the viewport to
 * the contents and back. Painting, hit testing, selecting and key movement share that arithmetic,
 * so a change to the cell size or the wrapping must be made in the helpers to keep them in step.
 * The wrapping depends on the size of the viewport, and the scroll ranges are set again from the
 * same numbers when rows come or go.
 */
#include "platform/gridview.h"

#include <QAbstractItemDelegate>
#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace platform {

namespace {
// Between a cell's edge and what its item draws.
constexpr int CellMargin = 2;
} // namespace

GridView::GridView(QWidget* parent) : QListView(parent)
{
    // List mode flows top to bottom by default, so a new view runs in columns until its flow is
    // set to left to right.
    setViewMode(ListMode);
    setMovement(Static);
    setWrapping(true);
    setUniformItemSizes(true);
}

void GridView::setIconsAbove(bool above)
{
    // Changes only how an item is drawn inside its cell, not the size of the cell, so a repaint is
    // enough and the scroll ranges stay.
    mIconsAbove = above;
    viewport()->update();
}

QSize GridView::cell() const
{
    // Until a grid size is set, QListView returns an invalid one. The fallback of 100 by 20 keeps
    // both sides above zero, which the divisions by them in the other methods need.
    const QSize grid = gridSize();
    return grid.isValid() && !grid.isEmpty() ? grid : QSize(100, 20);
}

int GridView::rows() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int GridView::perLine() const
{
    const QSize size = viewport()->size();
    // Only whole cells count: a viewport 350 wide with cells 100 wide holds 3 to a line and leaves
    // 50 pixels bare. At least 1, because a window narrower than a cell would otherwise make
    // cellOf divide by zero.
    return std::max(1,
                    byColumns() ? size.height() / cell().height() : size.width() / cell().width());
}

QRect GridView::cellOf(int row) const
{
    const QSize c = cell();
    const int line = row / perLine();
    const int place = row % perLine();
    return byColumns() ? QRect(line * c.width(), place * c.height(), c.width(), c.height())
                       : QRect(place * c.width(), line * c.height(), c.width(), c.height());
}

int GridView::rowAt(QPoint point) const
{
    const QSize c = cell();
    // Refused before dividing, since integer division rounds towards zero: -5 / 100 gives 0 and
    // would hit the first line.
    if (point.x() < 0 || point.y() < 0)
        return -1;
    const int along = byColumns() ? point.y() / c.height() : point.x() / c.width();
    const int line = byColumns() ? point.x() / c.width() : point.y() / c.height();
    // The bare strip after the last whole cell belongs to no row. Without this test, place 3 of a
    // line of 3 would be taken for the first cell of the next line.
    if (along >= perLine())
        return -1;
    // Computed in 64 bits, since a point far out could overflow an int; it is narrowed only once
    // it is known to be below the row count.
    const qint64 row = qint64(line) * perLine() + along;
    return row < rows() ? int(row) : -1;
}

std::pair<int, int> GridView::rowsIn(const QRect& contents) const
{
    const QSize c = cell();
    const int across = byColumns() ? c.width() : c.height();
    const int from = byColumns() ? contents.left() : contents.top();
    const int to = byColumns() ? contents.right() : contents.bottom();
    const int firstLine = std::max(0, from / across);
    const int lastLine = to < 0 ? -1 : to / across;
    const qint64 first = qint64(firstLine) * perLine();
    const qint64 last = std::min<qint64>(qint64(lastLine + 1) * perLine(), rows()) - 1;
    // Past the end, first is cut to the row count and last to one less, which again makes an empty
    // range.
    return {int(std::min<qint64>(first, rows())), int(last)};
}

QModelIndex GridView::indexOf(int row) const
{
    return model() ? model()->index(row, modelColumn(), rootIndex()) : QModelIndex();
}

QRect GridView::visualRect(const QModelIndex& index) const
{
    // Only direct children of the root have a cell. The column is not looked at, so each index of
    // a row gives the same rectangle.
    if (!index.isValid() || index.parent() != rootIndex() || index.row() >= rows())
        return {};
    return cellOf(index.row()).translated(-horizontalOffset(), -verticalOffset());
}

QModelIndex GridView::indexAt(const QPoint& point) const
{
    const int row = rowAt(point + QPoint(horizontalOffset(), verticalOffset()));
    return row < 0 ? QModelIndex() : indexOf(row);
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.row() >= rows())
        return;
    const QRect target = cellOf(index.row());
    // Only the bar that runs across the lines is moved. The bar clamps what it is given to its
    // range, so targets near either end need no check here.
    QScrollBar* bar = byColumns() ? horizontalScrollBar() : verticalScrollBar();
    const int start = byColumns() ? target.left() : target.top();
    const int length = byColumns() ? target.width() : target.height();
    const int window = byColumns() ? viewport()->width() : viewport()->height();
    const int now = bar->value();
    switch (hint) {
    case PositionAtTop:
        bar->setValue(start);
        break;
    case PositionAtBottom:
        bar->setValue(start + length - window);
        break;
    case PositionAtCenter:
        // Puts the middle of the cell in the middle of the window: a cell at 400, 20 long, in a
        // window of 200 gives 310.
        bar->setValue(start - (window - length) / 2);
        break;
    case EnsureVisible:
        // Moves as little as possible: a cell before the window is brought to its start, one past
        // the end to its end. With the bar at 100 and a window of 200, a cell at 290, 20 long,
        // ends at 310, so the bar goes to 110.
        if (start < now)
            bar->setValue(start);
        else if (start + length > now + window)
            bar->setValue(start + length - window);
        break;
    }
}

void GridView::doItemsLayout()
{
    // Nothing to lay out: the scroll range and a repaint follow the count of rows.
    QAbstractItemView::doItemsLayout();
}

void GridView::setModel(QAbstractItemModel* model)
{
    // A lambda cannot be named in a disconnect, so it goes by signal and receiver. Left connected,
    // an old model that lives on would still trigger repaints here.
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::rowsRemoved, this, nullptr);
    QListView::setModel(model);
    // QAbstractItemView has a virtual function for rows about to go but none for rows gone, and
    // the scroll range needs the lowered count, hence the signal.
    if (model)
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex& parent, int first, int) {
                    if (parent == rootIndex())
                        rowsMovedFrom(first);
                });
}

void GridView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // Qt's list view would lay out every item again here.
    QAbstractItemView::rowsInserted(parent, start, end);
    // Rows before the first new one keep their cells, so only those from it on need drawing. Rows
    // under another parent are not shown.
    if (parent == rootIndex())
        rowsMovedFrom(start);
}

void GridView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Past Qt's list view, which would lay out every item again; what moved is drawn again
    // once the rows are gone.
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void GridView::rowsMovedFrom(int row)
{
    // Must come first: a shorter range can pull the scroll bars back, and the offsets read below
    // have to be the new ones.
    updateGeometries();
    const QRect window = viewport()->rect().translated(horizontalOffset(), verticalOffset());
    const auto [first, last] = rowsIn(window);
    const int from = std::max(row, first);
    // One past the last row is still let through: after row 9 of 10 is removed, last is 8, and the
    // cell that row 9 left has to be wiped.
    if (from > last + 1)
        return;
    // The rest of the line or column the row is in, then everything after it in the window.
    const QRect start = cellOf(from);
    // For row 4 with 3 cells to a line of 100 by 20, this is the strip from x 100 at y 20 to the
    // right edge; the part added next starts at y 40. QRect's right and bottom are the last pixels
    // inside, hence the added ones.
    QRegion region =
        byColumns()
            ? QRect(start.left(), start.top(), start.width(), window.bottom() - start.top() + 1)
            : QRect(start.left(), start.top(), window.right() - start.left() + 1, start.height());
    region += byColumns() ? QRect(start.right() + 1, window.top(), window.right() - start.right(),
                                  window.height())
                          : QRect(window.left(), start.bottom() + 1, window.width(),
                                  window.bottom() - start.bottom());
    viewport()->update(region.translated(-horizontalOffset(), -verticalOffset()));
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = rows();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current item, whichever key is pressed goes to the first row.
    if (!current.isValid())
        return indexOf(0);
    const int line = perLine();
    const QSize c = cell();
    // A page is the number of whole lines in the window times the cells in a line: a height of 110
    // with cells 20 high and 3 to a line makes 15 rows. At least one line, so that the page keys
    // still move in a very low window.
    const int page = std::max(1, byColumns() ? viewport()->width() / c.width()
                                             : viewport()->height() / c.height()) *
                     line;
    int row = current.row();
    switch (action) {
    // Along the flow a step is one row, so going left from the start of a line lands on the end of
    // the line before; across the flow it is a whole line.
    case MoveLeft:
        row -= byColumns() ? line : 1;
        break;
    case MoveRight:
        row += byColumns() ? line : 1;
        break;
    case MoveUp:
        row -= byColumns() ? 1 : line;
        break;
    case MoveDown:
        row += byColumns() ? 1 : line;
        break;
    case MovePrevious:
        --row;
        break;
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= page;
        break;
    case MovePageDown:
        row += page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    }
    // Steps beyond either end stop at the first or last row. With 8 rows, 3 to a line, going down
    // from row 5 asks for row 8 and lands on 7, although that is not straight below.
    return indexOf(std::clamp(row, 0, count - 1));
}

int GridView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int GridView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool GridView::isIndexHidden(const QModelIndex&) const
{
    // A row hidden through QListView still takes up its cell here, because positions follow from
    // the row number alone.
    return false;
}

void GridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    // A rectangle dragged up or to the left has negative sides, so it is normalized before it is
    // moved into the contents.
    const QRect contents = rect.normalized().translated(horizontalOffset(), verticalOffset());
    const int lastColumn = std::max(0, model()->columnCount(rootIndex()) - 1);
    QItemSelection selection;
    const auto [first, last] = rowsIn(contents);
    // The cells that meet the rectangle, as one range per run of rows.
    for (int row = first; row <= last; ++row) {
        // Needed because rowsIn gives whole lines. A rectangle over the first two places of two
        // lines of 3 meets rows 0, 1, 3 and 4, which become two ranges.
        if (!cellOf(row).intersects(contents))
            continue;
        int end = row;
        while (end < last && cellOf(end + 1).intersects(contents))
            ++end;
        selection.append(QItemSelectionRange(model()->index(row, 0, rootIndex()),
                                             model()->index(end, lastColumn, rootIndex())));
        // The loop's own step then goes on from the row after the run.
        row = end;
    }
    // Applied even when no cell was met, so that a command that clears first empties the
    // selection.
    selectionModel()->select(selection, command);
}

QRegion GridView::visualRegionForSelection(const QItemSelection& selection) const
{
    // Only the cells in the window need drawing again.
    const QRect window = viewport()->rect().translated(horizontalOffset(), verticalOffset());
    const auto [first, last] = rowsIn(window);
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex())
            continue;
        // Cut to the rows in the window, so a selection of thousands of rows costs no more than
        // the cells on view.
        for (int row = std::max(first, range.top()); row <= std::min(last, range.bottom()); ++row)
            region += cellOf(row).translated(-horizontalOffset(), -verticalOffset());
    }
    return region;
}

void GridView::updateGeometries()
{
    const QSize c = cell();
    // Rounded up, so that a part-filled last line counts: 7 rows at 3 to a line make 3 lines.
    const int lines = (rows() + perLine() - 1) / perLine();
    const QSize window = viewport()->size();
    QScrollBar* along = byColumns() ? horizontalScrollBar() : verticalScrollBar();
    QScrollBar* across = byColumns() ? verticalScrollBar() : horizontalScrollBar();
    const int contents = lines * (byColumns() ? c.width() : c.height());
    const int visible = byColumns() ? window.width() : window.height();
    along->setRange(0, std::max(0, contents - visible));
    along->setPageStep(visible);
    along->setSingleStep(byColumns() ? c.width() : c.height());
    const int breadth = byColumns() ? c.height() : c.width();
    const int room = byColumns() ? window.height() : window.width();
    // Lines wrap at the window, so this range stays 0 unless a single cell is larger than the
    // window.
    across->setRange(0, std::max(0, breadth - room));
    across->setPageStep(room);
    across->setSingleStep(breadth);
    // Goes past QListView's version, which would set the ranges again from its own layout.
    QAbstractItemView::updateGeometries();
}

void GridView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    // Kept to start each row afresh; otherwise the selected or focus flag of one row would carry
    // over to the next.
    const QStyle::State state = option.state;
    const QItemSelectionModel* selections = selectionModel();
    // Looked up from the cursor at each paint, so it stays right when the contents scroll under a
    // still mouse.
    const QModelIndex hover = viewport()->underMouse()
                                  ? indexAt(viewport()->mapFromGlobal(QCursor::pos()))
                                  : QModelIndex();
    // Large icons show two lines of text, the second cut short with an ellipsis when the text
    // runs on.
    const int height = mIconsAbove ? option.decorationSize.height() +
                                         2 * option.fontMetrics.lineSpacing() + CellMargin
                                   : cell().height();
    const QRect area = event->rect().translated(horizontalOffset(), verticalOffset());
    const auto [first, last] = rowsIn(area);
    for (int row = first; row <= last; ++row) {
        const QRect rect = cellOf(row);
        if (!rect.intersects(area))
            continue;
        const QModelIndex index = indexOf(row);
        option.rect = rect.translated(-horizontalOffset(), -verticalOffset())
                          .adjusted(CellMargin, CellMargin, -CellMargin, -CellMargin);
        // With an icon 32 high and text lines of 15, the limit is 32 + 30 + 2 = 64, so a taller
        // cell stays empty below. Beside-the-icon items have the full cell height as limit, which
        // the margins already keep them under.
        option.rect.setHeight(std::min(option.rect.height(), height));
        option.state = state;
        if (selections && selections->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void GridView::resizeEvent(QResizeEvent* event)
{
    // The lines wrap at the new width at once; no layout to wait for.
    QAbstractItemView::resizeEvent(event);
}

void GridView::scrollContentsBy(int dx, int dy)
{
    // The base class redraws the whole viewport; cells are placed from the bars' values at each
    // paint, so there is nothing else to shift.
    QAbstractItemView::scrollContentsBy(dx, dy);
}

QSize GridView::viewportSizeHint() const
{
    return QAbstractItemView::viewportSizeHint();
}

void GridView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QListView::initViewItemOption(option);
    // Comes after the base call, which fills in the same fields and would overwrite these.
    if (mIconsAbove) {
        option->showDecorationSelected = false;
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }
}

// Qt's list view tells a screen reader which item by its place in its own layout, which this
// view does not keep: the place of an item here is its row.
void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Focus is reported only while the view has it; a change made from code would otherwise draw
    // the screen reader away from the control in use.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent focused(this, QAccessible::Focus);
        focused.setChild(current.row());
        QAccessible::updateAccessibility(&focused);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // A change is reported by the top row of its first range only: selecting rows 3 to 9 at once
    // names row 3.
    if (QAccessible::isActive()) {
        if (!selected.isEmpty()) {
            QAccessibleEvent added(this, QAccessible::SelectionAdd);
            added.setChild(selected.first().top());
            QAccessible::updateAccessibility(&added);
        }
        if (!deselected.isEmpty()) {
            QAccessibleEvent removed(this, QAccessible::SelectionRemove);
            removed.setChild(deselected.first().top());
            QAccessible::updateAccessibility(&removed);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

} // namespace platform
