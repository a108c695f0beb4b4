// SPDX-License-Identifier: MIT
// Canvas: the root of a UI. Its rectangle is the screen, measured in canvas units: the reference
// resolution (1080 x 1920, the portrait phone the game is designed for) scaled to the screen.
// The scale blends matching the width and matching the height (logarithmically) by `match`:
//   scale = exp(lerp(ln(screenW / refW), ln(screenH / refH), match))
// so a 1080 x 1920 screen is 1:1 and a 540 x 960 one halves every element.
// RectTransforms below a Canvas object (or with none above them) are laid out in this rectangle;
// canvases draw in `sortOrder`, then scene order.
#pragma once

#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/ui/rect_transform.h"

namespace tb {

inline constexpr Vec2 kReferenceResolution{1080, 1920};

// Screen pixels per canvas unit.
float CanvasScale(Vec2 screenPixels, Vec2 referenceResolution, float match);

class Canvas : public Component {
 public:
  Vec2 referenceResolution = kReferenceResolution;  // canvas units that span the screen at scale 1
  float match = 0.5f;                               // 0 matches the width, 1 the height
  int sortOrder = 0;                                // higher draws later (on top) and takes presses first

  static void Describe(TypeBuilder<Canvas>& t);

  float Scale() const;
  // (0, 0) .. screen size / scale.
  UiRect Rect() const;

  void OnCreate() override;
  void OnDestroy() override;

  // Canvas settings used for elements with no Canvas above them.
  static const Canvas& Default();
  // The canvas above `object` (itself included), or Default().
  static const Canvas& Of(const GameObject& object);

 private:
  // Scale() is asked for every element every frame; the logarithms are redone only when the
  // screen or the settings change.
  struct ScaleMemo {
    Vec2 screen{-1.0f, -1.0f};
    Vec2 reference;
    float match = 0.0f;
    float scale = 1.0f;
  };
  mutable ScaleMemo scaleMemo_;
};

}  // namespace tb
