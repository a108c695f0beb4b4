// SPDX-License-Identifier: MIT
// How the process's allocator hands memory back, set once at the start of main.
#pragma once

namespace tb::memory_policy {

// Blocks of 256 KB and more (decoded pictures and sounds, the glyph atlas, the driver's copies)
// get pages of their own that go back to the system when freed. glibc's default raises that
// threshold to the largest block freed so far, after which a picture decoded on a worker stays in
// that thread's malloc arena long after its upload: about 5 MB of a window's peak. Steady frames
// allocate nothing, so drawing is not slowed (the frame rate measured the same or better).
void ReturnLargeBlocksWhenFreed();

}  // namespace tb::memory_policy
