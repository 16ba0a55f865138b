/*
 * Fills one MemoryStatus from three sources: sysinfo for physical memory and swap, the address
 * space limit, and the process's own mapped size. Figures whose source fails stay 0 or fall back
 * to a default.
 */
#include "memorystatus.h"

#include <QFile>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace platform {

namespace {
// Address space this process has mapped, from the kernel's own account.
std::uint64_t mappedBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The first field of statm is the total program size, counted in pages.
    const QByteArray pages = f.readLine().split(' ').value(0);
    return pages.toULongLong() * std::uint64_t(sysconf(_SC_PAGESIZE));
}
} // namespace

MemoryStatus GlobalMemoryStatus()
{
    MemoryStatus s;
    struct sysinfo info {};
    if (sysinfo(&info) == 0) {
        const std::uint64_t unit = info.mem_unit ? info.mem_unit : 1;
        s.totalPhysical = std::uint64_t(info.totalram) * unit;
        s.availPhysical = (std::uint64_t(info.freeram) + info.bufferram) * unit;
        s.totalPageFile = std::uint64_t(info.totalswap) * unit;
        s.availPageFile = std::uint64_t(info.freeswap) * unit;
        // With 8 GiB in total and 2 GiB available, the load is 100 - 25 = 75; a total of 0 would
        // divide by zero.
        if (s.totalPhysical)
            s.memoryLoad = std::uint32_t(100 - (s.availPhysical * 100) / s.totalPhysical);
    }
    struct rlimit limit {};
    const std::uint64_t mapped = mappedBytes();
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        s.totalVirtual = limit.rlim_cur;
    else
        s.totalVirtual = std::uint64_t(1) << 47; // user address space of x86-64 Linux
    // The values are unsigned, so a plain subtraction would wrap to a huge number.
    s.availVirtual = s.totalVirtual > mapped ? s.totalVirtual - mapped : 0;
    return s;
}

} // namespace platform
