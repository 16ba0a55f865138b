// Times the list view with 100,000 items: a batch add, sorts, and a pass through the views.
#include "platform/imagelist.h"
#include "platform/listview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace platform;

int main(int argc, char** argv)
{
    // Like the other benchmarks, it needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    constexpr int Count = 100000;
    // Declared before the list view, which is given pointers to them, so they are destroyed after
    // it.
    ImageList big(QSize(32, 32)), small(QSize(16, 16));
    QPixmap picture(32, 32);
    picture.fill(Qt::blue);
    big.add("Paid", picture);
    small.add("Paid", picture);

    ListView lv;
    lv.SetIcons(&big);
    lv.SetSmallIcons(&small);
    lv.SetMultiSelect(true);
    lv.resize(800, 600);
    lv.ColumnHeaders().Add("Product", 3000);
    lv.ColumnHeaders().Add("Date", 1500);
    lv.ColumnHeaders().Add("Amount", 1500);
    lv.ColumnHeaders().Add("RebateID", 0);
    lv.SetSorted(true);
    lv.show();
    // Gets the first layout and paint out of the way before timing starts.
    app.processEvents();

    // Events are processed inside the timed span, so repaints a step leaves queued count towards
    // it. The step runs before its label is written, so a count it prints comes first on the line.
    auto time = [&](const char* what, auto step) {
        QElapsedTimer timer;
        timer.start();
        step();
        app.processEvents();
        out << what << ": " << timer.elapsed() << " ms\n";
        out.flush();
    };
    time("add 100,000 (sorted, one batch)", [&] {
        lv.BeginUpdate();
        for (int i = 0; i < Count; ++i) {
            // 7919 shares no factor with 100000, so n takes each value from 0 to 99999 once, in
            // scattered order, giving the sort real work. For i = 1, n is 7919, with the date
            // 12/24/2005 and the amount $19.00. The largest product, about 792 million, fits an
            // int.
            const int n = (i * 7919) % Count;
            ListItem* item = lv.ListItems().Add(
                QString::number(i), QStringLiteral("Product %1").arg(n), "Paid", "Paid");
            item->SetSubItems(1, QStringLiteral("%1/%2/2005").arg(n % 12 + 1).arg(n % 28 + 1));
            item->SetSubItems(2, QStringLiteral("$%1.00").arg(n % 100));
            item->SetSubItems(3, QString::number(i));
        }
        lv.EndUpdate();
    });
    // Sort keys count from 0, so 1 is the second column.
    time("sort by column 2", [&] { lv.SetSortKey(1); });
    time("sort descending", [&] { lv.SetSortOrder(lvwDescending); });
    // Report view comes last, so the steps below run in it.
    for (int view : {lvwIcon, lvwSmallIcon, lvwList, lvwReport})
        time(QStringLiteral("view %1").arg(view).toUtf8().constData(), [&] { lv.SetView(view); });
    time("select all", [&] { lv.SelectAll(); });
    time("walk items counting selected", [&] {
        int n = 0;
        for (int i = 1; i <= lv.ListItems().Count(); ++i)
            n += lv.ListItems().Item(i)->Selected();
        out << n << " selected; ";
    });
    time("invert the selection item by item", [&] {
        // Item positions count from 1. Everything was selected before, so this leaves nothing
        // selected, and the next step should count 50000.
        for (int i = 1; i <= lv.ListItems().Count(); ++i) {
            ListItem* item = lv.ListItems().Item(i);
            item->SetSelected(!item->Selected());
        }
    });
    time("select every other item, then count", [&] {
        for (int i = 1; i <= lv.ListItems().Count(); i += 2)
            lv.ListItems().Item(i)->SetSelected(true);
        int n = 0;
        for (int i = 1; i <= lv.ListItems().Count(); ++i)
            n += lv.ListItems().Item(i)->Selected();
        out << n << " selected; ";
    });
    time("ensure visible of the last item, first visible", [&] {
        lv.ListItems().Item(Count)->EnsureVisible();
        lv.GetFirstVisible();
    });
    // Last, because it empties the list the other steps need.
    time("clear", [&] { lv.ListItems().Clear(); });
    return 0;
}
