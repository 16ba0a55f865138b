// Times Find over the switchboard's lists at scale against a bare loop over the same items in
// the same order that tests each text with a case-blind contains: a miss that walks every list,
// a hit on the last item of Rejected from the New tab and the find-next behind it (each less the
// tab switch it makes, timed alone), and two patterns.
#include "benchprogram.h"
#include "core/findpattern.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "dialogs/frmFind.h"
#include "mainwindow/frmSwitchboard.h"
#include "platform/form.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/tabstrip.h"
#include "rebategen.h"
#include "support/fixtures.h"
#include "timing.h"

#include <QApplication>
#include <cstdio>
#include <vector>

using benchtiming::median;
using platform::ListItem;
using platform::ListView;

namespace {

// Keeps the tests' results from being left out.
int gSink = 0;

// The lists in the order of the search from the New tab, with the keys of their tabs.
struct Stop {
    ListView* list;
    QString tab;
};

// A walk over the lists' items in the order of the search, from the first item of the first
// list (or from `from` in it) to the item `until` (or the end).
struct Walk {
    std::vector<Stop> lists;
    int from = 1;
    const ListItem* until = nullptr;

    // Items visited, each given to the test; stops at `until`.
    template <class Test> int run(Test&& test) const
    {
        int visited = 0;
        for (size_t k = 0; k < lists.size(); ++k) {
            const platform::ListItemCollection& items = lists[k].list->ListItems();
            const int count = items.Count();
            for (int i = k == 0 ? from : 1; i <= count; ++i) {
                const ListItem* item = items.Item(i);
                ++visited;
                gSink += test(item->textAt(0));
                if (item == until)
                    return visited;
            }
        }
        return visited;
    }
};

double bareLoop(const Walk& walk, const QString& search, int runs)
{
    return median(runs, [&](int) {
        gSink += walk.run(
            [&](const QString& text) { return text.contains(search, Qt::CaseInsensitive); });
    });
}

double patternLoop(const Walk& walk, const FindPattern& pattern, int runs)
{
    return median(runs, [&](int) {
        gSink += walk.run([&](const QString& text) { return pattern.matches(text); });
    });
}

} // namespace

