// SPDX-License-Identifier: MIT
#include "audio/sound_switch.h"

#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace tb::sound_switch {

namespace {
// Draws a stored sound setting on a button and flips it on a press. Both entry points read the
// preference through IsOff and draw through Show, which needs both sprite pointers set whenever
// there is a picture.
void Show(const SoundSwitchParts& parts, bool off) {
  if (parts.picture) parts.picture->sprite = *(off ? parts.offImage : parts.onImage);
}
}  // namespace

void ShowStored(const SoundSetting& setting, const SoundSwitchParts& parts) {
  Show(parts, sound_setting::IsOff(setting));
}

void Flip(const SoundSetting& setting, const SoundSwitchParts& parts) {
  // Read before Store overwrites it. A stored 5 counts as off, so the press turns sound on and
  // writes 0.
  const bool nowOff = !sound_setting::IsOff(setting);
  Show(parts, nowOff);
  sound_setting::ApplyLevel(parts.mixer, setting, nowOff ? parts.offDecibels : parts.onDecibels, parts.owner);
  sound_setting::Store(setting, nowOff);
}

}  // namespace tb::sound_switch
