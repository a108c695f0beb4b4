// SPDX-License-Identifier: MIT
#include "render_test_support.h"

#include <fstream>
#include <random>

#include "platform/render/image_io.h"
#include "platform/render/material.h"

namespace tb::render_test {

// Gives a render test its own asset folder and reads colours back from rendered frames. The
// constructor swaps the process-wide asset roots and the destructor puts the saved ones back, so
// lifetimes of two such objects must nest. The material cache is cleared after each swap, so that
// no material loaded under the old roots is reused.
TempAssets::TempAssets() {
  std::random_device random;
  dir_ = std::filesystem::temp_directory_path() / ("tiltball-render-" + std::to_string(random()));
  std::filesystem::create_directories(dir_);
  savedRoots_ = assets::Roots();
  assets::SetRoots({dir_, std::filesystem::path(TILTBALL_TEST_DATA) / "render"});
  ClearMaterialCache();
}

TempAssets::~TempAssets() {
  assets::SetRoots(savedRoots_);
  ClearMaterialCache();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void TempAssets::Write(const std::string& relative, const std::string& text) const {
  const auto path = dir_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void TempAssets::WritePicture(const std::string& relative, int width, int height, Color color) const {
  const auto path = dir_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    // Adding 0.5 rounds to nearest, since the cast truncates: 0.5 gives 127.5 + 0.5 = 128.
    // Channels are expected in 0 to 1, as nothing clamps them.
    rgba[i] = static_cast<uint8_t>(color.r * 255.0f + 0.5f);
    rgba[i + 1] = static_cast<uint8_t>(color.g * 255.0f + 0.5f);
    rgba[i + 2] = static_cast<uint8_t>(color.b * 255.0f + 0.5f);
    rgba[i + 3] = static_cast<uint8_t>(color.a * 255.0f + 0.5f);
  }
  std::string error;
  ASSERT_TRUE(render_detail::WritePng(path, width, height, rgba.data(), &error)) << error;
}

Rgb Picture::At(float x, float y, int radius) const {
  long sum[3] = {0, 0, 0};
  long count = 0;
  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  for (int py = cy - radius; py <= cy + radius; ++py) {
    for (int px = cx - radius; px <= cx + radius; ++px) {
      // Pixels outside the picture are left out of the mean: radius 2 covers 25 pixels inside, but
      // only 9 around (0, 0).
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
      for (int c = 0; c < 3; ++c) sum[c] += rgba[i + static_cast<size_t>(c)];
      ++count;
    }
  }
  // A square wholly outside the picture has no pixels to divide by and yields black.
  if (count == 0) return {};
  return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)};
}

}  // namespace tb::render_test
