// SPDX-License-Identifier: MIT
#include "platform/ui/scene_timer.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace tb {

// Books a delayed LoadScene on the first frame, which then loads the named scene.
void SceneTimer::Describe(TypeBuilder<SceneTimer>& t) {
  t.Field("sceneName", &SceneTimer::sceneName, "scene loaded when the time is up");
  t.Field("delaySeconds", &SceneTimer::delaySeconds, "s of scaled time after the first frame");
  t.Operation("LoadScene", &SceneTimer::LoadScene);
}

void SceneTimer::OnFirstFrame() {
  if (sceneName.empty()) {
    log::Warning("SceneTimer on \"" + Object().Name() + "\" has no sceneName: it loads nothing");
    return;
  }
  // A negative delay, or one that is not a number, becomes 0.
  CallLater("LoadScene", delaySeconds > 0.0f ? delaySeconds : 0.0f);
}

void SceneTimer::LoadScene() {
  // Checked again because a direct call does not pass through OnFirstFrame.
  if (!sceneName.empty()) scene::Load(sceneName);
}

TILTBALL_COMPONENT(SceneTimer);

}  // namespace tb
