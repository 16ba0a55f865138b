// Sorting, sizing and selecting in a list through the shared helpers.
#include "core/modUtilities.h"
#include "platform/listview.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeView>

using namespace platform;

// The list counts its items and column headers from 1, while column positions for text and sort
// key count from 0, with 0 for the item's own text and 1 for its first subitem. The helpers below
// and the expected values depend on both.
class TestListHelpers : public QObject {
    Q_OBJECT

    static void fill(ListView& lv, int n)
    {
        lv.BeginUpdate();
        // Row i gets the key i, the text P followed by i modulo 3, and the count 100 - i. The text
        // therefore repeats every three rows, which gives ties, while the counts fall from row to
        // row.
        for (int i = 1; i <= n; ++i) {
            ListItem* item =
                lv.ListItems().Add(QString::number(i), QStringLiteral("P%1").arg(i % 3));
            item->SetSubItems(1, QStringLiteral("%1").arg(100 - i));
        }
        lv.EndUpdate();
    }
    // Reads one column from top to bottom in the list's present order, which is how the tests see
    // the result of a sort.
    static QStringList column(ListView& lv, int c)
    {
        QStringList out;
        for (int i = 1; i <= lv.ListItems().Count(); ++i)
            out << lv.ListItems().Item(i)->textAt(c);
        return out;
    }

private slots:
    void columnClicksSortAndFlip()
    {
        ListView lv;
        ColumnHeader* name = lv.ColumnHeaders().Add("Name");
        ColumnHeader* count = lv.ColumnHeaders().Add("Count");
        fill(lv, 4); // P1 99, P2 98, P0 97, P1 96
        lv.SetSelectedItem(lv.ListItems().Item(1));

        // The first call on a column sorts it ascending. Count is the second header, so the sort
        // key is 1.
        modUtilities::SortListView(&lv, count);
        QVERIFY(lv.Sorted());
        QCOMPARE(lv.SortKey(), 1);
        QCOMPARE(lv.SortOrder(), int(lvwAscending));
        QCOMPARE(column(lv, 1), QStringList({"96", "97", "98", "99"}));
        // A second call with the same column only turns the order round, and a third turns it
        // back.
        modUtilities::SortListView(&lv, count);
        QCOMPARE(lv.SortOrder(), int(lvwDescending));
        QCOMPARE(column(lv, 1), QStringList({"99", "98", "97", "96"}));
        modUtilities::SortListView(&lv, count);
        QCOMPARE(lv.SortOrder(), int(lvwAscending));

        // Another column sorts ascending whatever the order was; ties keep their order.
        modUtilities::SortListView(&lv, count);
        // The call before left the list descending, as 99, 98, 97, 96, so ascending here cannot be
        // an order carried over.
        modUtilities::SortListView(&lv, name);
        QCOMPARE(lv.SortKey(), 0);
        QCOMPARE(lv.SortOrder(), int(lvwAscending));
        QCOMPARE(column(lv, 0), QStringList({"P0", "P1", "P1", "P2"}));
        // Rows 99 and 96 both have the text P1. They stood in that order before this sort and must
        // still do so after it.
        QCOMPARE(column(lv, 1), QStringList({"97", "99", "96", "98"}));
    }

    void sortingAnEmptyListReportsNothing()
    {
        ListView lv;
        ColumnHeader* name = lv.ColumnHeaders().Add("Name");
        // With no item there is nothing selected to scroll to, yet the sort state must still be
        // set.
        modUtilities::SortListView(&lv, name);
        QVERIFY(lv.Sorted());
        QCOMPARE(lv.ListItems().Count(), 0);
    }

