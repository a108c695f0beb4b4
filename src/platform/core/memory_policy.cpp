// SPDX-License-Identifier: MIT
#include "platform/core/memory_policy.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tb::memory_policy {

void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // Bytes. Setting them stops glibc moving either; the trim threshold may have moved already
  // (a large block freed before main), so it is set back too.
  constexpr int kOwnPagesFrom = 256 * 1024;
  constexpr int kTrimAbove = 128 * 1024;  // free memory at the top of a heap kept for reuse
  mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
  mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
}

}  // namespace tb::memory_policy
