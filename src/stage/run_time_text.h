// SPDX-License-Identifier: MIT
// How the stage HUD and the result screen write a run's time: "m:ss.hh" (minutes, seconds to the
// hundredth), into a fixed buffer so that a frame's clock costs no allocation.
#pragma once

#include <algorithm>
#include <cmath>

namespace tb::stage {

inline constexpr int kRunTimeTextSize = 24;

// "0:21.18" for 21.183 s, "1:05.00" for 65 s; "--:--.--" for a time below 0 (none).
// Digits written by hand: the HUD writes its clock every frame, and snprintf's format parsing
// was most of that.
inline void FormatRunTime(double seconds, char (&out)[kRunTimeTextSize]) {
  if (seconds < 0.0) {
    std::copy_n("--:--.--", 9, out);
    return;
  }
  // A clock left running for hours stops at 99:59.99 rather than widening the label.
  const int hundredths = static_cast<int>(std::min(std::lround(seconds * 100.0), 99L * 6000 + 5999));
  const int minutes = hundredths / 6000;
  const int wholeSeconds = hundredths / 100 % 60;
  const int rest = hundredths % 100;
  char* p = out;
  if (minutes >= 10) *p++ = static_cast<char>('0' + minutes / 10);
  *p++ = static_cast<char>('0' + minutes % 10);
  *p++ = ':';
  *p++ = static_cast<char>('0' + wholeSeconds / 10);
  *p++ = static_cast<char>('0' + wholeSeconds % 10);
  *p++ = '.';
  *p++ = static_cast<char>('0' + rest / 10);
  *p++ = static_cast<char>('0' + rest % 10);
  *p = '\0';
}

}  // namespace tb::stage
