// Times the switchboard at scale: the loading of its lists against a bare scan of the same rows,
// the update of one rebate's items, the whole window load, the memory the lists take, and the
// soft delete of one rebate and of every listed one. With the accessibility bridge on (see
// accessible.sh) it times the loading of the lists with the bridge and without it instead.
#include "benchprogram.h"
#include "core/cLogErr.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "mainwindow/frmMDI.h"
#include "mainwindow/frmSwitchboard.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/tabstrip.h"
#include "platform/timer.h"
#include "rebategen.h"
#include "support/fixtures.h"
#include "timing.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>
#include <vector>

using benchtiming::median;
using benchtiming::middle;
using benchtiming::msSince;

namespace {

// Bytes the heap has handed out, and the resident set.
struct Memory {
    static Memory now()
    {
        malloc_trim(0);
        long pages = 0;
        long resident = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
                resident = 0;
            std::fclose(statm);
        }
        return {double(mallinfo2().uordblks), double(resident) * double(sysconf(_SC_PAGESIZE))};
    }
    double heap;
    double resident;
};

// What the switchboard reads of each row.
const QStringList ListColumns{QStringLiteral("RebateID"),     QStringLiteral("RebateName"),
                              QStringLiteral("ProductName"),  QStringLiteral("DateSent"),
                              QStringLiteral("DateDue"),      QStringLiteral("AmountReceived"),
                              QStringLiteral("FollowupDate"), QStringLiteral("DateReceived"),
                              QStringLiteral("Rejected"),     QStringLiteral("Deleted")};

// Processor time of the whole process, every thread counted, in milliseconds.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The events that follow a fill for a while: what the bridge sends and a listener asks back.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The same fill with the bridge told of it and with the bridge silenced, taken in turns so that
// the machine's load falls on both alike.
void compareAccessible(frmSwitchboard* board)
{
    std::vector<double> wall[2], cpu[2];
    for (int run = 0; run < 10; ++run) {
        const bool bridge = run % 2 == 0;
        QAccessible::setActive(bridge);
        const double startCpu = cpuMs();
        QElapsedTimer timer;
        timer.start();
        board->AddAllListItems();
        wall[bridge].push_back(msSince(timer));
        settle();
        cpu[bridge].push_back(cpuMs() - startCpu);
    }
    QAccessible::setActive(true);
    const double with = middle(wall[1]), without = middle(wall[0]);
    const double cpuWith = middle(cpu[1]), cpuWithout = middle(cpu[0]);
    std::printf("%-34s %10.3f ms\n", "AddAllListItems without bridge", without);
    std::printf("%-34s %10.3f ms   %5.2fx   (goal 1.2x)\n", "AddAllListItems with bridge", with,
                with / without);
    std::printf("%-34s %10.3f ms processor, %.3f ms with bridge: %5.2fx   (goal 1.2x)\n",
                "  fill and 300 ms of events", cpuWithout, cpuWith, cpuWith / cpuWithout);
}

} // namespace

