// SPDX-License-Identifier: MIT
// StageSelectButton: a marker that stage select buttons may carry. It has no fields and no
// behaviour; the press of a stage button goes to its StageSelectLoading.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class StageSelectButton : public Component {
 public:
  static void Describe(TypeBuilder<StageSelectButton>&) {}
};

}  // namespace tb
