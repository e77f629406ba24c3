#include "platform/cad/memory/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace cad::memory {

void keepFreedMemory() {
#if defined(__GLIBC__)
    // Blocks below 32 MB (the lists of a pick of 100,000 entities take under 2 MB each) come
    // from the heap, not from a mapping of their own that is unmapped when freed; the heap's
    // free end goes back to the system only past 64 MB, which a few such runs stay under.
    constexpr int kMappedFrom = 32 << 20;
    constexpr int kTrimmedPast = 64 << 20;
    static const bool set = mallopt(M_MMAP_THRESHOLD, kMappedFrom) == 1 && mallopt(M_TRIM_THRESHOLD, kTrimmedPast) == 1;
    (void)set;
#endif
}

}  // namespace cad::memory
