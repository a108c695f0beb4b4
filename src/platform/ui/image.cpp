#include "platform/ui/image.h"

namespace tb {

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite, "picture (assets/sprites/NAME.png); empty draws a plain rectangle");
  t.Field("color", &Image::color, "tint and opacity [r, g, b, a]");
  t.Field("enabled", &Image::enabled, "drawn and pressable only when set");
  t.Field("raycastTarget", &Image::raycastTarget, "takes presses, blocking what lies beneath");
}

TILTBALL_COMPONENT(Image);

}  // namespace tb
