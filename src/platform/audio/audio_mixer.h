// SPDX-License-Identifier: MIT
// The game's mixer: one per process, kept across scene loads.
//
// Every audio output feeds one group: "BGM" (music), "SE" (sound effects) or none (the master
// bus, always at full level). Each group's level is an exposed parameter in decibels, "BGMVol"
// and "SEVol", 0 dB by default; gain = 10^(dB/20), and -80 dB or below is silence. A group
// cannot raise a sound above full volume: levels above 0 dB are kept but the gain stops at 1.
//
// On top of the groups sits the player's master level (the desktop volume setting), which scales
// every sound, the master bus included. It is no exposed parameter: scene data cannot reach it.
//
// A component field `std::shared_ptr<AudioMixer> audioMixer;` is set from a scene file with the
// asset name "GameMixer".
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/reflection.h"

namespace tb {

class AudioMixer {
 public:
  static constexpr std::string_view kName = "GameMixer";  // asset name in scene files
  static constexpr std::string_view kMusicGroup = "BGM";
  static constexpr std::string_view kEffectsGroup = "SE";
  static constexpr std::string_view kMusicVolume = "BGMVol";   // dB, level of "BGM"
  static constexpr std::string_view kEffectsVolume = "SEVol";  // dB, level of "SE"
  static constexpr float kSilentDecibels = -80.0f;             // at or below: gain 0

  // The process-wide mixer.
  static AudioMixer& Game();
  static std::shared_ptr<AudioMixer> GameShared();

  // Sets an exposed parameter in decibels. False (and nothing changes) for an unknown name or a
  // value that is not a number.
  bool SetFloat(std::string_view parameter, float decibels);
  // Reads an exposed parameter into `decibels`; false for an unknown name.
  bool GetFloat(std::string_view parameter, float& decibels) const;

  // The player's master level in decibels (0 by default; -80 or below is silence). A value that
  // is not a number changes nothing.
  void SetMasterDecibels(float decibels);
  float MasterDecibels() const { return masterDecibels_; }
  // Linear master gain, at most 1.
  float MasterGain() const;

  // Linear gain of a group times the master gain ("" or an unknown group: the master gain alone).
  float GroupGain(std::string_view group) const;
  static bool IsGroup(std::string_view group);  // "", "BGM" or "SE"
  // 10^(dB/20), and 0 at or below -80 dB.
  static float DecibelsToGain(float decibels);

  // Back to 0 dB everywhere (tests; a fresh process starts there).
  void Reset();

 private:
  AudioMixer() = default;
  float musicDecibels_ = 0.0f;
  float effectsDecibels_ = 0.0f;
  float masterDecibels_ = 0.0f;
};

// Lets a `std::shared_ptr<AudioMixer>` component field name the game's mixer in a scene file.
// Any other name gives one warning and null.
template <>
struct AssetTraits<AudioMixer> {
  static constexpr const char* kKind = "audio mixer";
  static std::shared_ptr<AudioMixer> Load(std::string_view name);
  static std::string NameOf(const AudioMixer&) { return std::string(AudioMixer::kName); }
};

}  // namespace tb
