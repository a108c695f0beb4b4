// SPDX-License-Identifier: MIT
// Reading the store's 64-bit values as the ints that game code asks for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tb::prefs_detail {

// `value` as an int: beyond the int range it is the nearest int (so a non-zero flag stays
// non-zero and a negative one negative), with one warning per key in `warned`.
int NarrowToInt(std::string_view key, std::int64_t value, std::vector<std::string>& warned);

}  // namespace tb::prefs_detail