int main(int argc, char** argv)
{
    benchprogram::Session session(argc, argv);
    const int runs = 7;

    const int rows = session.rows();
    const QString database = benchgen::MakeProgramDatabase(session.path(), rows);
    testsupport::OpenDatabase opened(database);
    platform::Forms::Register(formnames::frmFind, [] { return new frmFind; });
    auto* board = benchprogram::ShowSwitchboard();
    auto* find = platform::Forms::GetAs<frmFind>(formnames::frmFind);
    find->Show(platform::vbModeless);
    const frmSwitchboardUi& ui = board->ui;

    Walk everything{{{ui.lvUnsent, "Unsent"},
                     {ui.lvPending, "Pending"},
                     {ui.lvOverdue, "Overdue"},
                     {ui.lvPaid, "Paid"},
                     {ui.lvFollowup, "Active Followups"},
                     {ui.lvRejected, "Rejected"},
                     {ui.lvAll, "All"}}};
    int items = 0;
    for (const Stop& stop : everything.lists)
        items += stop.list->ListItems().Count();

    const auto selectTab = [&](const QString& key) { ui.tbsSwitch->Item(key)->SetSelected(true); };
    const auto findIt = [&](const QString& search) {
        modMain::gstrLastFind = search;
        find->FindIt();
    };
    // The tab switch that a hit makes, timed alone: from `from` to `to`.
    const auto tabSwitch = [&](const QString& from, const QString& to) {
        return median(
            runs, [&](int) { selectTab(to); }, [&](int) { selectTab(from); });
    };
    const auto landed = [&]() -> const ListItem* {
        const ListView* list = board->GetCurrentLV();
        return list ? list->SelectedItem() : nullptr;
    };

    std::printf("%d rebates, %d items in the seven lists searched\n", rows, items);

    // A miss: every list walked, then the box (scripted).
    const QString missing = QStringLiteral("no such rebate anywhere");
    const double bareMiss = bareLoop(everything, missing, runs);
    const double miss = median(
        runs, [&](int) { findIt(missing); }, [&](int) { selectTab("New"); });
    platform::MsgBoxScript::take();
    std::printf("%-40s %9.3f ms\n", "bare loop, every item (contains)", bareMiss);
    std::printf("%-40s %9.3f ms   %5.2fx   (goal 2x)\n", "FindIt, a miss from New", miss,
                miss / bareMiss);

    // A hit on Rejected's last item from New: every status list walked, Rejected to its end.
    ListView* rejected = ui.lvRejected;
    ListItem* last = rejected->ListItems().Item(rejected->ListItems().Count());
    const QString lastText = last->Text();
    Walk toLast = everything;
    toLast.until = last;
    selectTab("New");
    findIt(lastText);
    const bool onLast = board->SelectedTabCaption() == "Rejected" && landed() == last;
    const double hit = median(
        runs, [&](int) { findIt(lastText); }, [&](int) { selectTab("New"); });
    const double hitSwitch = tabSwitch("New", "Rejected");
    const double bareHit = bareLoop(toLast, lastText, runs);
    std::printf("%-40s %9.3f ms   (%d items, landed %s)\n", "bare loop, to Rejected's last",
                bareHit, toLast.run([](const QString&) { return false; }),
                onLast ? "right" : "WRONG");
    std::printf("%-40s %9.3f ms\n", "  tab switch New to Rejected alone", hitSwitch);
    std::printf("%-40s %9.3f ms   %5.2fx less the switch   (goal 2x)\n",
                "FindIt, hit on Rejected's last", hit, (hit - hitSwitch) / bareHit);

    // The find-next behind it: All walked to the same rebate's item.
    const ListItem* inAll = ui.lvAll->ListItems().Find(last->Key());
    Walk toAll{{{ui.lvAll, "All"}}, 1, inAll};
    const auto backOnLast = [&] {
        selectTab("Rejected");
        rejected->ClearSelection();
        rejected->SetSelectedItem(last);
    };
    backOnLast();
    findIt(lastText);
    const bool onAll = board->SelectedTabCaption() == "All" && landed() == inAll;
    const double next = median(
        runs, [&](int) { findIt(lastText); }, [&](int) { backOnLast(); });
    const double nextSwitch = tabSwitch("Rejected", "All");
    const double bareNext = bareLoop(toAll, lastText, runs);
    std::printf("%-40s %9.3f ms   (%d items, landed %s)\n", "bare loop, All to its item", bareNext,
                toAll.run([](const QString&) { return false; }), onAll ? "right" : "WRONG");
    std::printf("%-40s %9.3f ms\n", "  tab switch Rejected to All alone", nextSwitch);
    std::printf("%-40s %9.3f ms   %5.2fx less the switch   (goal 2x)\n", "FindIt, find-next", next,
                (next - nextSwitch) / bareNext);

    // The patterns: the rule over every item against contains over every item, and the search
    // from New to its first hit against the bare loop over the same items.
    const struct {
        const char* text;
        double goal;
    } patterns[] = {{"#1?", 4}, {"*a*a*a*a*a*a*b", 10}};
    for (const auto& p : patterns) {
        const QString search = QString::fromLatin1(p.text);
        const FindPattern pattern(search);
        const double rule = patternLoop(everything, pattern, runs);
        std::printf("%-40s %9.3f ms   %5.2fx of contains over every item   (goal %gx)\n",
                    qPrintable("the rule \"" + search + "\", every item"), rule, rule / bareMiss,
                    p.goal);
        selectTab("New");
        findIt(search);
        const ListItem* first = landed();
        const QString tab = board->SelectedTabCaption();
        const bool found = tab != "New";
        Walk toFirst = everything;
        toFirst.until = found ? first : nullptr;
        const double searched = median(
            runs, [&](int) { findIt(search); }, [&](int) { selectTab("New"); });
        const double switched = found ? tabSwitch("New", tab) : 0;
        const double bare = bareLoop(toFirst, search, runs);
        const int walked = toFirst.run([](const QString&) { return false; });
        const QString where = found ? "hit in " + tab : QStringLiteral("a miss");
        // A hit among the first few items costs its tab switch and nothing to compare.
        if (walked < 1000)
            std::printf("%-40s %9.3f ms   of it the switch %.3f ms   (%d items, %s)\n",
                        qPrintable("FindIt \"" + search + "\" from New"), searched, switched,
                        walked, qPrintable(where));
        else
            std::printf("%-40s %9.3f ms   %5.2fx less the switch   (goal %gx; %d items, %s)\n",
                        qPrintable("FindIt \"" + search + "\" from New"), searched,
                        (searched - switched) / bare, p.goal, walked, qPrintable(where));
    }
    platform::MsgBoxScript::take();
    std::printf("(checksum %d)\n", gSink);

    testsupport::UnloadAllForms();
    return 0;
}
