// SPDX-License-Identifier: MIT
// Slider: a value from 0 to 1 shown by a fill rectangle (its right edge at the value) and an
// optional handle (centred on the value), both RectTransforms inside the slider's area. Only an
// `interactable` slider follows the pointer; a progress bar leaves it off and code sets `value`.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/ui/rect_transform.h"

namespace tb {

class Slider : public Component {
 public:
  float value = 0.0f;                   // 0..1 (clamped when drawn)
  bool interactable = false;            // dragged by the pointer only when set
  RectTransform* fillRect = nullptr;    // anchors become (0,0)..(value,1)
  RectTransform* handleRect = nullptr;  // anchors become (value,0)..(value,1)

  static void Describe(TypeBuilder<Slider>& t);

  // Clamps and applies the value to the fill and handle (the UI does this every frame too).
  void SetValue(float newValue);
  void ApplyValue();
};

}  // namespace tb
