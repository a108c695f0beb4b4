// SPDX-License-Identifier: MIT
// The rule the object sounds share: while the stage is suspended (the stage state's pauseFlg) their
// output is muted, never stopped, so each sound goes on from where it was once play resumes.
#pragma once

#include "platform/audio/audio_output.h"
#include "stage/stage_state.h"

namespace tb::object_sound {

// Mutes or unmutes `output` for the pause flag; true when the stage is running.
inline bool FollowPause(AudioOutput& output) {
  const bool paused = stage::State().pauseFlg;
  output.SetMute(paused);
  return !paused;
}

}  // namespace tb::object_sound
