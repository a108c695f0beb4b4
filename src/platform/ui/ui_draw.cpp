// SPDX-License-Identifier: MIT
#include "platform/ui/ui_draw.h"

#include <algorithm>

#include "platform/ui/font.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/sprite.h"

namespace tb::ui {

// Appends quads for plain rectangles, sprites and text to a DrawList, in the order of the calls. A
// plain rectangle carries no picture, a sprite points to its own and text to the shared glyph
// atlas, so those pictures must outlive the list's use. Empty rectangles and fully transparent
// colours add nothing, though transparent text is still laid out for its metrics.
void DrawSolid(DrawList& list, const ScreenRect& r, Color color) {
  if (r.x1 <= r.x0 || r.y1 <= r.y0 || color.a <= 0.0f) return;
  list.quads.push_back({r.x0, r.y0, r.x1, r.y1, 0, 0, 1, 1, color, nullptr});
}

void DrawSprite(DrawList& list, const ScreenRect& r, const Sprite& sprite, float pixelScale, Color color,
                float border) {
  if (r.x1 <= r.x0 || r.y1 <= r.y0 || color.a <= 0.0f) return;
  const Image2D* image = &sprite.Picture();
  SpriteBorder b = border > 0.0f ? SpriteBorder{border, border, border, border} : sprite.Border();
  // Borders wider than the picture itself shrink to meet in its middle.
  if (b.left + b.right > sprite.Width()) {
    // With a picture 10 wide and borders of 8 and 12, f is 0.5: they become 4 and 6 and leave no
    // middle column.
    const float f = sprite.Width() / (b.left + b.right);
    b.left *= f;
    b.right *= f;
  }
  if (b.top + b.bottom > sprite.Height()) {
    const float f = sprite.Height() / (b.top + b.bottom);
    b.top *= f;
    b.bottom *= f;
  }
  // Without borders the picture is stretched whole. The size test also keeps zero out of the
  // divisions below.
  if (!b.Any() || sprite.Width() <= 0 || sprite.Height() <= 0) {
    list.quads.push_back({r.x0, r.y0, r.x1, r.y1, 0, 0, 1, 1, color, image});
    return;
  }
  float left = b.left * pixelScale, right = b.right * pixelScale;
  float top = b.top * pixelScale, bottom = b.bottom * pixelScale;
  const float w = r.x1 - r.x0, h = r.y1 - r.y0;
  // This second shrink is in screen pixels: corners of 20 and 20 in a rectangle 30 wide become 15
  // each. The texture coordinates still span the full borders, so corners are squeezed, not
  // cropped.
  if (left + right > w) {
    const float f = w / (left + right);
    left *= f;
    right *= f;
  }
  if (top + bottom > h) {
    const float f = h / (top + bottom);
    top *= f;
    bottom *= f;
  }
  const float xs[4] = {r.x0, r.x0 + left, r.x1 - right, r.x1};
  const float ys[4] = {r.y0, r.y0 + top, r.y1 - bottom, r.y1};
  const float us[4] = {0.0f, b.left / sprite.Width(), 1.0f - b.right / sprite.Width(), 1.0f};
  const float vs[4] = {0.0f, b.top / sprite.Height(), 1.0f - b.bottom / sprite.Height(), 1.0f};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // A zero border, or borders that meet, leaves a band without area.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      list.quads.push_back(
          {xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row], us[col + 1], vs[row + 1], color, image});
    }
  }
}

TextMetrics DrawText(DrawList& list, TextLayouter& layouter, std::vector<GlyphQuad>& scratch, const Font& font,
                     std::string_view text, const TextStyle& style, const TextBox& box, Color color) {
  GlyphAtlas& atlas = SharedGlyphAtlas();
  const TextMetrics metrics = layouter.Layout(font, text, style, box, &atlas, scratch);
  if (color.a <= 0.0f) return metrics;
  for (const GlyphQuad& g : scratch) {
    list.quads.push_back({g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, color, &atlas.Image()});
  }
  return metrics;
}

}  // namespace tb::ui
