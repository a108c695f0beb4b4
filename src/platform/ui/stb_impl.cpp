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

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/picture_limits.h"
#include "platform/ui/early_pictures.h"
#include "platform/ui/font_file.h"
#include "platform/ui/stb_wrap.h"

namespace tb {
namespace {
// Turns PNG data into RGBA pixels and answers glyph questions about one TrueType font, keeping
// stb's C calls and buffers out of the rest of the program. Before stb reads a picture it must
// pass the size limits; the decoded buffer is copied into a vector and freed at once. `decodes`
// counts decode attempts, failed ones included, and is atomic because pictures may be decoded on
// several threads. A font has to be opened successfully before its glyphs are asked for, since the
// queries read the `stbtt_fontinfo` that Open fills.
std::atomic<uint64_t> decodes{0};
}

namespace ui {

// Loads the pixels on first use and returns whether `rgba` is filled. Width and height must be set
// beforehand, because a decoded picture has to match them. A picture with neither pixels nor a
// file gives false and is left alone.
bool EnsurePixels(Image2D& image) {
  if (!image.rgba.empty() || image.file.empty()) return !image.rgba.empty();
  // Pixels decoded ahead of time are used when their size still matches; otherwise the file is
  // decoded here.
  if (auto early = early_pictures::Take(image.file);
      early && early->width == image.width && early->height == image.height) {
    image.rgba = std::move(early->rgba);
    return true;
  }
  decodes.fetch_add(1, std::memory_order_relaxed);
  int w = 0, h = 0, channels = 0;
  // Checked again: the file may have changed since its header was read.
  const std::string tooLarge = picture_limits::FileSizeProblem(image.file);
  // The 4 asks for RGBA whatever channels the file has, so the buffer holds w * h * 4 bytes.
  unsigned char* pixels = tooLarge.empty() ? stbi_load(image.file.c_str(), &w, &h, &channels, 4) : nullptr;
  if (!pixels || w != image.width || h != image.height) {
    const std::string error = !tooLarge.empty() ? tooLarge
                              : !pixels         ? (stbi_failure_reason() ? stbi_failure_reason() : "not a PNG picture")
                                                : "changed size since it was loaded";
    log::Warning("sprite picture " + image.file + " cannot be decoded: " + error + "; drawing a plain rectangle");
    // A size mismatch arrives here with a live buffer, unlike a failed decode.
    if (pixels) stbi_image_free(pixels);
    image.width = image.height = 0;
    image.file.clear();  // warned once: not tried again
    return false;
  }
  // The cast makes the whole product a size_t: 30000 x 30000 pixels need 3,600,000,000 bytes, more
  // than a 32-bit int can hold.
  image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return true;
}

// Drops pixels that EnsurePixels can read again. A picture without a file keeps them, since
// nothing could bring them back.
void ReleasePixels(Image2D& image) {
  if (image.file.empty()) return;
  image.rgba.clear();
  // clear() alone keeps the capacity, so the memory would stay taken.
  image.rgba.shrink_to_fit();
}

uint64_t PictureDecodeCount() { return decodes.load(std::memory_order_relaxed); }

}  // namespace ui

namespace stb {

// The limits are checked before the header is parsed, and a width or height of zero counts as a
// failure.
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

// `out` is written only on success, so a failed decode leaves the caller's picture as it was.
// `out.file` is not touched.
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

// Failure shows only in the result, with no reason given or logged. Width and height go straight
// to stb, so they mean nothing after false; `rgba` keeps its old content then.
bool DecodePngFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  if (!picture_limits::FileSizeProblem(path).empty()) return false;
  int channels = 0;
  decodes.fetch_add(1, std::memory_order_relaxed);
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) return false;
  rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return true;
}

