// SPDX-License-Identifier: MIT
// GlyphAtlas: glyphs rasterised on demand into one alpha-only picture that the renderer uploads
// (draw_list.h). Bitmaps are sized from each glyph's own box, so tall marks are never clipped.
// When the picture is full it starts over at the next BeginFrame (the renderer re-uploads it);
// until then glyphs that no longer fit draw blank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/ui/draw_list.h"

namespace tb {

class FontFace;

class GlyphAtlas {
 public:
  struct Glyph {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // ink box in pixels from the pen on the baseline (y down)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
  };

  explicit GlyphAtlas(int width = 1024, int height = 1024);

  // `pixelSize` is the em size in pixels (rounded to a quarter pixel for caching).
  const Glyph& Get(const FontFace& face, int glyphIndex, float pixelSize);
  void BeginFrame();

  const ui::Image2D& Image() const { return image_; }
  size_t GlyphCount() const { return glyphs_.size(); }
  // Increases each time the atlas starts over (every glyph's place may change).
  uint64_t Generation() const { return generation_; }

  static float QuantiseSize(float pixelSize);

 private:
  bool Reserve(int w, int h, int& x, int& y);
  void Clear();

  ui::Image2D image_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool full_ = false;
  uint64_t generation_ = 0;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

// The atlas every UI text and GUI label draws from.
GlyphAtlas& SharedGlyphAtlas();

}  // namespace tb
