// SPDX-License-Identifier: MIT
// Quads for UI pictures and text: shared by the retained UI and the immediate GUI.
#pragma once

#include <string_view>
#include <vector>

#include "common/color.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/text_layout.h"

namespace tb {
class Sprite;
class Font;
}  // namespace tb

namespace tb::ui {

// Screen pixels, top-left origin, y down.
struct ScreenRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

void DrawSolid(DrawList& list, const ScreenRect& r, Color color);
// The whole sprite stretched over `r`, or, with borders (`border`, else the sprite's own), its
// nine slices with the corners at `pixelScale` screen pixels per sprite pixel (shrunk to fit a
// rectangle smaller than them).
void DrawSprite(DrawList& list, const ScreenRect& r, const Sprite& sprite, float pixelScale, Color color,
                float border = 0.0f);
// Lays out and draws text; returns its metrics.
TextMetrics DrawText(DrawList& list, TextLayouter& layouter, std::vector<GlyphQuad>& scratch, const Font& font,
                     std::string_view text, const TextStyle& style, const TextBox& box, Color color);

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace tb::ui
