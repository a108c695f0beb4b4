// SPDX-License-Identifier: MIT
// RestartButton: starts the stage again from its beginning (no checkpoints), at time scale 1.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class RestartButton : public Component {
 public:
  static void Describe(TypeBuilder<RestartButton>& t);
  void RestartButtonAction();
  void OnFirstFrame() override;

 private:
  std::string loadScene;  // the scene that was active at the first frame
};

}  // namespace tb
