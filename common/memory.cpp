#include "common/memory.h"

#include <malloc.h>

namespace dietrix {

void keepFreedMemory() {
    // Blocks up to 64 MB come from the heap (not from a mapping of their own, unmapped when
    // freed), and the heap keeps up to 64 MB free at its top. The suite's largest lists stay far
    // below it, so the memory the process holds is its largest need, as before.
    constexpr int kKept = 64 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kKept);
    mallopt(M_TRIM_THRESHOLD, kKept);
}

}  // namespace dietrix
