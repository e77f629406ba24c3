#include "platform/cad/memory/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace cad::memory {

void keepFreedMemory() {
#if defined(__GLIBC__)
    // Blocks up to a 100,000-entity pick's lists come from the heap, not from a mapping of
    // their own that is unmapped when freed; the heap's free end goes back to the system only
    // past a bound that a few such runs stay under.
    constexpr int kMappedFrom = 32 << 20;
    constexpr int kTrimmedPast = 64 << 20;
    static const bool set = mallopt(M_MMAP_THRESHOLD, kMappedFrom) == 1 && mallopt(M_TRIM_THRESHOLD, kTrimmedPast) == 1;
    (void)set;
#endif
}

}  // namespace cad::memory
