// Counts heap allocations of the whole test program (global operator new is replaced).
#pragma once

#include <cstddef>

namespace tb::test {
size_t AllocationCount();
}
