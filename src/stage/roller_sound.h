// SPDX-License-Identifier: MIT
// RollerSound: the sound of a rolling stage object (a rolling log, a barrel), and its end.
//
// The sound starts with the stage at volume 0. While the object touches a "Floor" object its
// volume is its speed (m/s, all three axes) and its pitch a tenth of it, so a roller at rest is
// silent; off the floor it plays at 0.3 with the pitch it had when it left. The floor contact is
// set by every "contact continues" report with a "Floor" object and cleared by any "contact ends"
// with one. Entering a trigger volume tagged "RollerDestroyArea" removes the object. While the
// stage is suspended the sound is muted, not stopped.
//
// Scene contract: on an object with a RigidBody and its collider(s); "audioSource" names an
// AudioOutput (looping, group "SE") to drive. Floors carry the tag "Floor"; destroy zones are
// trigger colliders tagged "RollerDestroyArea". Volumes above 1 play at full volume.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class AudioOutput;
class RigidBody;

class RollerSound : public Component {
 public:
  static constexpr float kAirVolume = 0.3f;      // linear gain off the floor
  static constexpr float kPitchPerSpeed = 0.1f;  // playback rate per m/s on the floor

  // ---- designer fields ----
  AudioOutput* audioSource = nullptr;  // the output to drive

  static void Describe(TypeBuilder<RollerSound>& t);

  bool OnFloor() const { return isGround; }

  void OnFirstFrame() override;
  void OnTick() override;
  void OnContactContinue(const Contact& contact) override;
  void OnContactEnd(const Contact& contact) override;
  void OnTriggerEntered(const Contact& contact) override;

 private:
  RigidBody* rb = nullptr;  // this object's body
  bool isGround = false;    // touching a "Floor" object
};

}  // namespace tb
