#pragma once

#include <QListView>

namespace platform {

// The icon, small-icon and list views of a ListView: every item in a cell of the grid size, so
// that where an item lies follows from its row alone. Qt's own list view lays out every item
// again after each insert or removal, which with tens of thousands of items costs milliseconds
// each time; here an insert costs nothing until the visible cells are painted. The flow is
// left to right in lines (icons) or top to bottom in columns (list), wrapping at the window.
class GridView : public QListView {
public:
    explicit GridView(QWidget* parent = nullptr);

    // Large icons stand above their text; small ones beside it.
    void setIconsAbove(bool above);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    void setModel(QAbstractItemModel* model) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QSize viewportSizeHint() const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    QSize cell() const;
    bool byColumns() const { return flow() == TopToBottom; }
    int rows() const;
    // Cells in one line (left to right) or one column (top to bottom).
    int perLine() const;
    // The cell of a row in the contents, before scrolling.
    QRect cellOf(int row) const;
    // The row at a point of the contents, or -1.
    int rowAt(QPoint point) const;
    // The first and last rows whose cells meet a rectangle of the contents; first > last when
    // none do.
    std::pair<int, int> rowsIn(const QRect& contents) const;
    QModelIndex indexOf(int row) const;
    // Rows from this one on moved: the scroll range follows the count, and only the cells in
    // the window from that row on are drawn again.
    void rowsMovedFrom(int row);

    bool mIconsAbove = true;
};

} // namespace platform
