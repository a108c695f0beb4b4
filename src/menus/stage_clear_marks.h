// SPDX-License-Identifier: MIT
// StageClearMarks: marks the cleared stages on the stage select screen.
//
// At its first frame, each mark "ClearMark<N>" (N = 1..25, usually a star on stage N's tile)
// stays shown when stage N has been cleared ("Stage<N>ClearKEY" holds any value but 0) and is
// hidden otherwise. So a cleared tile differs from one that is only open, whose picture
// StageClearManager sets; the buttons themselves are left alone.
//
//   {"type": "StageClearMarks"}   with the marks active in the scene (found at creation)
#pragma once

#include <array>

#include "common/names.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class StageClearMarks : public Component {
 public:
  static void Describe(TypeBuilder<StageClearMarks>&) {}
  void OnCreate() override;      // finds the marks
  void OnFirstFrame() override;  // shows those of cleared stages

 private:
  std::array<GameObject*, scenes::kStageCount> marks_{};  // index i: stage i + 1; null when missing
};

}  // namespace tb
