// SPDX-License-Identifier: MIT
// Sprites: pictures for UI images, read from PNG files with stb_image.
// Loading reads the PNG's header for the size; the pixels are decoded when first drawn.
//
// A sprite is named by its PNG's path under the asset roots, like every asset: "ui/button.png".
// Nine-slice borders (pixels of the picture) come from the image that shows it (Image's
// `sliceBorder`) or from an optional file next to the picture, "ui/button.json":
//   {"border": {"left": 32, "right": 32, "top": 32, "bottom": 32}}
// A bordered sprite stretches only its middle, so one picture serves buttons and panels of any
// size. Loading the same name twice returns the same sprite. A missing or unreadable picture
// gives one warning and no sprite (the image then draws as a plain coloured rectangle).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/reflection.h"
#include "platform/ui/draw_list.h"

namespace tb {

struct SpriteBorder {
  float left = 0.0f;  // pixels of the picture
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  bool Any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
  bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
 public:
  Sprite(std::string name, ui::Image2D pixels, SpriteBorder border = {});

  // Cached by name; null (after one warning) when missing, unreadable or not a safe asset path.
  static std::shared_ptr<Sprite> Load(std::string_view name);
  // Decodes PNG bytes; null with `error` set when they are not a picture.
  static std::shared_ptr<Sprite> FromPng(std::string name, const void* bytes, size_t size, std::string& error);

  const std::string& Name() const { return name_; }
  // The picture with its pixels in memory (decoded now if they were not).
  const ui::Image2D& Pixels() const;
  // The picture as it is: the size is always known, the pixels may wait for the renderer to
  // decode them on its first upload (what a draw list refers to).
  const ui::Image2D& Picture() const { return pixels_; }
  const SpriteBorder& Border() const { return border_; }
  float Width() const { return static_cast<float>(pixels_.width); }
  float Height() const { return static_cast<float>(pixels_.height); }

 private:
  std::string name_;
  mutable ui::Image2D pixels_;  // decoded on first need, freed again once uploaded
  SpriteBorder border_;
};

template <>
struct AssetTraits<Sprite> {
  static constexpr const char* kKind = "sprite";
  static std::shared_ptr<Sprite> Load(std::string_view name) { return Sprite::Load(name); }
  static const std::string& NameOf(const Sprite& sprite) { return sprite.Name(); }
};

}  // namespace tb
