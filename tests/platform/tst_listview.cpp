/*
 * Exercises the list control through its item, column and selection interface, and compares the
 * answers with what the Qt views and their model show. Items are addressed from 1 or by key, while
 * the views count rows from 0, so many checks shift by one. Changes to items reach the views'
 * selection later, which is why events are processed before a view's selection is read. The static
 * helpers build numbered lists, read their texts in display order and work out the expected sort
 * order independently of the control.
 */
#include "platform/errors.h"
#include "platform/imagelist.h"
#include "platform/listview.h"

#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <numeric>

using namespace platform;

class TestListView : public QObject {
    Q_OBJECT

    // A list of n items "Item 0001".. with a second column counting down.
    static void fill(ListView& lv, int n)
    {
        // The padding to four digits makes the order of the texts equal the order of the numbers.
        // The image keys given to each item are looked up only in tests that set image lists.
        lv.BeginUpdate();
        for (int i = 1; i <= n; ++i) {
            ListItem* item = lv.ListItems().Add(QStringLiteral("K%1").arg(i),
                                                QStringLiteral("Item %1").arg(i, 4, 10, QChar('0')),
                                                QStringLiteral("big"), QStringLiteral("small"));
            // With n = 5, item 1 gets "0005" and item 5 gets "0001", so sorting by this column
            // reverses the list.
            item->SetSubItems(1, QStringLiteral("%1").arg(n - i + 1, 4, 10, QChar('0')));
        }
        lv.EndUpdate();
    }
    // The places of the texts, as numbers, in their stable order ignoring case.
    static QStringList stableOrder(const QStringList& input, int order)
    {
        // Places are sorted instead of texts, so that equal texts can still be told apart in the
        // result.
        QList<qsizetype> expected(input.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](qsizetype a, qsizetype b) {
            const int c = input[a].compare(input[b], Qt::CaseInsensitive);
            // Descending order turns the comparison round and does not reverse the finished list.
            // Equal texts therefore keep their original order in both directions.
            return order == lvwDescending ? c > 0 : c < 0;
        });
        QStringList places;
        for (const qsizetype i : expected)
            places << QString::number(i);
        return places;
    }
    // Column 0 is the item's own text and column 1 its first sub-item. Items are read from 1 up to
    // Count, in display order.
    static QStringList texts(const ListView& lv, int column = 0)
    {
        QStringList out;
        for (int i = 1; i <= lv.ListItems().Count(); ++i)
            out << lv.ListItems().Item(i)->textAt(column);
        return out;
    }

