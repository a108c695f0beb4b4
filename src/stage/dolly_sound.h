// SPDX-License-Identifier: MIT
// DollySound: the sound of a moving stage object (a dolly on rails) that always follows its
// speed: volume 1.8 x speed, pitch 0.15 x speed (m/s, all three axes), no floor test and no clamp
// (the output plays anything above 1 at full volume). It starts with the stage at volume 0 and is
// muted, not stopped, while the stage is suspended.
//
// Scene contract: on an object with a RigidBody; "audioSource" names an AudioOutput (looping,
// group "SE") to drive.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class AudioOutput;
class RigidBody;

class DollySound : public Component {
 public:
  static constexpr float kVolumePerSpeed = 1.8f;  // linear gain per m/s
  static constexpr float kPitchPerSpeed = 0.15f;  // playback rate per m/s

  // ---- designer fields ----
  AudioOutput* audioSource = nullptr;  // the output to drive

  static void Describe(TypeBuilder<DollySound>& t);

  void OnFirstFrame() override;
  void OnTick() override;

 private:
  RigidBody* rb = nullptr;  // this object's body
};

}  // namespace tb
