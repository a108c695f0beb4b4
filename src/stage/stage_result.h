// SPDX-License-Identifier: MIT
// StageResult: the result screen's figures, on the "ResultPanel" that the stage shows beside the
// win text once the goal is reached (with "Next stage", "Retry" and "Stages"). It writes the clear
// time and the best time, and says "NEW BEST!" when this run set it.
//
//   {"type": "StageResult", "timeText": "resultTime", "bestText": "resultBest"}
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Text;

class StageResult : public Component {
 public:
  Text* timeText = nullptr;  // "TIME 0:21.18"
  Text* bestText = nullptr;  // "NEW BEST!" or "BEST 0:19.40"

  static void Describe(TypeBuilder<StageResult>& t);

  void OnTick() override;  // runs only while the panel is shown
};

}  // namespace tb
