// SPDX-License-Identifier: MIT
// What the UI hands the renderer each frame: textured, tinted quads in screen pixels.
// The UI module lays out images, nine-slices and text on the CPU (so layout works headless);
// the renderer only uploads images and draws the quads in order (back to front).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/color.h"
#include "platform/ui/zeroed_pages.h"

namespace tb::ui {

// CPU pixels of a sprite sheet or a glyph atlas. `version` increases when the pixels change,
// so the renderer re-uploads; the renderer keys its textures by the image's address.
// A sprite's image read from a PNG file (`file` set) has its size from the file's header and its
// pixels only once something needs them (EnsurePixels); the renderer frees them after uploading.
struct Image2D {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom; empty while not decoded
  uint64_t version = 1;
  // Glyph atlases: colour comes from the quad, coverage from `coverage` (one byte a pixel, rows
  // top to bottom); `rgba` stays empty. Only the rows glyphs were drawn into take memory.
  bool alphaOnly = false;
  std::vector<uint8_t, ZeroedPages<uint8_t>> coverage;
  std::string file;  // the PNG the pixels come from; empty: made in code, always in memory
};

// Decodes `image.file` when its pixels are not in memory. False when there is nothing to draw:
// a file that no longer decodes warns once and leaves the image empty (0 x 0).
bool EnsurePixels(Image2D& image);
// Frees the decoded pixels of an image read from a file; nothing for one made in code.
void ReleasePixels(Image2D& image);
// PNG pictures the UI decoded so far in this process.
uint64_t PictureDecodeCount();

struct DrawQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, origin top-left, y down
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates, v down
  Color color;                           // tint (multiplied with the texture)
  const Image2D* image = nullptr;        // null: a solid quad
};

struct DrawList {
  std::vector<DrawQuad> quads;
  void Clear() { quads.clear(); }  // keeps capacity: no allocation in steady frames
};

// The list built by this frame's UI and GUI passes, in drawing order.
const DrawList& CurrentDrawList();

}  // namespace tb::ui
