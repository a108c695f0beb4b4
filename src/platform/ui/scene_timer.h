// SPDX-License-Identifier: MIT
// SceneTimer: loads another scene a set time after its own scene started (a splash screen that
// moves on to the title by itself).
//
//   {"type":"SceneTimer","sceneName":"Title","delaySeconds":2.5}
//
// The delay counts scaled seconds from the component's first frame, so it waits while the time
// scale is 0. An empty scene name loads nothing and warns once.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class SceneTimer : public Component {
 public:
  // ---- designer fields ----
  std::string sceneName;      // scene to load ("Title")
  float delaySeconds = 2.0f;  // s of scaled time after the first frame

  static void Describe(TypeBuilder<SceneTimer>& t);

  // Loads `sceneName` now (the delayed call's target; a button may call it too).
  void LoadScene();

  void OnFirstFrame() override;
};

}  // namespace tb
