// SPDX-License-Identifier: MIT
// SoundController: applies the stored sound settings to the mixer once, when the game starts.
//
// One controller lives for the whole run: the first one created keeps its object across scene
// loads and later copies remove themselves. At its first frame it sets "BGMVol" and "SEVol" to
// 0 dB or -80 dB from "BGMMute" and "SEMute"; from then on the switches (BGMButtonSwitch,
// SEButtonSwitch) keep store and mixer in step. StopSound / StartSound silence or restore sound
// effects for the rest of the run without touching the stored choice.
//
// Scene contract: the game's first scene (and any other that should work when started on its
// own) holds an object with a SoundController, field "audioMixer": "GameMixer".
#pragma once

#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class SoundController : public Component {
 public:
  // The surviving controller; never cleared by the game (tests may reset it).
  inline static SoundController* instance = nullptr;

  // ---- designer fields ----
  std::shared_ptr<AudioMixer> audioMixer;  // "GameMixer"

  static void Describe(TypeBuilder<SoundController>& t);

  // ---- operations ----
  void StopSound();   // sound effects to -80 dB; the stored setting stays
  void StartSound();  // sound effects to 0 dB; the stored setting stays

  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  float maxVol = 0.0f;    // dB, the on level
  float minVol = -80.0f;  // dB, the off level
};

}  // namespace tb
