// SPDX-License-Identifier: MIT
// How the stage HUD and the result screen write a run's time: "m:ss.hh" (minutes, seconds to the
// hundredth), into a fixed buffer so that a frame's clock costs no allocation.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tb::stage {

inline constexpr int kRunTimeTextSize = 24;

// "0:21.18" for 21.183 s, "1:05.00" for 65 s; "--:--.--" for a time below 0 (none).
inline void FormatRunTime(double seconds, char (&out)[kRunTimeTextSize]) {
  if (seconds < 0.0) {
    std::snprintf(out, sizeof out, "--:--.--");
    return;
  }
  // A clock left running for hours stops at 99:59.99 rather than widening the label.
  const int hundredths = static_cast<int>(std::min(std::lround(seconds * 100.0), 99L * 6000 + 5999));
  std::snprintf(out, sizeof out, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

}  // namespace tb::stage
