// SPDX-License-Identifier: MIT
// Thin wrappers over stb_image and stb_truetype (compiled once, privately, in stb_impl.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/draw_list.h"

namespace tb {
class FontFile;
}

namespace tb::stb {

// The size of a PNG from its header, without decoding; false with `error` set otherwise.
bool PngInfo(const void* bytes, size_t size, int& width, int& height, std::string& error);
// Decodes PNG bytes into RGBA; false with `error` set otherwise.
bool DecodePng(const void* bytes, size_t size, ui::Image2D& out, std::string& error);

// Decodes a PNG file into RGBA (any thread); false when it is not one within the picture limits.
bool DecodePngFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

// One TrueType font file. Units: font units unless a scale (pixels per unit) is given.
class TrueType {
 public:
  TrueType();
  ~TrueType();
  TrueType(const TrueType&) = delete;
  TrueType& operator=(const TrueType&) = delete;

  // Keeps the file's bytes for as long as the font lives (stb_truetype reads them in place).
  bool Open(std::unique_ptr<FontFile> file);
  // 0 when the font has no glyph for the codepoint.
  int GlyphIndex(uint32_t codepoint) const;
  // Pixels per font unit for an em of `pixels`.
  float ScaleForEm(float pixels) const;
  float Advance(int glyph, float scale) const;
  float Kerning(int left, int right, float scale) const;
  // The glyph's ink box in pixels relative to the pen on the baseline (y down).
  void BitmapBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const;
  void Rasterise(int glyph, float scale, unsigned char* out, int width, int height, int stride) const;

  int Ascent() const { return ascent_; }    // font units above the baseline
  int Descent() const { return descent_; }  // font units below (negative)
  int LineGap() const { return lineGap_; }

 private:
  struct Info;
  std::unique_ptr<FontFile> file_;
  std::unique_ptr<Info> info_;
  int ascent_ = 0;
  int descent_ = 0;
  int lineGap_ = 0;
};

}  // namespace tb::stb
