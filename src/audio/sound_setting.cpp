// SPDX-License-Identifier: MIT
#include "audio/sound_setting.h"

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace tb::sound_setting {

// Links a sound setting's preference to its mixer level. IsOff and Store touch only the
// preferences and ApplyLevel only the mixer, so a caller that changes the choice must use both
// sides to keep them in step.
bool IsOff(const SoundSetting& setting) { return prefs::GetInt(setting.muteKey, 0) != 0; }

void Store(const SoundSetting& setting, bool off) { prefs::SetInt(setting.muteKey, off ? 1 : 0); }

void ApplyLevel(AudioMixer* mixer, const SoundSetting& setting, float decibels, std::string_view owner) {
  if (!mixer) {
    log::Warning(std::string(owner) + ": audioMixer is not set (use \"" + std::string(AudioMixer::kName) +
                 "\" in the scene); the game mixer is used");
    // Changes only the local pointer: the caller's field stays null, so the warning comes again
    // with the next call.
    mixer = &AudioMixer::Game();
  }
  mixer->SetFloat(setting.volumeParameter, decibels);
}

}  // namespace tb::sound_setting
