// SPDX-License-Identifier: MIT
// Generation-checked handles for objects and components kept across frames: a handle to
// something destroyed resolves to null instead of dangling.
#pragma once

#include <cstdint>

namespace tb {

struct Handle {
  uint32_t index = 0;       // slot in the engine's table; 0 is never used
  uint32_t generation = 0;  // bumped each time the slot is reused

  explicit operator bool() const { return index != 0; }
  bool operator==(const Handle&) const = default;
};

}  // namespace tb
