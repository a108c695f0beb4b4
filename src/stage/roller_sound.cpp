// SPDX-License-Identifier: MIT
#include "stage/roller_sound.h"

#include "common/names.h"
#include "platform/audio/audio_output.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "stage/object_sound_pause.h"

namespace tb {

void RollerSound::Describe(TypeBuilder<RollerSound>& t) {
  t.Field("audioSource", &RollerSound::audioSource, "AudioOutput that plays the rolling sound");
}

void RollerSound::OnFirstFrame() {
  rb = Object().GetComponent<RigidBody>();
  // A missing body only warns: the source still starts below, and OnTick then takes the off-floor
  // branch on each frame.
  if (!rb) log::Warning("RollerSound on \"" + Object().Name() + "\" has no RigidBody: it sounds as if in the air");
  if (!audioSource) {
    log::Warning("RollerSound on \"" + Object().Name() + "\": audioSource is not set: it stays silent");
    return;
  }
  // Silent before Play, so nothing is heard until OnTick sets the first volume.
  audioSource->SetVolume(0.0f);
  audioSource->Play();
}

void RollerSound::OnTick() {
  // While FollowPause returns false, volume and pitch keep their last values.
  if (!audioSource || !object_sound::FollowPause(*audioSource)) return;
  if (isGround && rb) {
    const float speed = rb->Velocity().Length();
    // At 0.5 m/s the volume is 0.5 and the pitch 0.05; at 10 m/s the volume is 10 and the pitch 1.
    audioSource->SetVolume(speed);
    audioSource->SetPitch(speed * kPitchPerSpeed);
  } else {
    audioSource->SetVolume(kAirVolume);
  }
}

void RollerSound::OnContactContinue(const Contact& contact) {
  if (contact.other && contact.other->CompareTag(tags::kFloor)) isGround = true;
}

void RollerSound::OnContactEnd(const Contact& contact) {
  // Leaving one of two touched floors clears the flag too; the other floor's next continue report
  // sets it again.
  if (contact.other && contact.other->CompareTag(tags::kFloor)) isGround = false;
}

void RollerSound::OnTriggerEntered(const Contact& contact) {
  if (contact.other && contact.other->CompareTag(tags::kRollerDestroyArea)) scene::Destroy(Object());
}

TILTBALL_COMPONENT(RollerSound);

}  // namespace tb
