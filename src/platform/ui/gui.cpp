// SPDX-License-Identifier: MIT
#include "platform/ui/gui.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input_device.h"
#include "platform/input/input_system.h"
#include "platform/input/screen.h"
#include "platform/ui/font.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_system.h"

namespace tb::gui {
namespace {

// Draws labels and buttons straight into the UI system's GUI list and answers clicks in the same
// call, so no widget object lives between passes. What has to outlast a call sits in one state
// shared by all of them: the layout cursor, the identity of the pressed button and the reusable
// text buffers. BeginPass must come before the pass's automatic labels, which advance the cursor,
// and EndPass after its buttons, which still need the press to recognise its release.
struct GuiState {
  Vec2 cursor{};
  uint64_t activeButton = 0;  // the button a held press went down on (0: none)
  TextLayouter layouter;
  std::vector<GlyphQuad> glyphs;
};

GuiState& State() {
  static GuiState state;
  return state;
}

const Font* FontOf(const Style& style) { return Font::ForLanguage(style.font.get()); }

// The right and bottom edges are outside, so of two rectangles that share an edge only one takes a
// point on it: x 0 with width 10 holds 9.9 but not 10.
bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

// A button is known from pass to pass only by its text and rectangle: one that moves or changes
// its caption during a press loses that press, and two identical ones share it. A hash of 0
// becomes 1 because 0 means no button.
uint64_t ButtonId(const Rect& r, std::string_view text) {
  uint64_t h = std::hash<std::string_view>{}(text);
  for (float v : {r.x, r.y, r.width, r.height}) h = h * 1099511628211ull ^ std::hash<float>{}(v);
  return h == 0 ? 1 : h;
}

void DrawLabel(const Rect& rect, std::string_view text, const Style& style, TextAlignment alignment) {
  ui::UiSystem* ui = ui::UiSystem::Current();
  const Font* font = FontOf(style);
  if (!ui || !font) return;
  GuiState& s = State();
  ui::DrawText(
      ui->GuiList(), s.layouter, s.glyphs, *font, text, {style.fontSize, alignment, false, 1.0f},
      {rect.x + style.padding, rect.y + style.padding, rect.width - 2 * style.padding, rect.height - 2 * style.padding},
      style.textColor);
}

}  // namespace

Skin& DefaultSkin() {
  static Skin skin;
  return skin;
}

Vec2 LayoutCursor() { return State().cursor; }

void BeginPass() { State().cursor = {0.0f, 0.0f}; }

// Dropping the press here also ends one whose button is no longer drawn.
void EndPass() {
  const input::InputSystem* input = input::InputSystem::Current();
  if (!input || !input->Device().PointerHeld()) State().activeButton = 0;
}

// This layout pass only measures; DrawLabel lays the text out again inside the slot. Empty text is
// measured as a space so that it still takes up a line.
void Label(std::string_view text) {
  GuiState& s = State();
  const Style& style = DefaultSkin().label;
  const Font* font = FontOf(style);
  if (!font) return;
  // One slot per label: as tall as its lines, as wide as the screen.
  const TextMetrics metrics =
      s.layouter.Layout(*font, text.empty() ? std::string_view(" ") : text,
                        {style.fontSize, TextAlignment::UpperLeft, false, 1.0f}, {}, nullptr, s.glyphs);
  const Rect slot{s.cursor.x, s.cursor.y, static_cast<float>(screen::Width()) - s.cursor.x,
                  metrics.height + 2 * style.padding};
  // The background hugs the measured text plus padding, although the slot itself runs to the
  // screen's right edge.
  if (style.background.a > 0) {
    if (ui::UiSystem* ui = ui::UiSystem::Current()) {
      ui::DrawSolid(ui->GuiList(), {slot.x, slot.y, slot.x + metrics.width + 2 * style.padding, slot.y + slot.height},
                    style.background);
    }
  }
  DrawLabel(slot, text, style, TextAlignment::UpperLeft);
  s.cursor.y += slot.height;
}

void Label(const Rect& rect, std::string_view text) {
  const Style& style = DefaultSkin().label;
  if (style.background.a > 0) {
    if (ui::UiSystem* ui = ui::UiSystem::Current()) {
      ui::DrawSolid(ui->GuiList(), {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}, style.background);
    }
  }
  DrawLabel(rect, text, style, TextAlignment::UpperLeft);
}

bool Button(const Rect& rect, std::string_view text) {
  GuiState& s = State();
  const uint64_t id = ButtonId(rect, text);
  bool clicked = false;
  Vec2 pointer{};
  bool held = false;
  if (const input::InputSystem* input = input::InputSystem::Current()) {
    const input::InputDevice& device = input->Device();
    pointer = device.PointerPosition();
    held = device.PointerHeld();
    // Replaying the transitions in order catches a press and release that both fell between two
    // passes.
    for (const input::PointerTransition& t : device.PointerTransitions()) {
      if (t.down) {
        if (Inside(rect, t.position)) s.activeButton = id;
      } else if (s.activeButton == id) {
        clicked = clicked || Inside(rect, t.position);
      }
    }
  }
  const Skin& skin = DefaultSkin();
  Color background = skin.button.background;
  // The pressed colour stays while the pointer is held, even after it slides off the button.
  if (s.activeButton == id && held) {
    background = skin.buttonPressed;
  } else if (Inside(rect, pointer)) {
    background = skin.buttonHover;
  }
  if (ui::UiSystem* ui = ui::UiSystem::Current()) {
    ui::DrawSolid(ui->GuiList(), {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}, background);
  }
  DrawLabel(rect, text, skin.button, TextAlignment::MiddleCenter);
  return clicked;
}

}  // namespace tb::gui
