// SPDX-License-Identifier: MIT
// What the music and sound-effect switches share: a UI button whose picture shows a stored sound
// setting and whose press flips it. BGMButtonSwitch and SEButtonSwitch differ only in the setting.
#pragma once

#include <memory>
#include <string_view>

#include "audio/sound_setting.h"

namespace tb {

class AudioMixer;
class Image;
class Sprite;

// The pieces of one switch, borrowed for a call.
struct SoundSwitchParts {
  AudioMixer* mixer = nullptr;
  Image* picture = nullptr;  // the switch's own image; null: nothing to show
  const std::shared_ptr<Sprite>* onImage = nullptr;
  const std::shared_ptr<Sprite>* offImage = nullptr;
  float onDecibels = sound_setting::kOnDecibels;
  float offDecibels = sound_setting::kOffDecibels;
  std::string_view owner;  // the switch's type, for messages
};

namespace sound_switch {

// Shows the picture of the stored choice; the mixer is left alone.
void ShowStored(const SoundSetting& setting, const SoundSwitchParts& parts);
// One press: the stored value decides. Off becomes on (picture, 0 dB, 0 stored), on becomes off
// (picture, -80 dB, 1 stored).
void Flip(const SoundSetting& setting, const SoundSwitchParts& parts);

}  // namespace sound_switch
}  // namespace tb
