// SPDX-License-Identifier: MIT
// Mipmaps made on the CPU. A software GL driver makes them by drawing each level with a shader
// it must first compile (about a tenth of a second per picture on llvmpipe, at the first frame
// that shows it); averaging 2 x 2 texels here costs well under a millisecond for a UI sprite.
#pragma once

#include <cstdint>
#include <vector>

namespace tb::render_detail {

// The next level of an RGBA8 picture: half the size (rounded down, at least 1) in each
// direction, each texel the rounded mean of the 2 x 2 (or fewer, at an odd edge) below it.
void HalveRgba(const uint8_t* source, int width, int height, std::vector<uint8_t>& out, int& outWidth, int& outHeight);

}  // namespace tb::render_detail
