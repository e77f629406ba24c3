// Memory a run over a large drawing freed is taken again by the next run without asking the
// system for it page by page.

#include "platform/cad/memory/MemoryHost.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstring>
#include <memory>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOLVANE_OWN_ALLOCATOR 1
#endif

namespace {

#if defined(TOLVANE_OWN_ALLOCATOR) || !defined(__GLIBC__)

TEST(ProcessMemory, TheHostKeepsWhatARunFreedForTheNext) {
    GTEST_SKIP() << "the sanitizer's allocator keeps memory by its own rules";
}

#else

long pageFaultsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A block of the size a run over a large drawing takes for its lists, written whole and let go.
void fillAndFree() {
    constexpr std::size_t kBytes = std::size_t{8} << 20;
    const std::unique_ptr<char[]> block(new char[kBytes]);
    std::memset(block.get(), 1, kBytes);
    // Written for someone: the compiler may not leave the writes out.
    asm volatile("" : : "r"(block.get()) : "memory");
}

TEST(ProcessMemory, TheHostKeepsWhatARunFreedForTheNext) {
    const auto host = cad::memory::MemoryHost::create();
    fillAndFree();
    const long before = pageFaultsSoFar();
    for (int run = 0; run < 4; ++run) fillAndFree();
    // Taken afresh from the system, a block faults on every one of its 2,048 pages.
    EXPECT_LT(pageFaultsSoFar() - before, 256);
}

#endif

}  // namespace
