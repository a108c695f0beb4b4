// SPDX-License-Identifier: MIT
#include "stage/afterbarner_sound.h"

#include "platform/audio/audio_output.h"
#include "platform/core/log.h"
#include "stage/object_sound_pause.h"

namespace tb {

// Looks up the object's AudioOutput once, on the first frame, sets its volume, and from then on
// hands it to FollowPause every tick. Without an output it warns once, and the null pointer keeps
// OnTick idle.
void AfterbarnerSound::Describe(TypeBuilder<AfterbarnerSound>&) {}

void AfterbarnerSound::OnFirstFrame() {
  audioSource = Object().GetComponent<AudioOutput>();
  if (!audioSource) {
    log::Warning("AfterbarnerSound on \"" + Object().Name() + "\" has no AudioOutput on its object: nothing to drive");
    return;
  }
  audioSource->SetVolume(kVolume);
}

void AfterbarnerSound::OnTick() {
  if (audioSource) object_sound::FollowPause(*audioSource);
}

TILTBALL_COMPONENT(AfterbarnerSound);

}  // namespace tb
