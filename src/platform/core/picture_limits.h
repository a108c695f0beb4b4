// SPDX-License-Identifier: MIT
// The largest picture the game loads. A PNG header may claim any size up to 2^31 a side; decoding
// one that claims 20000 x 20000 would ask for 1.6 GB before finding out the data is not there, and
// no GPU of a phone takes a texture that wide anyway. Both picture loaders (textures and sprites)
// read the size from the header and refuse larger ones with one message.
#pragma once

#include <cstddef>
#include <string>

namespace tb::picture_limits {

inline constexpr unsigned kMaxSide = 8192;  // pixels, either way

// Empty when `header` (the first bytes of a file, at least 24 for a PNG) is no PNG or one within
// kMaxSide; else "too large: 20000 x 20000 pixels (the most is 8192 x 8192)".
std::string SizeProblem(const unsigned char* header, size_t size);
// The same for a file's first bytes; empty when the file cannot be read (its loader says so).
std::string FileSizeProblem(const std::string& path);

}  // namespace tb::picture_limits
