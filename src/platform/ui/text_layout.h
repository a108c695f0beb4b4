// SPDX-License-Identifier: MIT
// TextLayouter: places the glyphs of a UTF-8 string in a box, in screen pixels (top-left origin,
// y down), with line breaks, alignment and per-glyph font fallback. Shared by UI text and GUI
// labels; scratch buffers are kept between calls, so steady frames do not allocate.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/vec.h"
#include "platform/ui/text.h"

namespace tb {

class Font;
class FontFace;
class GlyphAtlas;

struct TextBox {
  float x = 0, y = 0, width = 0, height = 0;  // screen pixels, top-left origin
};

struct TextStyle {
  float pixelSize = 16.0f;  // em size in screen pixels
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
};

struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  const FontFace* face = nullptr;  // the face that drew it (fallback shows here)
};

struct TextMetrics {
  int lines = 0;
  float width = 0.0f;   // widest line
  float height = 0.0f;  // lines * line height
  float lineHeight = 0.0f;
};

class TextLayouter {
 public:
  // Fills `out` (cleared first) with the visible glyphs; `atlas` null measures only.
  TextMetrics Layout(const Font& font, std::string_view utf8, const TextStyle& style, const TextBox& box,
                     GlyphAtlas* atlas, std::vector<GlyphQuad>& out);
  // How many times Layout ran.
  uint64_t Layouts() const { return layouts_; }

 private:
  struct Char {
    uint32_t codepoint = 0;
    const FontFace* face = nullptr;
    int glyph = 0;
    float advance = 0.0f;  // pixels, kerning with the previous character included
  };
  struct Line {
    size_t begin = 0, end = 0;  // characters [begin, end)
    float width = 0.0f;
  };
  uint64_t layouts_ = 0;
  std::vector<uint32_t> codepoints_;
  std::vector<Char> chars_;
  std::vector<Line> lines_;
};

// Decodes UTF-8 (bad bytes become U+FFFD) into `out`.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

}  // namespace tb
