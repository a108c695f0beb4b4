// SPDX-License-Identifier: MIT
#include "platform/ui/slider.h"

#include <algorithm>

namespace tb {

// Shows the value purely through anchors, so the fill and handle take their new place when their
// rectangles are next computed.
void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Field("value", &Slider::value, "0..1");
  t.Field("interactable", &Slider::interactable, "follows the pointer when set (a progress bar leaves it off)");
  t.Field("fillRect", &Slider::fillRect, "rectangle stretched from the left edge to the value");
  t.Field("handleRect", &Slider::handleRect, "rectangle centred on the value");
}

void Slider::SetValue(float newValue) {
  value = newValue;
  ApplyValue();
}

void Slider::ApplyValue() {
  // The clamped number is stored back, so SetValue(1.5) leaves `value` at 1. Either rectangle may
  // be null and is then skipped.
  value = std::clamp(value, 0.0f, 1.0f);
  if (fillRect) {
    fillRect->anchorMin = {0.0f, 0.0f};
    fillRect->anchorMax = {value, 1.0f};
  }
  if (handleRect) {
    handleRect->anchorMin = {value, 0.0f};
    handleRect->anchorMax = {value, 1.0f};
  }
}

TILTBALL_COMPONENT(Slider);

}  // namespace tb
