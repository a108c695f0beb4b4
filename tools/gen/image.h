// SPDX-License-Identifier: MIT
// An RGBA picture in floats, premultiplied alpha, with antialiased coverage blending and PNG output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gen/vec.h"

namespace tb::gen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;  // premultiplied, 0..1
};

class Image {
 public:
  Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}
  int Width() const { return width_; }
  int Height() const { return height_; }

  Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Opaque colour.
  void Set(int x, int y, V3 color) { At(x, y) = {color.x, color.y, color.z, 1.0f}; }
  // Paints `color` at `opacity` (0..1, e.g. shape coverage times alpha) over what is there.
  void Over(int x, int y, V3 color, float opacity);
  void Fill(V3 color, float opacity = 1.0f);

  // 8-bit PNG, RGBA (straight alpha) or RGB, with a small ordered dither so gradients do not band.
  bool WritePng(const std::filesystem::path& path, bool withAlpha, std::string& error) const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

}  // namespace tb::gen
