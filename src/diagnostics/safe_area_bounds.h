// SPDX-License-Identifier: MIT
// SafeAreaBounds: keeps its own UI element inside the screen's safe area (the part not covered by
// notches or system bars). The anchors are clamped into the safe area once, at creation: an
// anchor inside stays where it is, one outside moves onto the nearest edge. Later changes of
// orientation or screen size are not followed.
#pragma once

#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/input/screen.h"

namespace tb {

class RectTransform;

class SafeAreaBounds : public Component {
 public:
  static void Describe(TypeBuilder<SafeAreaBounds>& t);

  struct Anchors {
    Vec2 min;
    Vec2 max;
  };
  // `anchors` clamped into `safeArea` (pixels, bottom-left origin) on a screen of `screenSize` pixels.
  static Anchors Fit(Anchors anchors, const screen::Rect& safeArea, Vec2 screenSize);

  // Clamps the anchors of the element into the current safe area.
  void ApplySafeArea();

  void OnCreate() override;

 private:
  RectTransform* target = nullptr;  // this object's own rectangle
};

}  // namespace tb