int main(int argc, char** argv)
{
    benchprogram::Session session(argc, argv);
    const QString database = benchgen::MakeProgramDatabase(session.path(), session.rows());
    testsupport::OpenDatabase opened(database);
    modMain::gfrmMDI = platform::Forms::Get(formnames::frmMDI);
    modMain::gfrmMDI->Show();
    QCoreApplication::processEvents();

    sqlite3* floorDb = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &floorDb, SQLITE_OPEN_READONLY, nullptr);
    benchgen::BareScan(floorDb, ListColumns); // warm the page caches

    // The whole load, as the frame opens it: everything until the window is up and drawn.
    QElapsedTimer loading;
    loading.start();
    auto* board = platform::Forms::GetAs<frmSwitchboard>(formnames::frmSwitchboard);
    const double loaded = msSince(loading);
    board->Show(platform::vbModeless, modMain::gfrmMDI);
    const double shown = msSince(loading);
    board->ui.Timer1->tick();
    QCoreApplication::processEvents();
    const double settled = msSince(loading);
    const int listed = board->ui.lvAll->ListItems().Count();

    if (QAccessible::isActive()) {
        std::printf("%d rebates listed, accessibility bridge on\n", listed);
        compareAccessible(board);
        testsupport::UnloadAllForms();
        return 0;
    }

    // The floor and the fill in turns, each fill against the scan just before it: on a shared
    // machine the load can change between two series run one after the other.
    std::vector<double> scans, fills, ratios;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer timer;
        timer.start();
        benchgen::BareScan(floorDb, ListColumns);
        scans.push_back(msSince(timer));
        timer.restart();
        board->AddAllListItems();
        fills.push_back(msSince(timer));
        ratios.push_back(fills.back() / scans.back());
    }
    const double bare = middle(scans);
    const double fill = middle(fills);

    // The lists' own memory: the same items added to emptied lists.
    for (platform::ListView* list :
         {board->ui.lvUnsent, board->ui.lvPending, board->ui.lvOverdue, board->ui.lvPaid,
          board->ui.lvFollowup, board->ui.lvRejected, board->ui.lvAll})
        list->ListItems().Clear();
    const Memory empty = Memory::now();
    board->AddAllListItems();
    const Memory full = Memory::now();

    // One listed rebate changed so that it moves to another status list, and its items redone:
    // rebates spread over the list of all.
    const int samples = 100;
    QStringList updated;
    for (int i = 0; i < samples; ++i)
        updated << board->ui.lvAll->ListItems()
                       .Item(int((i * 2L + 1) * listed / (2L * samples)) + 1)
                       ->SubItems(3);
    auto toggle = [&](int i) {
        modMain::gdbMain->Execute(
            QStringLiteral("UPDATE Rebates SET AmountReceived = CASE WHEN AmountReceived > 0 "
                           "THEN 0 ELSE RebateAmount END WHERE RebateID = ?"),
            {updated[i]});
    };
    // Each update starts from a settled window, as a save from the record form does; what the
    // window draws after it, at the next pass of the event loop, is timed apart.
    std::vector<double> redrawing;
    const auto settle = [&](std::vector<double>& times) {
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::processEvents();
        times.push_back(msSince(timer));
    };
    const double update = median(
        samples, [&](int i) { board->UpdateIcons(updated[i]); },
        [&](int i) {
            if (i > 0)
                settle(redrawing);
            toggle(i);
        });
    settle(redrawing);

    // Where the update's time goes: the two halves of it, each from a settled window, without
    // the selection that follows.
    std::vector<double> removing;
    std::vector<double> adding;
    for (int i = 0; i < samples; ++i) {
        toggle(i);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        board->DeleteIcons(updated[i]);
        removing.push_back(msSince(timer));
        QCoreApplication::processEvents();
        timer.restart();
        board->AddIcons(updated[i]);
        adding.push_back(msSince(timer));
    }

    // The soft delete from the All list, answered Yes: of one rebate, then of every one listed.
    board->ui.tbsSwitch->Item(QStringLiteral("All"))->SetSelected(true);
    const auto deleteSelected = [&] {
        platform::MsgBoxScript::answer(platform::vbYes);
        board->mnuDeleteRebate_Click();
    };
    const auto undelete = [&](const QString& key) {
        modMain::gdbMain->Execute(
            QStringLiteral("UPDATE Rebates SET Deleted = 0 WHERE RebateID = ?"), {key});
    };
    QStringList listedKeys;
    for (int i = 0; i < samples; ++i)
        listedKeys << board->ui.lvAll->ListItems()
                          .Item(int((i * 2L + 1) * listed / (2L * samples)) + 1)
                          ->SubItems(3);
    // Each run starts from a settled window; what the views do after it, at the next pass of
    // the event loop, is timed apart.
    std::vector<double> relayout;
    const double deleteOne = median(
        samples, [&](int) { deleteSelected(); },
        [&](int i) {
            if (i > 0) {
                QElapsedTimer timer;
                timer.start();
                QCoreApplication::processEvents();
                relayout.push_back(msSince(timer));
                undelete(listedKeys[i - 1]);
                board->AddIcons(listedKeys[i - 1]);
            }
            board->ui.lvAll->ClearSelection();
            board->ui.lvAll->ListItems().Item(listedKeys[i])->SetSelected(true);
            QCoreApplication::processEvents();
        });
    undelete(listedKeys.last());
    modMain::gdbMain->Execute(QStringLiteral(
        "CREATE TEMP TABLE WasDeleted AS SELECT RebateID FROM Rebates WHERE Deleted = 1"));
    const double deleteAll = median(
        3, [&](int) { deleteSelected(); },
        [&](int) {
            modMain::gdbMain->Execute(QStringLiteral(
                "UPDATE Rebates SET Deleted = (RebateID IN (SELECT RebateID FROM WasDeleted))"));
            board->AddAllListItems();
            board->ui.lvAll->SelectAll();
            QCoreApplication::processEvents();
        });
    const int left = board->ui.lvAll->ListItems().Count();

    std::printf("%d rebates listed (not deleted), each in All and in its status list\n", listed);
    std::printf("%-34s %10.3f ms\n", "bare scan (SQLite C API)", bare);
    std::printf("%-34s %10.3f ms   %5.2fx of bare scan   (goal 3.0x, stretch 2.0x)\n",
                "AddAllListItems", fill, middle(ratios));
    std::printf("%-34s %10.3f ms   (goal under 1 ms)\n", "UpdateIcons one rebate", update);
    std::printf("%-34s %10.3f ms\n", "  then the window's next paint", middle(redrawing));
    std::printf("%-34s %10.3f ms\n", "  of it DeleteIcons", middle(removing));
    std::printf("%-34s %10.3f ms\n", "  of it AddIcons", middle(adding));
    std::printf("%-34s %10.3f ms\n", "switchboard load (Forms::Get)", loaded);
    std::printf("%-34s %10.3f ms\n", "  + Show", shown);
    std::printf("%-34s %10.3f ms   %5.2fx of AddAllListItems\n", "  + first tick and paint",
                settled, settled / fill);
    std::printf("%-34s %10.3f ms   (goal under 5 ms)\n", "delete one rebate", deleteOne);
    std::printf("%-34s %10.3f ms\n", "  then the views' next layout", middle(relayout));
    std::printf("%-34s %10.3f ms   %5.2fx of AddAllListItems   (goal 3.0x; %d left listed)\n",
                "delete all listed rebates", deleteAll, deleteAll / fill, left);
    std::printf("%-34s %10.0f bytes heap, %.0f bytes resident per rebate   (goal 866 bytes)\n",
                "lists' memory", (full.heap - empty.heap) / listed,
                (full.resident - empty.resident) / listed);

    sqlite3_close(floorDb);
    testsupport::UnloadAllForms();
    return 0;
}
