// SPDX-License-Identifier: MIT
// ResumeButton: closes the pause menu and lets play run on; does nothing unless play is suspended.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class ResumeButton : public Component {
 public:
  static void Describe(TypeBuilder<ResumeButton>& t);
  void ResumeAction();
};

}  // namespace tb
