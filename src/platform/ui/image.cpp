// SPDX-License-Identifier: MIT
#include "platform/ui/image.h"

namespace tb {

// Ties each name and help text to the member of Image it stands for; the strings are separate from
// the C++ identifiers, so renaming a member need not change the name used in data.
void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite, "picture, a PNG under the assets (\"ui/button.png\"); empty: a plain rectangle");
  t.Field("sliceBorder", &Image::sliceBorder, "nine-slice border in sprite pixels on every side (0: the sprite's own)");
  t.Field("color", &Image::color, "tint and opacity [r, g, b, a]");
  t.Field("enabled", &Image::enabled, "drawn and pressable only when set");
  t.Field("raycastTarget", &Image::raycastTarget, "takes presses, blocking what lies beneath");
}

TILTBALL_COMPONENT(Image);

}  // namespace tb
