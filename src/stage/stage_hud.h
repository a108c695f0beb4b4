// SPDX-License-Identifier: MIT
// StageHud: the clock in play, at the top of a stage's screen. It shows the stage number, the
// running time (from the release of the ball; it stands still whenever the game does and stops
// at the goal or a fail) and the stage's best time so far, on labels the designer hands over.
// A label left empty is simply not written.
//
//   {"type": "StageHud", "stageText": "hudStage", "timeText": "hudTime", "bestText": "hudBest"}
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Text;

class StageHud : public Component {
 public:
  Text* stageText = nullptr;  // "STAGE 3"
  Text* timeText = nullptr;   // "0:12.34", every frame
  Text* bestText = nullptr;   // "BEST 0:21.18", or "BEST --:--.--" before the first clear

  static void Describe(TypeBuilder<StageHud>& t);

  void OnFirstFrame() override;
  void OnTick() override;
};

}  // namespace tb
