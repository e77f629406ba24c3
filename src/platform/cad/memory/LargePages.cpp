/*
 * Asks Linux, where MADV_HUGEPAGE exists, to back the whole 2 MiB-aligned stretches inside a range
 * with huge pages; elsewhere it does nothing.
 */
#include "platform/cad/memory/LargePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace cad::memory {

void askLargePages(void* memory, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    // The start rounds up and the end rounds down: 0x1F0000 with 3 MiB gives 0x200000 to 0x400000.
    const std::uintptr_t from = (start + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t to = (start + bytes) & ~(kLarge - 1);
    if (to > from) (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
}

}  // namespace cad::memory
