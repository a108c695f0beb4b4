// SPDX-License-Identifier: MIT
#include "platform/ui/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/font_face.h"

namespace tb {

GlyphAtlas::GlyphAtlas(int width, int height) {
  image_.width = width;
  image_.height = height;
  image_.alphaOnly = true;
  image_.coverage.resize(static_cast<size_t>(image_.width) * image_.height);  // blank, and no page touched yet
  glyphs_.reserve(512);
}

float GlyphAtlas::QuantiseSize(float pixelSize) { return std::max(1.0f, std::round(pixelSize * 4.0f) / 4.0f); }

void GlyphAtlas::Clear() {
  glyphs_.clear();
  // A fresh blank block instead of zeros written over the old one: its pages come untouched.
  image_.coverage = decltype(image_.coverage)(image_.coverage.size());
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  full_ = false;
  ++generation_;
  ++image_.version;
}

void GlyphAtlas::BeginFrame() {
  if (full_) Clear();
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
  if (w + 2 > image_.width) return false;
  if (penX_ + w + 1 > image_.width) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > image_.height) return false;
  x = penX_;
  y = penY_;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const FontFace& face, int glyphIndex, float pixelSize) {
  const float size = QuantiseSize(pixelSize);
  const uint64_t key = (static_cast<uint64_t>(face.Id()) << 48) | (static_cast<uint64_t>(glyphIndex & 0xffffff) << 20) |
                       static_cast<uint64_t>(std::min(size * 4.0f, 1048575.0f));
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  const stb::TrueType& font = face.TrueType();
  const float scale = font.ScaleForEm(size);
  Glyph glyph;
  font.BitmapBox(glyphIndex, scale, glyph.x0, glyph.y0, glyph.x1, glyph.y1);
  const int w = glyph.x1 - glyph.x0, h = glyph.y1 - glyph.y0;
  int x = 0, y = 0;
  if (w > 0 && h > 0) {
    if (!Reserve(w, h, x, y)) {
      // Out of room: this glyph draws blank this frame, the atlas starts over next frame.
      full_ = true;
      static const Glyph blank;
      return blank;
    }
    // Straight into the atlas: the picture is the coverage itself, one byte a pixel.
    font.Rasterise(glyphIndex, scale, &image_.coverage[static_cast<size_t>(y) * image_.width + x], w, h, image_.width);
    ++image_.version;
    glyph.u0 = static_cast<float>(x) / image_.width;
    glyph.v0 = static_cast<float>(y) / image_.height;
    glyph.u1 = static_cast<float>(x + w) / image_.width;
    glyph.v1 = static_cast<float>(y + h) / image_.height;
  }
  return glyphs_.emplace(key, glyph).first->second;
}

GlyphAtlas& SharedGlyphAtlas() {
  static GlyphAtlas atlas;
  return atlas;
}

}  // namespace tb