    void sortingScrollsTheSelectedItemIntoView()
    {
        ListView lv;
        lv.SetView(lvwReport);
        ColumnHeader* count = lv.ColumnHeaders().Add("Name");
        lv.ColumnHeaders().Add("Count");
        fill(lv, 80);
        lv.resize(300, 150);
        lv.show();
        // Rows have no dependable positions on screen until the window has been laid out and
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&lv));
        // Row 80 has the text P2, since 80 modulo 3 is 2, and it is the last of its ties, so it
        // ends at the bottom again. A list 150 pixels high cannot show that row without scrolling.
        ListItem* last = lv.ListItems().Item(80);
        lv.SetSelectedItem(last);
        modUtilities::SortListView(&lv, count);
        QTreeView* view = lv.detailsView();
        // Index counts from 1 and the model's rows from 0, hence the subtraction. The rectangle is
        // in viewport coordinates, so overlapping the viewport means that at least part of the row
        // can be seen.
        const QRect r = view->visualRect(view->model()->index(last->Index() - 1, 0));
        QVERIFY(view->viewport()->rect().intersects(r));
    }

    // The widths are for a list 10000 wide. Both rows add up to 9650, as 5000 + 3000 + 1650 and as
    // 5000 + 4650, so 350 is left over.
    void sizeListColumns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("status list") << "lvPaid" << 4 << QList<int>({5000, 3000, 1650, 0});
        QTest::newRow("new list") << "lvNew" << 2 << QList<int>({5000, 4650});
    }
    void sizeListColumns()
    {
        QFETCH(QString, name);
        QFETCH(int, columns);
        QFETCH(QList<int>, widths);
        ListView lv;
        lv.setObjectName(name);
        // Visible columns start at 1440, a width no row expects, so the widths read back must come
        // from the helper. The fourth starts at 0 and has to stay there.
        for (int c = 1; c <= columns; ++c)
            lv.ColumnHeaders().Add(QStringLiteral("C%1").arg(c), c == 4 ? 0 : 1440);
        lv.Move(0, 0, 10000, 3000);
        // Checked first, because the expected widths hold only for a list exactly this wide.
        QCOMPARE(lv.Width(), 10000);
        modUtilities::SizeListColumns(&lv);
        QList<int> got;
        for (int c = 1; c <= columns; ++c)
            got << lv.ColumnHeaders().Item(c)->Width();
        QCOMPARE(got, widths);
        QVERIFY(lv.Visible());
        // Header sections count from 0, so section 3 is the fourth column, the one of width 0.
        if (columns == 4)
            QVERIFY(lv.detailsView()->header()->isSectionHidden(3));
    }

    void selectFirstVisibleItemAfterScrolling()
    {
        ListView lv;
        lv.SetMultiSelect(true);
        lv.SetView(lvwReport);
        lv.ColumnHeaders().Add("Name");
        fill(lv, 300);
        lv.resize(300, 200);
        lv.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lv));
        // Two items near the top are selected before the list is scrolled away from them, so the
        // helper has to clear selections that are out of sight.
        lv.ListItems().Item(2)->SetSelected(true);
        lv.ListItems().Item(5)->SetSelected(true);
        lv.ListItems().Item(200)->EnsureVisible();
        ListItem* first = lv.GetFirstVisible();
        // Confirms that the scroll really moved past both selected items. Otherwise the count of
        // one below would prove less.
        QVERIFY(first && first->Index() > 5);
        modUtilities::SelectFirstVisibleItem(&lv);
        QCOMPARE(lv.SelectedItem(), first);
        int selected = 0;
        for (int i = 1; i <= lv.ListItems().Count(); ++i)
            selected += lv.ListItems().Item(i)->Selected();
        QCOMPARE(selected, 1);
        QVERIFY(first->Selected());

        // On an empty list there is no first visible item, and the helper must leave the selection
        // null.
        lv.ListItems().Clear();
        modUtilities::SelectFirstVisibleItem(&lv);
        QCOMPARE(lv.SelectedItem(), nullptr);
    }

    // The selections as "1" for a selected item, "0" for another, in list order.
    void selectAllAndInvert_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("afterSelectAll");
        QTest::addColumn<QString>("afterInvert");
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // Inverting leaves a list of one item as it was: 0 stays 0 here and 1 stays 1 in the next
        // row, whereas 000 becomes 111 further down.
        QTest::newRow("one item, unselected") << "0"
                                              << "1"
                                              << "0";
        QTest::newRow("one item, selected") << "1"
                                            << "1"
                                            << "1";
        QTest::newRow("some selected") << "0110"
                                       << "1111"
                                       << "1001";
        QTest::newRow("none selected") << "000"
                                       << "111"
                                       << "111";
        // A plain inversion would give 000. When nothing would stay selected, the first visible
        // item is selected instead, which gives 100.
        QTest::newRow("all selected: the first visible") << "111"
                                                         << "111"
                                                         << "100";
    }
    void selectAllAndInvert()
    {
        QFETCH(QString, before);
        QFETCH(QString, afterSelectAll);
        QFETCH(QString, afterInvert);
        // Builds a list from a string such as 0110, one item for each character. Every item is set
        // explicitly, on or off, so a selection made while filling does not survive.
        const auto make = [&](ListView& lv) {
            lv.SetMultiSelect(true);
            lv.SetView(lvwReport);
            lv.ColumnHeaders().Add("Name");
            fill(lv, int(before.size()));
            for (int i = 0; i < before.size(); ++i)
                lv.ListItems().Item(i + 1)->SetSelected(before[i] == '1');
        };
        const auto selections = [](ListView& lv) {
            QString out;
            for (int i = 1; i <= lv.ListItems().Count(); ++i)
                out += lv.ListItems().Item(i)->Selected() ? '1' : '0';
            return out;
        };
        // The two helpers get separate lists, so that inverting starts from the selections in
        // before and not from the result of selecting all.
        ListView all;
        make(all);
        modUtilities::SelectAllItems(&all);
        QCOMPARE(selections(all), afterSelectAll);
        ListView inverted;
        make(inverted);
        // Inverting may fall back on the first visible item, so this list has to be on screen
        // first.
        inverted.show();
        QVERIFY(QTest::qWaitForWindowExposed(&inverted));
        modUtilities::InvertSelection(&inverted);
        QCOMPARE(selections(inverted), afterInvert);
    }
};

// These tests create real widgets, so they need the full application object and a display
// platform, which may be an offscreen one.
QTEST_MAIN(TestListHelpers)
#include "tst_listhelpers.moc"
