// SPDX-License-Identifier: MIT
// NextStageButton: after a clear, goes on to the stage with the next number ("Stage1" ->
// "Stage2" ... "Stage24" -> "Stage25"). Before the goal it does nothing at all.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class NextStageButton : public Component {
 public:
  static void Describe(TypeBuilder<NextStageButton>& t);
  void NextScene();
  void ShowReview();  // a review prompt was planned here; it does nothing
};

}  // namespace tb
