// SPDX-License-Identifier: MIT
// Keyboard and controller focus between a screen's buttons. The arrow keys (or a d-pad) move the
// focus to the nearest button in that direction; the focus is where the pointer then stands, so
// Enter, Space or a controller's A press it through the ordinary pointer path (and replays, which
// keep the pointer, see the same presses). A visible ring marks it until the pointer moves on by
// other means. Back (Esc, a controller's B) presses the topmost button marked `cancel`.
//
// UiSystem owns one ButtonFocus and hands it this frame's reachable buttons when a command comes.
#pragma once

#include <span>

#include "common/vec.h"
#include "platform/core/handle.h"
#include "platform/input/input_device.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui_draw.h"

namespace tb::ui {

// A button that a press at its centre reaches now (shown, switched on, not covered).
struct FocusTarget {
  Handle button;
  ScreenRect rect;  // screen pixels, top-left origin
  Vec2 Center() const { return {(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f}; }
};

// The target a focus move from `from` (an index into `targets`, or -1 for none) goes to, or -1
// when there is none in that direction. From none, the first move takes the top-left button.
int NextFocus(std::span<const FocusTarget> targets, int from, input::Command direction);

class ButtonFocus {
 public:
  // Moves the focus for `direction` among `targets` and puts the pointer on the new button.
  void Move(std::span<const FocusTarget> targets, input::Command direction, input::InputDevice& device);
  // The focused button while the pointer still stands where the focus put it; empty otherwise.
  Handle Focused(Vec2 pointer) const;
  // The ring around `rect` (the focused button's rectangle this frame).
  static void DrawRing(DrawList& list, const ScreenRect& rect, float scale);

 private:
  Handle focused_;
  Vec2 placedAt_{-1.0f, -1.0f};
};

}  // namespace tb::ui
