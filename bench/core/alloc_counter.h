// Counts heap allocations of the whole process (global operator new replaced in alloc_counter.cpp).
#pragma once

#include <cstddef>

namespace tb::bench {
size_t AllocationCount();
}
