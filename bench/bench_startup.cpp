// Times the start at scale: the checks that a database is whole before it is used, next to the
// whole start from its first step until the switchboard shows its lists. Each is timed with the
// file in the system's cache (warm) and after its pages were dropped from it (cold).
#include "benchprogram.h"
#include "core/cLogErr.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/rebatesschema.h"
#include "platform/dao/checks.h"
#include "platform/dao/database.h"
#include "platform/dao/journal.h"
#include "platform/msgbox.h"
#include "rebategen.h"
#include "support/fixtures.h"
#include "timing.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using benchtiming::median;

namespace {

// Drops the file's pages from the system's cache, as after a reboot.
void evict(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// What the program's end releases, so that the next start begins afresh.
void endProgram()
{
    testsupport::UnloadAllForms();
    if (modMain::gwsMain)
        modMain::gwsMain->Close();
    modMain::gdbMain.reset();
    modMain::gwsMain.reset();
    modMain::gobjLogErr.reset();
}

struct Timed {
    double warm;
    double cold;
};

Timed timeBoth(const QString& database, const std::function<void(int)>& body,
               const std::function<void(int)>& after = {})
{
    const auto once = [&](int i) {
        body(i);
        if (after)
            after(i);
    };
    once(0); // fills the cache
    const double warm = median(7, body, [&](int i) {
        if (after && i > 0)
            after(i);
    });
    if (after)
        after(0);
    const double cold = median(5, body, [&](int i) {
        if (after && i > 0)
            after(i);
        evict(database);
    });
    if (after)
        after(0);
    return {warm, cold};
}

void line(const char* what, const Timed& t, const Timed& whole)
{
    std::printf("%-40s %9.1f ms warm (%4.1f%%)  %9.1f ms cold (%4.1f%%)\n", what, t.warm,
                100 * t.warm / whole.warm, t.cold, 100 * t.cold / whole.cold);
}

} // namespace

int main(int argc, char** argv)
{
    benchprogram::Session session(argc, argv);
    const QString database = benchgen::MakeProgramDatabase(session.path(), session.rows());

    const Timed start = timeBoth(
        database, [](int) { modMain::Main(); }, [](int) { endProgram(); });
    const Timed opening = timeBoth(database, [&](int) {
        platform::dao::Database::Open(database, rebatesschema::TableName)->Close();
    });
    std::shared_ptr<platform::dao::Database> db;
    const auto reopen = [&](int) {
        db = platform::dao::Database::Open(database, rebatesschema::TableName);
    };
    const Timed columns = timeBoth(database, [&](int) {
        reopen(0);
        platform::dao::TableColumns(*db, QStringLiteral("Rebates"));
    });
    const Timed quick = timeBoth(database, [&](int) {
        reopen(0);
        platform::dao::QuickCheck(*db);
    });
    const Timed deeper = timeBoth(database, [&](int) {
        reopen(0);
        rebatesschema::CheckDatabase(*db);
    });
    const Timed journal = timeBoth(database, [&](int) { platform::dao::JournalMisfits(database); });
    db.reset();

    const bool shown = !platform::MsgBoxScript::shown().isEmpty();
    std::printf("%-40s %9.1f ms warm          %9.1f ms cold\n",
                "start (Main, until the lists show)", start.warm, start.cold);
    line("  opening and the table's probe", opening, start);
    line("  deeper probe (columns + quick_check)", deeper, start);
    line("    of it opening + the 24 columns", columns, start);
    line("    of it opening + PRAGMA quick_check", quick, start);
    line("  journal's fit (no journal)", journal, start);
    if (shown)
        std::printf("a box was shown: the figures are not those of a good start\n");
    return 0;
}