// Holds stb's font state and the look-up tables. The const queries fill the tables through the
// `info_` pointer without a lock, so calls on one font must not overlap between threads.
struct TrueType::Info {
  stbtt_fontinfo info{};
  // What every layout of Latin text asks again: the glyph of each ASCII character, and the
  // kerning of each pair of the font's first glyphs (font units), kept once looked up. A clock
  // laid out every frame otherwise walks the font's kerning tables for every pair of digits.
  static constexpr int kAscii = 128;
  static constexpr int kKernedGlyphs = 128;
  // The lowest int16_t serves as the marker, so Kerning must not store it as a real value.
  static constexpr int16_t kUnknown = std::numeric_limits<int16_t>::min();
  std::array<int, kAscii> asciiGlyph{};  // -1 until looked up
  std::vector<int16_t> kerning;          // kKernedGlyphs squared, kUnknown until looked up
};

TrueType::TrueType() : info_(std::make_unique<Info>()) {
  info_->asciiGlyph.fill(-1);
  // 128 * 128 entries of two bytes take 32 KiB per font.
  info_->kerning.assign(static_cast<size_t>(Info::kKernedGlyphs) * Info::kKernedGlyphs, Info::kUnknown);
}
TrueType::~TrueType() = default;

// Forgets the old look-ups first, because glyph numbers and kerning belong to one font file. A
// null or empty file, or one stb rejects, gives false.
bool TrueType::Open(std::unique_ptr<FontFile> file) {
  info_->asciiGlyph.fill(-1);
  std::fill(info_->kerning.begin(), info_->kerning.end(), Info::kUnknown);
  file_ = std::move(file);
  if (!file_ || file_->Size() == 0) return false;
  // Index 0 is the first font of a collection, or the font itself in an ordinary file; a negative
  // offset means stb found neither.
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
  if (codepoint >= static_cast<uint32_t>(Info::kAscii)) {
    return stbtt_FindGlyphIndex(&info_->info, static_cast<int>(codepoint));
  }
  int& glyph = info_->asciiGlyph[codepoint];
  // A missing glyph is kept as 0, which is not negative, so it too is looked up just once.
  if (glyph < 0) glyph = stbtt_FindGlyphIndex(&info_->info, static_cast<int>(codepoint));
  return glyph;
}

float TrueType::ScaleForEm(float pixels) const { return stbtt_ScaleForMappingEmToPixels(&info_->info, pixels); }

float TrueType::Advance(int glyph, float scale) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_->info, glyph, &advance, &bearing);
  return static_cast<float>(advance) * scale;
}

float TrueType::Kerning(int left, int right, float scale) const {
  constexpr int n = Info::kKernedGlyphs;
  if (left < 0 || right < 0 || left >= n || right >= n) {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->info, left, right)) * scale;
  }
  // Entries lie row by row on the left glyph: the pair (3, 5) is entry 3 * 128 + 5 = 389.
  int16_t& kept = info_->kerning[static_cast<size_t>(left) * n + static_cast<size_t>(right)];
  if (kept == Info::kUnknown) {
    const int units = stbtt_GetGlyphKernAdvance(&info_->info, left, right);
    // A value that does not fit (no real font has one) is simply asked for every time.
    if (units <= std::numeric_limits<int16_t>::min() || units > std::numeric_limits<int16_t>::max()) {
      return static_cast<float>(units) * scale;
    }
    kept = static_cast<int16_t>(units);
  }
  // The table holds font units, so one entry serves text of every size.
  return static_cast<float>(kept) * scale;
}

// The box comes rounded out to whole pixels, so its width and height give the bitmap size to pass
// to Rasterise at the same scale.
void TrueType::BitmapBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const {
  stbtt_GetGlyphBitmapBox(&info_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
}

// Writes one coverage byte per pixel into the caller's buffer, with rows `stride` bytes apart.
void TrueType::Rasterise(int glyph, float scale, unsigned char* out, int width, int height, int stride) const {
  stbtt_MakeGlyphBitmap(&info_->info, out, width, height, stride, scale, scale, glyph);
}

}  // namespace stb
}  // namespace tb
