// SPDX-License-Identifier: MIT
// The two stored sound settings, music and sound effects, and how they reach the mixer.
//
// Each is an int in the preferences store: 0 or missing means on, any other value off (the
// switches write 1 for off and 0 for on). The mixer mirrors it as a decibel level on the
// setting's exposed parameter: 0 dB on, -80 dB (silence) off.
#pragma once

#include <string_view>

namespace tb {

class AudioMixer;

struct SoundSetting {
  std::string_view muteKey;          // preferences key, e.g. "BGMMute"
  std::string_view volumeParameter;  // mixer parameter, e.g. "BGMVol"
};

namespace sound_setting {

inline constexpr SoundSetting kMusic{"BGMMute", "BGMVol"};
inline constexpr SoundSetting kEffects{"SEMute", "SEVol"};

inline constexpr float kOnDecibels = 0.0f;
inline constexpr float kOffDecibels = -80.0f;

// Reads the stored choice now (the store, not a remembered copy, decides).
bool IsOff(const SoundSetting& setting);
// Writes 1 (off) or 0 (on).
void Store(const SoundSetting& setting, bool off);
// Sets the setting's mixer parameter. A null mixer (a scene that forgot to name it) is reported,
// with `owner` saying who, and the game's own mixer is used: there is only one.
void ApplyLevel(AudioMixer* mixer, const SoundSetting& setting, float decibels, std::string_view owner);

}  // namespace sound_setting
}  // namespace tb
