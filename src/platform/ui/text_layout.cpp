// SPDX-License-Identifier: MIT
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/ui/font.h"
#include "platform/ui/font_face.h"
#include "platform/ui/glyph_atlas.h"

namespace tb {
namespace {

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Japanese line breaking: closing marks, small kana and the long-vowel mark never begin a line;
// opening brackets never end one.
bool NoLineStart(uint32_t c) {
  constexpr std::u32string_view kMarks =
      U"、。，．・：；？！ー―…‥）］｝〕〉》」』】〙〗〟ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々〻)]},.!?:;%";
  return kMarks.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(uint32_t c) {
  constexpr std::u32string_view kMarks = U"（［｛〔〈《「『【〘〖〝([{";
  return kMarks.find(c) != std::u32string_view::npos;
}

}  // namespace

void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out) {
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    uint32_t cp = 0xFFFD;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F, extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F, extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07, extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
}

TextMetrics TextLayouter::Layout(const Font& font, std::string_view utf8, const TextStyle& style, const TextBox& box,
                                 GlyphAtlas* atlas, std::vector<GlyphQuad>& out) {
  ++layouts_;
  out.clear();
  TextMetrics metrics;
  const auto& faces = font.Faces();
  if (faces.empty() || style.pixelSize <= 0.0f) return metrics;
  const float pixelSize = GlyphAtlas::QuantiseSize(style.pixelSize);
  const stb::TrueType& primary = faces.front()->TrueType();
  const float primaryScale = primary.ScaleForEm(pixelSize);
  const float ascent = static_cast<float>(primary.Ascent()) * primaryScale;
  metrics.lineHeight =
      static_cast<float>(primary.Ascent() - primary.Descent() + primary.LineGap()) * primaryScale * style.lineSpacing;

  // Characters with their face and advance.
  DecodeUtf8(utf8, codepoints_);
  chars_.clear();
  const FontFace* previousFace = nullptr;  // for kerning within one face
  int previousGlyph = 0;
  for (uint32_t cp : codepoints_) {
    Char ch;
    ch.codepoint = cp;
    if (cp != '\n') {
      for (const auto& face : faces) {
        const int glyph = face->TrueType().GlyphIndex(cp);
        if (glyph != 0) {
          ch.face = face.get();
          ch.glyph = glyph;
          break;
        }
      }
      if (!ch.face) ch.face = faces.front().get();  // the font's "missing" box
      const stb::TrueType& tt = ch.face->TrueType();
      const float scale = tt.ScaleForEm(pixelSize);
      ch.advance = tt.Advance(ch.glyph, scale);
      // A pair's kerning moves the second letter, so it belongs to the first one's advance.
      if (previousFace == ch.face && !chars_.empty()) {
        chars_.back().advance += tt.Kerning(previousGlyph, ch.glyph, scale);
      }
    }
    chars_.push_back(ch);
    previousFace = ch.face;
    previousGlyph = ch.glyph;
  }

  // Lines: greedy, breaking after a space or around characters of scripts without spaces; a
  // word longer than the line breaks where it overflows.
  lines_.clear();
  size_t begin = 0;
  size_t lastBreak = SIZE_MAX;  // where the next line would start if this one broke now
  float width = 0.0f;
  for (size_t i = 0; i < chars_.size(); ++i) {
    const Char& ch = chars_[i];
    if (ch.codepoint == '\n') {
      lines_.push_back({begin, i, 0.0f});
      begin = i + 1;
      width = 0.0f;
      lastBreak = SIZE_MAX;
      continue;
    }
    if (style.wrap && box.width > 0 && width + ch.advance > box.width && i > begin && !IsSpace(ch.codepoint)) {
      const size_t next = lastBreak != SIZE_MAX && lastBreak > begin ? lastBreak : i;
      lines_.push_back({begin, next, 0.0f});
      begin = next;
      width = 0.0f;
      for (size_t k = begin; k < i; ++k) width += chars_[k].advance;
      lastBreak = SIZE_MAX;
    }
    if (BreaksAnywhere(ch.codepoint) && i > begin && !NoLineStart(ch.codepoint) &&
        !NoLineEnd(chars_[i - 1].codepoint)) {
      lastBreak = i;
    }
    width += ch.advance;
    // The punctuation look-ups only for scripts without spaces: Latin text never needs them.
    if (IsSpace(ch.codepoint) || (BreaksAnywhere(ch.codepoint) && !NoLineEnd(ch.codepoint) &&
                                  !(i + 1 < chars_.size() && NoLineStart(chars_[i + 1].codepoint)))) {
      lastBreak = i + 1;
    }
  }
  lines_.push_back({begin, chars_.size(), 0.0f});

  // Widths without trailing spaces (they take no room at the end of a line).
  for (Line& l : lines_) {
    while (l.end > l.begin && IsSpace(chars_[l.end - 1].codepoint)) --l.end;
    for (size_t k = l.begin; k < l.end; ++k) l.width += chars_[k].advance;
    metrics.width = std::max(metrics.width, l.width);
  }
  metrics.lines = static_cast<int>(lines_.size());
  metrics.height = metrics.lineHeight * static_cast<float>(metrics.lines);
  if (!atlas) return metrics;

  const int vertical = VerticalPart(style.alignment);
  const int horizontal = HorizontalPart(style.alignment);
  float top = box.y;
  if (vertical == 1) top = box.y + (box.height - metrics.height) * 0.5f;
  if (vertical == 2) top = box.y + box.height - metrics.height;
  for (size_t n = 0; n < lines_.size(); ++n) {
    const Line& l = lines_[n];
    float pen = box.x;
    if (horizontal == 1) pen = box.x + (box.width - l.width) * 0.5f;
    if (horizontal == 2) pen = box.x + box.width - l.width;
    const float baseline = std::round(top + static_cast<float>(n) * metrics.lineHeight + ascent);
    for (size_t i = l.begin; i < l.end; ++i) {
      const Char& ch = chars_[i];
      const GlyphAtlas::Glyph& g = atlas->Get(*ch.face, ch.glyph, pixelSize);
      if (!g.Empty()) {
        const float x = std::round(pen);
        out.push_back({x + g.x0, baseline + g.y0, x + g.x1, baseline + g.y1, g.u0, g.v0, g.u1, g.v1, ch.face});
      }
      pen += ch.advance;
    }
  }
  return metrics;
}

}  // namespace tb
