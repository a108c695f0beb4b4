// SPDX-License-Identifier: MIT
#include "platform/render/mipmaps.h"

#include <algorithm>

namespace tb::render_detail {

// Averages blocks of 2 x 2 texels, channel by channel, into a picture of half the size. `source`
// must hold width * height * 4 bytes and must not lie in `out`, which is resized before the
// reading starts.
void HalveRgba(const uint8_t* source, int width, int height, std::vector<uint8_t>& out, int& outWidth, int& outHeight) {
  outWidth = std::max(1, width / 2);
  outHeight = std::max(1, height / 2);
  out.resize(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4);
  for (int y = 0; y < outHeight; ++y) {
    // The clamp acts only when the height is 1: both rows are then row 0, counted twice.
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    const uint8_t* row0 = source + static_cast<size_t>(y0) * static_cast<size_t>(width) * 4;
    const uint8_t* row1 = source + static_cast<size_t>(y1) * static_cast<size_t>(width) * 4;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(outWidth) * 4;
    for (int x = 0; x < outWidth; ++x) {
      const int x0 = std::min(2 * x, width - 1) * 4, x1 = std::min(2 * x + 1, width - 1) * 4;
      for (int c = 0; c < 4; ++c) {
        const int sum = row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c];
        // Adding 2 rounds to nearest: a sum of 6 gives 2, not 1.
        dst[4 * x + c] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
}

}  // namespace tb::render_detail
