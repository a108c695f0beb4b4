// SPDX-License-Identifier: MIT
#include "diagnostics/safe_area_bounds.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"

namespace tb {

// Limits a UI element's anchors to the safe area. OnCreate finds the element's rectangle and calls
// ApplySafeArea, which passes the current anchors and screen values through the pure function Fit
// and writes the result back. ApplySafeArea is also registered as an operation, so it can be run
// again by name.
void SafeAreaBounds::Describe(TypeBuilder<SafeAreaBounds>& t) {
  t.Operation("ApplySafeArea", &SafeAreaBounds::ApplySafeArea);
}

SafeAreaBounds::Anchors SafeAreaBounds::Fit(Anchors anchors, const screen::Rect& safeArea, Vec2 screenSize) {
  // Without a positive size the divisions below have no usable result, so the anchors go back
  // unchanged.
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return anchors;
  // Pixels become fractions of the screen: on a width of 1000, a safe area at x = 50 and 900 wide
  // gives the limits 0.05 and 0.95, so anchors 0 and 1 move to those and 0.5 stays.
  const float minX = safeArea.x / screenSize.x;
  const float minY = safeArea.y / screenSize.y;
  const float maxX = (safeArea.x + safeArea.width) / screenSize.x;
  const float maxY = (safeArea.y + safeArea.height) / screenSize.y;
  // std::clamp requires the lower limit not to exceed the upper one, which holds while the safe
  // area's width and height are not negative.
  return {{std::clamp(anchors.min.x, minX, maxX), std::clamp(anchors.min.y, minY, maxY)},
          {std::clamp(anchors.max.x, minX, maxX), std::clamp(anchors.max.y, minY, maxY)}};
}

void SafeAreaBounds::OnCreate() {
  target = Object().GetComponent<RectTransform>();
  ApplySafeArea();
}

void SafeAreaBounds::ApplySafeArea() {
  if (!target) {
    log::Warning("SafeAreaBounds on \"" + Object().Name() + "\": obj is null (no RectTransform)");
    return;
  }
  const Vec2 screenSize{static_cast<float>(screen::Width()), static_cast<float>(screen::Height())};
  const Anchors fitted = Fit({target->anchorMin, target->anchorMax}, screen::SafeArea(), screenSize);
  target->SetAnchors(fitted.min, fitted.max);
}

TILTBALL_COMPONENT(SafeAreaBounds);

}  // namespace tb
