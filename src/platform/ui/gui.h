// SPDX-License-Identifier: MIT
// The immediate GUI: overlay labels and buttons drawn from components' OnGui, every frame, also
// while the time scale is 0. Coordinates are screen points (one point is one pixel here), origin
// top-left, y down. Labels drawn without a rectangle go into an automatic layout that starts at
// the top-left corner of the screen in each GUI pass and stacks them downwards.
#pragma once

#include <memory>
#include <string_view>

#include "common/color.h"
#include "common/vec.h"

namespace tb {
class Font;
}

namespace tb::gui {

struct Rect {
  float x = 0.0f;  // screen points, top-left origin
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

struct Style {
  float fontSize = 14.0f;  // points
  Color textColor = Color::White();
  Color background = Color::Clear();  // drawn behind the text when not clear
  float padding = 2.0f;               // points around the text
  std::shared_ptr<Font> font;         // null: the default font
};

inline Style ButtonStyle() {
  Style style;
  style.background = {0.25f, 0.25f, 0.25f, 0.9f};
  style.padding = 4.0f;
  return style;
}

struct Skin {
  Style label;
  Style button = ButtonStyle();
  Color buttonHover{0.35f, 0.35f, 0.35f, 0.95f};
  Color buttonPressed{0.15f, 0.15f, 0.15f, 0.95f};
};

// Shared by every component in every pass: what one sets (FpsDisplay's label size of 100) stays
// for later labels.
Skin& DefaultSkin();

// A label in the automatic layout, one line (or more, for '\n') under the previous one.
void Label(std::string_view text);
// A label at a rectangle.
void Label(const Rect& rect, std::string_view text);
// A button at a rectangle; true in the pass where a press that went down on it is released over it.
bool Button(const Rect& rect, std::string_view text);

// Where the next automatic-layout label goes (top-left corner, points).
Vec2 LayoutCursor();

// ---- driven by the UI system ----
void BeginPass();
void EndPass();

}  // namespace tb::gui
