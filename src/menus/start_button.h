// SPDX-License-Identifier: MIT
// StartButton: one button action, startGame, that goes straight to "Stage1". Which button
// carries it is up to the scene: bind its press to
//   {"target": "<object id>", "component": "StartButton", "operation": "startGame"}
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class StartButton : public Component {
 public:
  static void Describe(TypeBuilder<StartButton>& t);

  void startGame();
};

}  // namespace tb
