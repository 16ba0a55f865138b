// Times the switchboard at scale: the loading of its lists against a bare scan of the same rows,
// the update of one rebate's items, the whole window load, and the memory the lists take.
#include "core/cLogErr.h"
#include "core/modMain.h"
#include "mainwindow/frmMDI.h"
#include "mainwindow/frmSwitchboard.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/timer.h"
#include "rebategen.h"
#include "support/fixtures.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window places and views it saves go to a scratch configuration.
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       dir.filePath(QStringLiteral("config")));
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    const QString database = benchgen::MakeProgramDatabase(dir.path(), rows);

    // No dialog may wait on the run: a failure shows as a logged, scripted box.
    platform::MsgBoxScript::start();
    platform::SetEndHook([](int code) { throw platform::ProgramEnd{code}; });
    testsupport::OpenDatabase opened(database);
    platform::Forms::Register(QStringLiteral("frmMDI"), [] { return new frmMDI; });
    platform::Forms::Register(QStringLiteral("frmSwitchboard"), [] { return new frmSwitchboard; });
    modMain::gfrmMDI = platform::Forms::Get(QStringLiteral("frmMDI"));
    modMain::gfrmMDI->Show();
    QCoreApplication::processEvents();

    sqlite3* floorDb = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &floorDb, SQLITE_OPEN_READONLY, nullptr);
    benchgen::BareScan(floorDb, ListColumns); // warm the page caches
    const double bare = median(7, [&](int) { benchgen::BareScan(floorDb, ListColumns); });

    // The whole load, as the frame opens it: everything until the window is up and drawn.
    QElapsedTimer loading;
    loading.start();
    auto* board = platform::Forms::Get<frmSwitchboard>(QStringLiteral("frmSwitchboard"));
    const double loaded = msSince(loading);
    board->Show(platform::vbModeless, modMain::gfrmMDI);
    const double shown = msSince(loading);
    board->Timer1->tick();
    QCoreApplication::processEvents();
    const double settled = msSince(loading);
    const int listed = board->lvAll->ListItems().Count();

    const double fill = median(5, [&](int) { board->AddAllListItems(); });

    // The lists' own memory: the same items added to emptied lists.
    for (platform::ListView* list :
         {board->lvUnsent, board->lvPending, board->lvOverdue, board->lvPaid, board->lvFollowup,
          board->lvRejected, board->lvAll})
        list->ListItems().Clear();
    const Memory empty = Memory::now();
    board->AddAllListItems();
    const Memory full = Memory::now();

    // One rebate changed and its items redone, at keys spread over the table.
    const int samples = 50;
    auto keyAt = [&](int i) { return benchgen::KeyOf(int((i * 2L + 1) * rows / (2L * samples))); };
    auto toggle = [&](int i) {
        modMain::gdbMain->Execute(
            QStringLiteral("UPDATE Rebates SET AmountReceived = CASE WHEN AmountReceived > 0 "
                           "THEN 0 ELSE RebateAmount END WHERE RebateID = ?"),
            {keyAt(i)});
    };
    const double update = median(
        samples, [&](int i) { board->UpdateIcons(keyAt(i)); }, toggle);

    // Where the update's time goes: the two halves of it, without the selection that follows.
    std::vector<double> removing;
    std::vector<double> adding;
    for (int i = 0; i < samples; ++i) {
        toggle(i);
        QElapsedTimer timer;
        timer.start();
        board->DeleteIcons(keyAt(i));
        removing.push_back(msSince(timer));
        timer.restart();
        board->AddIcons(keyAt(i));
        adding.push_back(msSince(timer));
    }

    std::printf("%d rebates listed (not deleted), each in All and in its status list\n", listed);
    std::printf("%-34s %10.3f ms\n", "bare scan (SQLite C API)", bare);
    std::printf("%-34s %10.3f ms   %5.2fx of bare scan   (goal 3.0x)\n", "AddAllListItems", fill,
                fill / bare);
    std::printf("%-34s %10.3f ms   (goal under 5 ms)\n", "UpdateIcons one rebate", update);
    std::printf("%-34s %10.3f ms\n", "  of it DeleteIcons", middle(removing));
    std::printf("%-34s %10.3f ms\n", "  of it AddIcons", middle(adding));
    std::printf("%-34s %10.3f ms\n", "switchboard load (Forms::Get)", loaded);
    std::printf("%-34s %10.3f ms\n", "  + Show", shown);
    std::printf("%-34s %10.3f ms   %5.2fx of AddAllListItems\n", "  + first tick and paint",
                settled, settled / fill);
    std::printf("%-34s %10.0f bytes heap, %.0f bytes resident per rebate\n", "lists' memory",
                (full.heap - empty.heap) / listed, (full.resident - empty.resident) / listed);

    sqlite3_close(floorDb);
    testsupport::UnloadAllForms();
    platform::MsgBoxScript::stop();
    return 0;
}