private slots:
    void everyViewShowsTheSameItems()
    {
        ImageList big(QSize(32, 32)), small(QSize(16, 16));
        QPixmap red(8, 8);
        red.fill(Qt::red);
        // The names must match the image keys that fill gives its items, or the icon check below
        // would find nothing.
        big.add("big", red);
        small.add("small", red);
        ListView lv;
        lv.SetIcons(&big);
        lv.SetSmallIcons(&small);
        lv.ColumnHeaders().Add("Name", 1500);
        lv.ColumnHeaders().Add("Count", 1500);
        fill(lv, 5);
        lv.ListItems().Item(3)->SetSelected(true);
        QCoreApplication::processEvents(); // the views take the selection in one step
        for (int view : {lvwIcon, lvwSmallIcon, lvwList, lvwReport}) {
            lv.SetView(view);
            QCOMPARE(lv.View(), view);
            QAbstractItemView* shown = lv.activeView();
            QCOMPARE(shown == lv.detailsView(), view == lvwReport);
            QCOMPARE(shown->model()->rowCount(), 5);
            QCOMPARE(shown->model()->index(2, 0).data().toString(), QStringLiteral("Item 0003"));
            // Item 3 was selected once, before the loop, so each view must show the selection on
            // row 2 after the switch.
            QVERIFY(shown->selectionModel()->isRowSelected(2, {}));
            const QIcon icon = shown->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
            QVERIFY(!icon.isNull());
        }
        QCOMPARE(lv.detailsView()->model()->index(0, 1).data().toString(), QStringLiteral("0005"));
        QVERIFY_THROWS_EXCEPTION(Error, lv.SetView(4));
    }

    void indexesStayRightAcrossSortedInsertsAndRemovals()
    {
        ListView lv;
        lv.SetSorted(true);
        for (int i : {5, 1, 9, 3, 7, 0, 8, 2, 6, 4})
            lv.ListItems().Add(QString::number(i), QStringLiteral("Item %1").arg(i));
        // A string looks an item up by its key and an int by its place. Here the key "3" is turned
        // into a place, which is then removed.
        lv.ListItems().Remove(lv.ListItems().Item("3")->Index());
        lv.ListItems().Item("7")->SetSelected(true);
        QCoreApplication::processEvents();
        const QStringList order = {"0", "1", "2", "4", "5", "6", "7", "8", "9"};
        // More lookups than a search of the rows takes before they are renumbered.
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < order.size(); ++i)
                QCOMPARE(lv.ListItems().Item(order.at(i))->Index(), i + 1);
        // Key "7" stands seventh once "3" has gone, which is row 6.
        QVERIFY(lv.activeView()->selectionModel()->isRowSelected(6, {}));
    }

    // Many items leave in one change: the views hear of one removal, the others keep their
    // order, selection and current item, and unknown or repeated keys are passed over.
    void removesManyKeysAtOnce()
    {
        ListView lv;
        lv.SetMultiSelect(true);
        lv.ColumnHeaders().Add("Name");
        lv.ColumnHeaders().Add("Count");
        fill(lv, 8);
        // Making K6 current selects it too, and with multiple selection the next three join it.
        lv.SetSelectedItem(lv.ListItems().Item("K6"));
        for (const char* key : {"K2", "K3", "K7"})
            lv.ListItems().Item(key)->SetSelected(true);
        QCoreApplication::processEvents();
        QSignalSpy removals(lv.activeView()->model(), &QAbstractItemModel::rowsRemoved);
        // The keys present are K1, K3, K5 and K8, at rows 0, 2, 4 and 7. They are not adjacent,
        // yet the model may report one removal only.
        lv.ListItems().RemoveKeys({"K1", "K3", "nothing", "K5", "K3", "K8"});
        QCOMPARE(removals.count(), 1);
        QCOMPARE(texts(lv), QStringList({"Item 0002", "Item 0004", "Item 0006", "Item 0007"}));
        QCOMPARE(lv.ListItems().Find("K3"), nullptr);
        // Three of the removed items stood before K7, so its place falls from 7 to 4.
        QCOMPARE(lv.ListItems().Item("K7")->Index(), 4);
        QCOMPARE(lv.SelectedItem(), lv.ListItems().Item("K6"));
        QCoreApplication::processEvents();
        QItemSelectionModel* shown = lv.activeView()->selectionModel();
        for (int i = 1; i <= 4; ++i) {
            const bool selected = i != 2; // K2, K6 (the current item) and K7
            QCOMPARE(lv.ListItems().Item(i)->Selected(), selected);
            QCOMPARE(shown->isRowSelected(i - 1, {}), selected);
        }
        QCOMPARE(lv.detailsView()->model()->rowCount(), 4);

        // The current item among them leaves no current item; a key comes back afresh.
        lv.ListItems().RemoveKeys({"K6", "K2"});
        QCOMPARE(lv.SelectedItem(), nullptr);
        QCOMPARE(texts(lv), QStringList({"Item 0004", "Item 0007"}));
        // The key is free again after the removal, and the new item brings the count from two to
        // three.
        lv.ListItems().Add("K6", "Again");
        QCOMPARE(lv.ListItems().Count(), 3);
        lv.ListItems().RemoveKeys({"K4", "K6", "K7"});
        QCOMPARE(lv.ListItems().Count(), 0);
        QCOMPARE(lv.activeView()->model()->rowCount(), 0);
    }

    void keysAndIndexes()
    {
        ListView lv;
        ListItem* a = lv.ListItems().Add("a", "Alpha");
        lv.ListItems().Add("b", "Beta");
        QCOMPARE(lv.ListItems().Item("b")->Text(), QStringLiteral("Beta"));
        QCOMPARE(lv.ListItems().Find("zz"), nullptr);
        QCOMPARE(a->Index(), 1);
        try {
            lv.ListItems().Add("a", "Again");
            QFAIL("a duplicate key was taken");
        } catch (const Error& e) {
            QCOMPARE(e.number(), platform::errors::KeyNotUnique.number);
        }
        // The refused add must leave the list as it was, with two items and the key still leading
        // to the first one.
        QCOMPARE(lv.ListItems().Count(), 2);
        QCOMPARE(lv.ListItems().Find("a"), a);
        // Item throws for a place or key that does not exist, while Find answers an unknown key
        // with a null pointer.
        QVERIFY_THROWS_EXCEPTION(Error, lv.ListItems().Item(3));
        QVERIFY_THROWS_EXCEPTION(Error, lv.ListItems().Item("zz"));
        lv.ListItems().Remove("a");
        QCOMPARE(lv.ListItems().Item(1)->Key(), QStringLiteral("b"));
        QCOMPARE(lv.ListItems().Find("a"), nullptr);
        lv.ListItems().Add("a", "Alpha");
        lv.ListItems().Clear();
        QCOMPARE(lv.ListItems().Count(), 0);
        QCOMPARE(lv.SelectedItem(), nullptr);
    }

    void sortsByColumnTextKeepingSelection()
    {
        ListView lv;
        lv.SetMultiSelect(true);
        lv.ColumnHeaders().Add("Name");
        lv.ColumnHeaders().Add("Count");
        fill(lv, 4);
        // The pointer is kept across the sorting below. Sorting must move the item and not replace
        // it, and the current item must stay on it.
        ListItem* second = lv.ListItems().Item(2);
        lv.SetSelectedItem(second);
        lv.SetSortKey(1);
        lv.SetSorted(true);
        QCOMPARE(texts(lv), QStringList({"Item 0004", "Item 0003", "Item 0002", "Item 0001"}));
        QCOMPARE(lv.SelectedItem(), second);
        QVERIFY(second->Selected());
        // The second column reads 0004, 0003, 0002, 0001 for items 1 to 4. In ascending order that
        // puts item 2 in third place.
        QCOMPARE(second->Index(), 3);
        lv.SetSortOrder(lvwDescending);
        QCOMPARE(texts(lv, 1), QStringList({"0004", "0003", "0002", "0001"}));
        // Letter case does not count; a sorted list takes new items at their place.
        lv.SetSortKey(0);
        lv.SetSortOrder(lvwAscending);
        // Ignoring case, the text follows "Item 0002" and comes before "Item 0003". Comparing
        // character codes would put the small "i" after every other item.
        lv.ListItems().Add("x", "item 0002a");
        QCOMPARE(texts(lv),
                 QStringList({"Item 0001", "Item 0002", "item 0002a", "Item 0003", "Item 0004"}));
        QCOMPARE(lv.ListItems().Item("x")->Index(), 3);
    }

    // Any order of the texts gives the stable order of their case-insensitive comparison.
    void sortIsStableAndIgnoresCase_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<int>("order");
        // The list holds repeats, an empty text and long texts that differ only near the end. The
        // codes of "[" and "_" lie between the capitals and the small letters, so their place
        // shows whether letters are compared as small or as capital ones.
        QStringList ascii{"b",
                          "B",
                          "a",
                          "",
                          "ab",
                          "A",
                          "Rebate name that is long 2",
                          "rebate name that is long 10",
                          "Rebate name that is long 1",
                          "REBATE NAME THAT IS LONG 1",
                          "[x",
                          "_y",
                          "ab"};
        // The text has a zero character after the "a", so it is longer than "a" and must sort
        // after both "a" and "A". A comparison that stopped at the zero would call them equal.
        ascii << QStringLiteral("a") + QChar(0);
        // Accented letters are added in a second list, so that sorting is tried both on ASCII
        // texts alone and on a mixture.
        QStringList other = ascii;
        other << QStringLiteral(u"\u00e9clair") << QStringLiteral(u"\u00c9CLAIR") << "eclair"
              << "Zed";
        QTest::newRow("ascii ascending") << ascii << int(lvwAscending);
        QTest::newRow("ascii descending") << ascii << int(lvwDescending);
        QTest::newRow("accented ascending") << other << int(lvwAscending);
        QTest::newRow("accented descending") << other << int(lvwDescending);
    }
    void sortIsStableAndIgnoresCase()
    {
        QFETCH(QStringList, input);
        QFETCH(int, order);
        ListView lv;
        lv.ColumnHeaders().Add("Name");
        lv.ColumnHeaders().Add("Added");
        lv.SetSortOrder(order);
        lv.SetSorted(true);
        lv.BeginUpdate();
        // The second column holds each text's place in the input, which is what stableOrder
        // returns. The items are added with an empty key, which may occur many times without
        // counting as a duplicate.
        for (qsizetype i = 0; i < input.size(); ++i)
            lv.ListItems().Add({}, input[i])->SetSubItems(1, QString::number(i));
        lv.EndUpdate();
        QCOMPARE(texts(lv, 1), stableOrder(input, order));
    }

    // One item added to a sorted list goes to its place: before all, after all, or after the
    // items whose text equals its own in any case. The views hear of that row alone, and the
    // selection and current item stay on their items.
    void sortedAddPlacesOneItem_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("text");
        QTest::newRow("front") << int(lvwAscending) << "Aardvark";
        QTest::newRow("end") << int(lvwAscending) << "zulu";
        // Ascending, the six items stand as bravo, charlie, Mike, mike, MiKe, Yankee. MIKE goes
        // after the three equal ones, to row 5. In descending order the equal ones start at row 1,
        // and the new item goes to row 4.
        QTest::newRow("among equals") << int(lvwAscending) << "MIKE";
        QTest::newRow("front, descending") << int(lvwDescending) << "Zulu";
        QTest::newRow("end, descending") << int(lvwDescending) << "aardvark";
        QTest::newRow("among equals, descending") << int(lvwDescending) << "mike";
    }
    void sortedAddPlacesOneItem()
    {
        QFETCH(int, order);
        QFETCH(QString, text);
        const QStringList before{"Mike", "bravo", "mike", "Yankee", "MiKe", "charlie"};
        ListView lv;
        lv.SetMultiSelect(true);
        lv.ColumnHeaders().Add("Name");
        lv.ColumnHeaders().Add("Added");
        lv.SetSortOrder(order);
        lv.SetSorted(true);
        lv.BeginUpdate();
        for (qsizetype i = 0; i < before.size(); ++i)
            lv.ListItems().Add(QString::number(i), before[i])->SetSubItems(1, QString::number(i));
        lv.EndUpdate();
        lv.SetSelectedItem(lv.ListItems().Item("2"));
        lv.ListItems().Item("4")->SetSelected(true);
        QCoreApplication::processEvents();

        // The spies are made after the first six items are in, so they count the single add alone.
        QSignalSpy inserted(lv.activeView()->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy resets(lv.activeView()->model(), &QAbstractItemModel::modelReset);
        // The new text comes last in the input, so the stable order puts it behind the items equal
        // to it.
        const QStringList all = before + QStringList{text};
        ListItem* added = lv.ListItems().Add(QString::number(before.size()), text);
        added->SetSubItems(1, QString::number(before.size()));

        const QStringList addedOrder = stableOrder(all, order);
        QCOMPARE(texts(lv, 1), addedOrder);
        const int place = int(addedOrder.indexOf(QString::number(before.size())));
        // The place found in the expected order counts from 0 and Index from 1.
        QCOMPARE(added->Index(), place + 1);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserted.count(), 1);
        // The signal's second and third arguments are the first and last inserted row. Both equal
        // the place, so one row was inserted, and it went straight to its position.
        QCOMPARE(inserted.at(0).at(1).toInt(), place);
        QCOMPARE(inserted.at(0).at(2).toInt(), place);

        QCOMPARE(lv.SelectedItem(), lv.ListItems().Item("2"));
        QCoreApplication::processEvents();
        QItemSelectionModel* shown = lv.activeView()->selectionModel();
        for (int i = 1; i <= lv.ListItems().Count(); ++i) {
            const QString key = lv.ListItems().Item(i)->Key();
            const bool selected = key == "2" || key == "4";
            QCOMPARE(lv.ListItems().Item(i)->Selected(), selected);
            QCOMPARE(shown->isRowSelected(i - 1, {}), selected);
        }
        // The view's current row must move along when the new item lands before the current one.
        QCOMPARE(shown->currentIndex().row(), lv.ListItems().Item("2")->Index() - 1);
    }

    // However many single adds and removals come between two looks, every item tells its own
    // place: one looked up after each change, far from it, and all of them at the end.
    void indexesStayRightThroughSingleChanges_data()
    {
        QTest::addColumn<int>("changes");
        for (const int changes : {1, 10, 64, 65, 300})
            QTest::newRow(qPrintable(QStringLiteral("%1 changes").arg(changes))) << changes;
    }
    void indexesStayRightThroughSingleChanges()
    {
        QFETCH(int, changes);
        // The number wraps at 200 and is padded to three digits, so 203 gives "item 003" and text
        // order equals number order.
        const auto text = [](int n) {
            return QStringLiteral("item %1").arg(n % 200, 3, 10, QLatin1Char('0'));
        };
        ListView lv;
        lv.ColumnHeaders().Add("Name");
        lv.SetSorted(true);
        lv.BeginUpdate();
        // 7 and 200 have no common factor, so the 200 items get each text from 000 to 199 once, in
        // scattered order.
        for (int i = 0; i < 200; ++i)
            lv.ListItems().Add(QString::number(i), text(i * 7));
        lv.EndUpdate();
        // A lookup before the first change makes sure that places have already been asked for when
        // the changes begin.
        QCOMPARE(lv.ListItems().Item(100)->Index(), 100);
        int next = 200;
        for (int change = 0; change < changes; ++change) {
            const int count = lv.ListItems().Count();
            // Two adds are followed by one removal, so the list grows by one every three changes.
            // After 300 changes it holds 300 items.
            if (change % 3 == 2) {
                // The remainder keeps the place between 1 and count. At change 2 there are 202
                // items, and 106 % 202 gives place 107.
                const QString key = lv.ListItems().Item(1 + change * 53 % count)->Key();
                lv.ListItems().RemoveKeys({key});
                QVERIFY(!lv.ListItems().Find(key));
            } else {
                // The text is one the list started with, so the new item often has to find its
                // place behind an equal one. Looking the item up by its own index checks both
                // directions.
                ListItem* added = lv.ListItems().Add(QString::number(next++), text(change * 31));
                QCOMPARE(lv.ListItems().Item(added->Index()), added);
            }
            // At change 0 the new "item 000" lands at place 2, and the item looked up is at 1 + 50
            // % 201 = 51, well behind it. A place not shifted by the insertion would show there.
            const int far = 1 + (change * 97 + 50) % lv.ListItems().Count();
            QCOMPARE(lv.ListItems().Item(far)->Index(), far);
        }
        for (int i = 1; i <= lv.ListItems().Count(); ++i)
            QCOMPARE(lv.ListItems().Item(i)->Index(), i);
    }

    void currentItemApartFromSelection()
    {
        ListView lv;
        lv.SetMultiSelect(true);
        fill(lv, 3);
        ListItem* first = lv.ListItems().Item(1);
        ListItem* third = lv.ListItems().Item(3);
        first->SetSelected(true);
        // The third item becomes current and selected, and the first stays selected because
        // several may be.
        lv.SetSelectedItem(third);
        QVERIFY(first->Selected());
        QVERIFY(third->Selected());
        third->SetSelected(false);
        // Being current and being selected are separate states. Neither deselecting the item nor
        // clearing the selection changes which item is current.
        QCOMPARE(lv.SelectedItem(), third);
        lv.ClearSelection();
        QVERIFY(!first->Selected());
        QCOMPARE(lv.SelectedItem(), third);
        // Removing the current item leaves no current item.
        lv.ListItems().Remove(3);
        QCOMPARE(lv.SelectedItem(), nullptr);
        lv.SelectAll();
        QVERIFY(lv.ListItems().Item(1)->Selected() && lv.ListItems().Item(2)->Selected());

        ListView single;
        fill(single, 2);
        single.ListItems().Item(1)->SetSelected(true);
        single.ListItems().Item(2)->SetSelected(true);
        // Without multiple selection, selecting the second item takes the selection from the
        // first.
        QVERIFY(!single.ListItems().Item(1)->Selected());
    }

    void selectionWalksReachTheViews()
    {
        ListView lv;
        lv.SetMultiSelect(true);
        fill(lv, 5);
        lv.ListItems().Item(2)->SetSelected(true);
        lv.ListItems().Item(4)->SetSelected(true);
        for (int i = 1; i <= 5; ++i) {
            ListItem* item = lv.ListItems().Item(i);
            // Each turn reads the item's state and writes the opposite, before the views have
            // heard of any change. Items 2 and 4 were selected, so 1, 3 and 5 must be at the end.
            item->SetSelected(!item->Selected());
        }
        QCoreApplication::processEvents();
        QItemSelectionModel* shown = lv.activeView()->selectionModel();
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(lv.ListItems().Item(i)->Selected(), i % 2 == 1);
            QCOMPARE(shown->isRowSelected(i - 1, {}), i % 2 == 1);
        }
        // A click in the view is seen by the items.
        shown->select(shown->model()->index(1, 0),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // No events are processed between the view's change and this check, so the items must see
        // a selection made in a view at once.
        QVERIFY(lv.ListItems().Item(2)->Selected());
        QVERIFY(!lv.ListItems().Item(1)->Selected());
    }

    void selectedItemsInDisplayOrder()
    {
        ListView lv;
        lv.SetMultiSelect(true);
        lv.ColumnHeaders().Add("Name");
        lv.ColumnHeaders().Add("Count");
        fill(lv, 12);
        lv.SetSortKey(1);
        lv.SetSorted(true); // K12 first
        const auto keys = [&] {
            QStringList out;
            for (const ListItem* item : lv.SelectedItems())
                out << item->Key();
            return out;
        };
        for (const char* key : {"K5", "K9", "K2"})
            lv.ListItems().Item(key)->SetSelected(true);
        // The second column of Kn is 13 - n, which gives K9 0004, K5 0008 and K2 0011. The result
        // follows that display order and not the order of selecting.
        QCOMPARE(keys(), QStringList({"K9", "K5", "K2"}));
        QCOMPARE(lv.SelectedCount(), 3);
        // Selecting everything and then dropping one covers a nearly full selection, which must
        // come out in display order as well.
        lv.SelectAll();
        lv.ListItems().Item("K7")->SetSelected(false);
        QStringList many;
        for (int i = 12; i >= 1; --i)
            if (i != 7)
                many << QStringLiteral("K%1").arg(i);
        QCOMPARE(keys(), many);
        QCOMPARE(lv.SelectedCount(), 11);
    }

    void selectionMadeInABatch()
    {
        ListView lv;
        lv.SetMultiSelect(true);
        lv.BeginUpdate();
        ListItem* item = lv.ListItems().Add("a", "A");
        item->SetSelected(true);
        QCOMPARE(lv.ListItems().Count(), 1);
        QVERIFY(item->Selected());
        // During a batch the list already counts the item and lets it be selected, but the model
        // shows the views no row until EndUpdate.
        QCOMPARE(lv.activeView()->model()->rowCount(), 0);
        lv.EndUpdate();
        QCOMPARE(lv.activeView()->model()->rowCount(), 1);
        // The selection was made before the views had a row for the item, and it must survive the
        // row's arrival.
        QVERIFY(item->Selected());
    }

    void columnWidthsInTwips()
    {
        ListView lv;
        lv.SetView(lvwReport);
        ColumnHeader* name = lv.ColumnHeaders().Add("Name", 1500);
        ColumnHeader* id = lv.ColumnHeaders().Add("RebateID", 0);
        QHeaderView* header = lv.detailsView()->header();
        // The figures assume 15 twips to a pixel, so 1500 twips make 100 pixels.
        QCOMPARE(header->sectionSize(0), 100);
        // A width of 0 hides the section, and setting a width above 0 further down shows it again.
        QVERIFY(header->isSectionHidden(1));
        QCOMPARE(id->Width(), 0);
        name->SetWidth(5000);
        // 5000 twips are 333.3 pixels and the section gets 333. Working back from the pixels would
        // give 4995, so the width that was set has to be remembered.
        QCOMPARE(name->Width(), 5000);
        QCOMPARE(header->sectionSize(0), 333);
        header->resizeSection(0, 200);
        // After the section is resized in the header itself, the width is worked out from its
        // pixels, as 200 times 15.
        QCOMPARE(name->Width(), 3000);
        id->SetWidth(1500);
        QVERIFY(!header->isSectionHidden(1));
    }

    void eventsOfTheViews()
    {
        ListView lv;
        lv.SetView(lvwReport);
        lv.ColumnHeaders().Add("Name");
        lv.ColumnHeaders().Add("Count");
        fill(lv, 3);
        lv.resize(400, 300);
        lv.show();
        // Mouse clicks need the header and rows to be laid out, so the test waits until the window
        // is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&lv));
        QSignalSpy columns(&lv, &ListView::ColumnClick);
        QHeaderView* header = lv.detailsView()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionPosition(1) + 5, header->height() / 2));
        QCOMPARE(columns.count(), 1);
        // Section 1 of the header is column 2, because column headers count from 1 like items.
        QCOMPARE(columns.at(0).at(0).value<ColumnHeader*>()->Index(), 2);

        QSignalSpy clicks(&lv, &ListView::ItemClick);
        QSignalSpy ups(&lv, &ListView::MouseUp);
        QSignalSpy doubles(&lv, &ListView::DblClick);
        QWidget* viewport = lv.detailsView()->viewport();
        const QPoint second =
            lv.detailsView()->visualRect(lv.detailsView()->model()->index(1, 0)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, second);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).value<ListItem*>(), lv.ListItems().Item(2));
        QCOMPARE(lv.SelectedItem(), lv.ListItems().Item(2));
        QVERIFY(lv.ListItems().Item(2)->Selected());
        QCOMPARE(ups.count(), 1);
        // The first argument is the button as a number, 1 for the left and 2 for the right.
        QCOMPARE(ups.at(0).at(0).toInt(), 1);
        QTest::mouseClick(viewport, Qt::RightButton, {}, second);
        QCOMPARE(ups.at(1).at(0).toInt(), 2);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, second);
        QCOMPARE(doubles.count(), 1);

        int seen = 0;
        // The key code is passed by reference, so a handler can change it. Setting it to 0 here
        // happens after the value has been noted in seen.
        connect(&lv, &ListView::KeyPress, this, [&](int& keyAscii) {
            seen = keyAscii;
            keyAscii = 0;
        });
        lv.detailsView()->setFocus();
        QTest::keyClick(lv.detailsView(), 'i');
        QCOMPARE(seen, int('i'));
        QTest::keyClick(lv.detailsView(), Qt::Key_Return);
        // Return arrives as the character code 13 and the space bar as 32, so keys that views
        // often handle themselves are reported too.
        QCOMPARE(seen, 13);
        QTest::keyClick(lv.detailsView(), Qt::Key_Space);
        QCOMPARE(seen, 32);
    }

    void firstVisibleAfterScrolling_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("large icons") << int(lvwIcon);
        QTest::newRow("small icons") << int(lvwSmallIcon);
        QTest::newRow("list") << int(lvwList);
        QTest::newRow("details") << int(lvwReport);
    }
    void firstVisibleAfterScrolling()
    {
        QFETCH(int, view);
        ListView lv;
        lv.ColumnHeaders().Add("Name");
        fill(lv, 2000);
        lv.SetView(view);
        lv.resize(300, 200);
        lv.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lv));
        QCOMPARE(lv.GetFirstVisible(), lv.ListItems().Item(1));
        // Item 1500 of 2000 is far outside a window of 300 by 200 pixels, so every view has to
        // scroll to show it.
        lv.ListItems().Item(1500)->EnsureVisible();
        QAbstractItemView* shown = lv.activeView();
        ListItem* first = lv.GetFirstVisible();
        QVERIFY(first);
        // This also makes sure that there is an item before the first visible one, whose row,
        // Index() - 2, is used further down.
        QVERIFY(first->Index() > 1);
        QVERIFY(first->Index() <= 1500);
        const QRect r = shown->visualRect(shown->model()->index(first->Index() - 1, 0));
        // Touching the window is enough, so a first item that is partly scrolled out still counts
        // as visible.
        QVERIFY(r.intersects(shown->viewport()->rect()));
        // The item before it is out of the window.
        const QRect before = shown->visualRect(shown->model()->index(first->Index() - 2, 0));
        QVERIFY(!before.intersects(shown->viewport()->rect()));
    }
};

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
