// SPDX-License-Identifier: MIT
#include "audio/sound_controller.h"

#include "audio/sound_setting.h"
#include "platform/core/single_instance.h"

namespace tb {

// Brings the mixer in line with the stored music and effects choices at the first frame, after
// OnCreate has settled which instance stays. StopSound and StartSound use the same ApplyLevel call
// for effects alone and skip the preferences, so their level holds until a switch press sets it
// again.
void SoundController::Describe(TypeBuilder<SoundController>& t) {
  t.Field("audioMixer", &SoundController::audioMixer, "the game's mixer: \"GameMixer\"");
  t.Operation("StopSound", &SoundController::StopSound);
  t.Operation("StartSound", &SoundController::StartSound);
  t.Static("instance", &SoundController::instance);
}

void SoundController::OnCreate() { ClaimSingleInstance(this); }

void SoundController::OnFirstFrame() {
  // With "BGMMute" at 1 and "SEMute" missing, "BGMVol" becomes -80 and "SEVol" 0.
  for (const SoundSetting& setting : {sound_setting::kMusic, sound_setting::kEffects}) {
    sound_setting::ApplyLevel(audioMixer.get(), setting, sound_setting::IsOff(setting) ? minVol : maxVol,
                              "SoundController");
  }
}

void SoundController::StopSound() {
  sound_setting::ApplyLevel(audioMixer.get(), sound_setting::kEffects, minVol, "SoundController");
}

void SoundController::StartSound() {
  sound_setting::ApplyLevel(audioMixer.get(), sound_setting::kEffects, maxVol, "SoundController");
}

TILTBALL_COMPONENT(SoundController);

}  // namespace tb
