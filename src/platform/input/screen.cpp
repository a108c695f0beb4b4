// SPDX-License-Identifier: MIT
#include "platform/input/screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/number_chars.h"

namespace tb::screen {
namespace {

// Holds one process-wide screen size and an optional safe-area override, which the setters change
// and the getters read. The override is stored as given and clipped on each SafeArea call, so it
// follows later size changes. ParseSafeArea only turns text into a Rect and touches no state, so
// its caller passes the result on.
struct ScreenState {
  int width = kHeadlessWidth;
  int height = kHeadlessHeight;
  std::optional<Rect> safeOverride;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Width() { return State().width; }
int Height() { return State().height; }

Rect SafeArea() {
  const ScreenState& s = State();
  const Rect whole{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
  if (!s.safeOverride) return whole;
  // Clipped to the screen, so anchors fitted into it stay within 0..1.
  const Rect& o = *s.safeOverride;
  const float x0 = std::clamp(o.x, 0.0f, whole.width);
  const float y0 = std::clamp(o.y, 0.0f, whole.height);
  // Using x0 as the lower bound keeps the width from going negative. On a 1080-wide screen, x 1000
  // and width 200 give x0 1000 and x1 1080, so 80 pixels remain.
  const float x1 = std::clamp(o.x + o.width, x0, whole.width);
  const float y1 = std::clamp(o.y + o.height, y0, whole.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

void SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;  // minimised windows report 0: keep the last real size
  State().width = width;
  State().height = height;
}

void SetSafeAreaOverride(std::optional<Rect> area) { State().safeOverride = area; }

bool ParseSafeArea(std::string_view text, Rect& out, std::string& error) {
  float values[4] = {};
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The last part runs to the end, so a fifth number fails as "4,5" is not a number.
    const size_t comma = i < 3 ? text.find(',', start) : text.size();
    if (comma == std::string_view::npos) {
      error = "expected four numbers x,y,w,h, got \"" + std::string(text) + "\"";
      return false;
    }
    // Spaces are trimmed from both ends of each part, so "0, 40, 1080, 1800" parses.
    std::string_view part = text.substr(start, comma - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    const char* first = part.data();
    const char* last = part.data() + part.size();
    const auto result = number_chars::FromChars(first, last, values[i]);
    // Checking result.ptr against last rejects trailing text such as "12px", where the number
    // itself would parse.
    if (part.empty() || result.ec != std::errc() || result.ptr != last || !std::isfinite(values[i])) {
      error = "\"" + std::string(part) + "\" in \"" + std::string(text) + "\" is not a number (expected x,y,w,h)";
      return false;
    }
    start = comma + 1;
  }
  if (values[0] < 0 || values[1] < 0 || values[2] <= 0 || values[3] <= 0) {
    error = "the safe area \"" + std::string(text) + "\" needs x, y >= 0 and w, h > 0";
    return false;
  }
  // Written only after every check has passed, so a failed parse leaves out untouched.
  out = {values[0], values[1], values[2], values[3]};
  return true;
}

}  // namespace tb::screen
