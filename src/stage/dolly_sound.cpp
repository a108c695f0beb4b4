// SPDX-License-Identifier: MIT
#include "stage/dolly_sound.h"

#include "platform/audio/audio_output.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "stage/object_sound_pause.h"

namespace tb {

// Turns the body's speed into sound: the first frame starts the output silent, and every later
// tick resets volume and pitch from it.
void DollySound::Describe(TypeBuilder<DollySound>& t) {
  t.Field("audioSource", &DollySound::audioSource, "AudioOutput that plays the dolly's sound");
}

void DollySound::OnFirstFrame() {
  rb = Object().GetComponent<RigidBody>();
  if (!rb) log::Warning("DollySound on \"" + Object().Name() + "\" has no RigidBody: it stays at volume 0");
  if (!audioSource) {
    log::Warning("DollySound on \"" + Object().Name() + "\": audioSource is not set: it stays silent");
    // A missing body does not return here: the output still starts, and stays at the volume 0 set
    // below.
    return;
  }
  audioSource->SetVolume(0.0f);
  audioSource->Play();
}

void DollySound::OnTick() {
  // FollowPause stands before the body test so that muting follows the pause flag even without a
  // body. At 0.5 m/s the lines below give volume 0.9 and pitch 0.075.
  if (!audioSource || !object_sound::FollowPause(*audioSource) || !rb) return;
  const float speed = rb->Velocity().Length();
  audioSource->SetVolume(speed * kVolumePerSpeed);
  audioSource->SetPitch(speed * kPitchPerSpeed);
}

TILTBALL_COMPONENT(DollySound);

}  // namespace tb
