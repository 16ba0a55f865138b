#pragma once

#include <cstdint>

namespace platform {

// The system's memory figures, as the error log reports them. The page file is swap here.
struct MemoryStatus {
    std::uint32_t memoryLoad = 0; // percent of physical memory in use
    std::uint64_t totalPhysical = 0;
    std::uint64_t availPhysical = 0;
    std::uint64_t totalPageFile = 0;
    std::uint64_t availPageFile = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t availVirtual = 0;
};

MemoryStatus GlobalMemoryStatus();

} // namespace platform
