// SPDX-License-Identifier: MIT
// The screen as game code sees it: size in pixels and the safe area (the part not covered by
// notches or system bars). On desktops the safe area is the whole window unless a test sets one
// (`--safe-area x,y,w,h`). Headless runs have a 1080 x 1920 portrait screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tb::screen {

// Pixels, origin bottom-left (y up), like the anchors it is compared with.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool operator==(const Rect&) const = default;
};

int Width();
int Height();
// The override clipped to the screen, or the whole screen.
Rect SafeArea();

// The window's size in the same pixels as mouse events (the SDL source calls it on resize; the
// renderer may too).
void SetSize(int width, int height);
// A fixed safe area in pixels (bottom-left origin); nullopt returns to the whole screen.
void SetSafeAreaOverride(std::optional<Rect> area);
// Parses "x,y,w,h" (non-negative numbers, w and h above 0). False with `error` set otherwise.
bool ParseSafeArea(std::string_view text, Rect& out, std::string& error);

inline constexpr int kHeadlessWidth = 1080;
inline constexpr int kHeadlessHeight = 1920;

}  // namespace tb::screen
