// SPDX-License-Identifier: MIT
// Counts the process's heap allocations: linking the tiltball_alloc_counter object library replaces
// the global operator new with a counting one. Tests and benchmarks read it before and after the
// frames they measure.
#pragma once

#include <cstddef>

namespace tb {
size_t HeapAllocationCount();
}
