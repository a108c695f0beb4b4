// SPDX-License-Identifier: MIT
#include "gen/image.h"

#include "gen/output_file.h"

#include <cstdint>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace tb::gen {
namespace {

// 4x4 Bayer matrix, centred on zero, in units of one 8-bit step.
float Dither(int x, int y) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
}

uint8_t ToByte(float v, float dither) {
  const float scaled = v * 255.0f + dither + 0.5f;
  return static_cast<uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
}

}  // namespace

void Image::Over(int x, int y, V3 color, float opacity) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || opacity <= 0.0f) return;
  opacity = std::min(opacity, 1.0f);
  Rgba& p = At(x, y);
  const float keep = 1.0f - opacity;
  p = {color.x * opacity + p.r * keep, color.y * opacity + p.g * keep, color.z * opacity + p.b * keep,
       opacity + p.a * keep};
}

void Image::Fill(V3 color, float opacity) {
  for (auto& p : pixels_) p = {color.x * opacity, color.y * opacity, color.z * opacity, opacity};
}

bool Image::WritePng(const std::filesystem::path& path, bool withAlpha, std::string& error) const {
  const int channels = withAlpha ? 4 : 3;
  std::vector<uint8_t> bytes(static_cast<size_t>(width_) * height_ * channels);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgba& p = At(x, y);
      const float d = Dither(x, y);
      uint8_t* out = &bytes[(static_cast<size_t>(y) * width_ + x) * channels];
      if (withAlpha) {
        // Straight alpha for the file; fully transparent pixels keep a neutral colour.
        const float inv = p.a > 1e-6f ? 1.0f / p.a : 0.0f;
        out[0] = ToByte(p.r * inv, d);
        out[1] = ToByte(p.g * inv, d);
        out[2] = ToByte(p.b * inv, d);
        out[3] = ToByte(p.a, 0.0f);
      } else {
        out[0] = ToByte(p.r, d);
        out[1] = ToByte(p.g, d);
        out[2] = ToByte(p.b, d);
      }
    }
  }
  OutputFile output(path);
  // One filter for every row (Paeth suits gradients and noise) instead of trying all five.
  stbi_write_force_png_filter = 4;
  if (!stbi_write_png(output.Temporary().c_str(), width_, height_, channels, bytes.data(), width_ * channels)) {
    error = path.string() + ": cannot write PNG";
    return false;
  }
  return output.Commit(error);
}

}  // namespace tb::gen
