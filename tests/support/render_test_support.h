// SPDX-License-Identifier: MIT
// Helpers for the render tests: inline scenes, a temporary asset folder, and pixel reading.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/color.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_data.h"

namespace tb::render_test {

// Parses `json` as scene `name` and makes it the engine's scene at once; fails the test on errors.
inline void LoadInline(Engine& engine, const std::string& name, const std::string& json) {
  std::vector<std::string> errors;
  auto data = ParseSceneText(json, name + ".json", name, errors);
  ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
  const std::string error = engine.LoadSceneNow(*data);
  ASSERT_TRUE(error.empty()) << error;
}

// A fresh folder that is the only asset root while it lives (plus tests/data/render).
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  const std::filesystem::path& Path() const { return dir_; }
  void Write(const std::string& relative, const std::string& text) const;
  // A picture of one colour.
  void WritePicture(const std::string& relative, int width, int height, Color color) const;

 private:
  std::filesystem::path dir_;
  std::vector<std::filesystem::path> savedRoots_;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
  float Luminance() const {
    return 0.2126f * static_cast<float>(r) + 0.7152f * static_cast<float>(g) + 0.0722f * static_cast<float>(b);
  }
};

// A frame read back from the renderer: RGBA rows top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // The mean colour of a small square around (x, y), clipped to the picture.
  Rgb At(float x, float y, int radius = 2) const;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

}  // namespace tb::render_test
