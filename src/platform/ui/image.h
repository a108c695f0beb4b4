// SPDX-License-Identifier: MIT
// Image: a picture (or a plain coloured rectangle) filling its RectTransform.
// Drawn with `color` as tint and opacity; a sprite with nine-slice borders stretches only its
// middle. A disabled image neither draws nor takes presses; an enabled one takes presses when
// `raycastTarget` is set, even when fully transparent (a panel blocks what lies under it).
#pragma once

#include <memory>

#include "common/color.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/ui/sprite.h"

namespace tb {

class Image : public Component {
 public:
  std::shared_ptr<Sprite> sprite;  // null: a solid rectangle of `color`
  float sliceBorder = 0.0f;        // sprite pixels kept unstretched on every side; 0: the sprite's own
  Color color = Color::White();    // tint, alpha = opacity
  bool enabled = true;             // drawn and hit-tested only when set
  bool raycastTarget = true;       // takes presses (blocks what lies beneath)

  static void Describe(TypeBuilder<Image>& t);
};

}  // namespace tb
