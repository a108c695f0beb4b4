// SPDX-License-Identifier: MIT
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace tb {

// Keeps three levels in decibels and turns them into linear gains each time one is asked for, so a
// changed level counts from the next read. SetFloat() and GetFloat() reach the two group levels by
// name, while the master level has its own setter. GroupGain() joins both sides by multiplying a
// group's gain with MasterGain(). Asset loading hands out the same shared instance that Game()
// refers to.
AudioMixer& AudioMixer::Game() { return *GameShared(); }

std::shared_ptr<AudioMixer> AudioMixer::GameShared() {
  // Never freed: outputs may read it while the process shuts down.
  static std::shared_ptr<AudioMixer> mixer(new AudioMixer());
  return mixer;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  if (std::isnan(decibels)) return false;
  float* target = parameter == kMusicVolume     ? &musicDecibels_
                  : parameter == kEffectsVolume ? &effectsDecibels_
                                                : nullptr;
  if (!target) return false;
  *target = decibels;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  if (parameter == kMusicVolume) {
    decibels = musicDecibels_;
  } else if (parameter == kEffectsVolume) {
    decibels = effectsDecibels_;
  } else {
    return false;
  }
  return true;
}

void AudioMixer::SetMasterDecibels(float decibels) {
  if (!std::isnan(decibels)) masterDecibels_ = decibels;
}

// Only the master is capped here. A group at +20 dB yields a gain of 10, and
// AudioOutput::GainWith() limits the product after the output's volume is in.
float AudioMixer::MasterGain() const { return std::min(DecibelsToGain(masterDecibels_), 1.0f); }

float AudioMixer::GroupGain(std::string_view group) const {
  if (group == kMusicGroup) return DecibelsToGain(musicDecibels_) * MasterGain();
  if (group == kEffectsGroup) return DecibelsToGain(effectsDecibels_) * MasterGain();
  return MasterGain();
}

bool AudioMixer::IsGroup(std::string_view group) {
  return group.empty() || group == kMusicGroup || group == kEffectsGroup;
}

float AudioMixer::DecibelsToGain(float decibels) {
  // Written as a negated comparison so that NaN lands here as well. Just above the limit the
  // formula applies: -20 dB gives 10^-1 = 0.1.
  if (!(decibels > kSilentDecibels)) return 0.0f;  // also -inf
  return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixer::Reset() {
  musicDecibels_ = 0.0f;
  effectsDecibels_ = 0.0f;
  masterDecibels_ = 0.0f;
}

std::shared_ptr<AudioMixer> AssetTraits<AudioMixer>::Load(std::string_view name) {
  if (name == AudioMixer::kName) return AudioMixer::GameShared();
  log::Warning("audio mixer \"" + std::string(name) + "\" does not exist; the game's mixer is \"" +
               std::string(AudioMixer::kName) + "\"");
  return nullptr;
}

}  // namespace tb
