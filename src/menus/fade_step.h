// SPDX-License-Identifier: MIT
// The step that the ending's two fades share. Each step draws the colour with the alpha the last
// step left (so the first draws 0), then grows the alpha by `speed`; the first step that finds
// the alpha above kFadeEndAlpha reports that the fade is over instead of growing it. Past an alpha
// of 1 the image is simply opaque: the second half of a fade holds a covered screen.
#pragma once

#include "common/color.h"

namespace tb {

inline constexpr float kFadeEndAlpha = 2.0f;

// Sets `imageColor` to (red, green, blue, alfa). Returns true when the fade is over; otherwise adds
// `speed` to `alfa` and returns false.
inline bool FadeStep(Color& imageColor, float red, float green, float blue, float& alfa, float speed) {
  imageColor = {red, green, blue, alfa};
  if (alfa <= kFadeEndAlpha) {
    alfa += speed;
    return false;
  }
  return true;
}

}  // namespace tb
