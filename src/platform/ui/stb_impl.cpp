// SPDX-License-Identifier: MIT
// stb_image and stb_truetype for the UI, compiled with internal linkage (STB_*_STATIC) so other
// modules can carry their own copies. The wrappers below are the only way in.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_truetype.h>

#include <atomic>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/picture_limits.h"
#include "platform/ui/font_file.h"
#include "platform/ui/stb_wrap.h"

namespace tb {
namespace {
std::atomic<uint64_t> decodes{0};
}

namespace ui {

bool EnsurePixels(Image2D& image) {
  if (!image.rgba.empty() || image.file.empty()) return !image.rgba.empty();
  decodes.fetch_add(1, std::memory_order_relaxed);
  int w = 0, h = 0, channels = 0;
  // Checked again: the file may have changed since its header was read.
  const std::string tooLarge = picture_limits::FileSizeProblem(image.file);
  unsigned char* pixels = tooLarge.empty() ? stbi_load(image.file.c_str(), &w, &h, &channels, 4) : nullptr;
  if (!pixels || w != image.width || h != image.height) {
    const std::string error = !tooLarge.empty() ? tooLarge
                              : !pixels         ? (stbi_failure_reason() ? stbi_failure_reason() : "not a PNG picture")
                                                : "changed size since it was loaded";
    log::Warning("sprite picture " + image.file + " cannot be decoded: " + error + "; drawing a plain rectangle");
    if (pixels) stbi_image_free(pixels);
    image.width = image.height = 0;
    image.file.clear();  // warned once: not tried again
    return false;
  }
  image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return true;
}

void ReleasePixels(Image2D& image) {
  if (image.file.empty()) return;
  image.rgba.clear();
  image.rgba.shrink_to_fit();
}

uint64_t PictureDecodeCount() { return decodes.load(std::memory_order_relaxed); }

}  // namespace ui

namespace stb {

bool PngInfo(const void* bytes, size_t size, int& width, int& height, std::string& error) {
  if (std::string problem = picture_limits::SizeProblem(static_cast<const unsigned char*>(bytes), size);
      !problem.empty()) {
    error = problem;
    return false;
  }
  int channels = 0;
  if (!stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &width, &height, &channels) ||
      width <= 0 || height <= 0) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "not a PNG picture";
    return false;
  }
  return true;
}

bool DecodePng(const void* bytes, size_t size, ui::Image2D& out, std::string& error) {
  if (std::string problem = picture_limits::SizeProblem(static_cast<const unsigned char*>(bytes), size);
      !problem.empty()) {
    error = problem;
    return false;
  }
  int w = 0, h = 0, channels = 0;
  decodes.fetch_add(1, std::memory_order_relaxed);
  unsigned char* pixels =
      stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "not a PNG picture";
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return true;
}

struct TrueType::Info {
  stbtt_fontinfo info{};
};

TrueType::TrueType() : info_(std::make_unique<Info>()) {}
TrueType::~TrueType() = default;

bool TrueType::Open(std::unique_ptr<FontFile> file) {
  file_ = std::move(file);
  if (!file_ || file_->Size() == 0) return false;
  const int offset = stbtt_GetFontOffsetForIndex(file_->Data(), 0);
  if (offset < 0) return false;
  if (!stbtt_InitFont(&info_->info, file_->Data(), offset)) return false;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->info, &ascent, &descent, &gap);
  ascent_ = ascent;
  descent_ = descent;
  lineGap_ = gap;
  return true;
}

int TrueType::GlyphIndex(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&info_->info, static_cast<int>(codepoint));
}

float TrueType::ScaleForEm(float pixels) const { return stbtt_ScaleForMappingEmToPixels(&info_->info, pixels); }

float TrueType::Advance(int glyph, float scale) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_->info, glyph, &advance, &bearing);
  return static_cast<float>(advance) * scale;
}

float TrueType::Kerning(int left, int right, float scale) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->info, left, right)) * scale;
}

void TrueType::BitmapBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const {
  stbtt_GetGlyphBitmapBox(&info_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
}

void TrueType::Rasterise(int glyph, float scale, unsigned char* out, int width, int height, int stride) const {
  stbtt_MakeGlyphBitmap(&info_->info, out, width, height, stride, scale, scale, glyph);
}

}  // namespace stb
}  // namespace tb
