// SPDX-License-Identifier: MIT
// SoundOnOffButton: a marker that sound menu buttons may carry. It has no fields and no
// behaviour; the switching is done by BGMButtonSwitch and SEButtonSwitch.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class SoundOnOffButton : public Component {
 public:
  static void Describe(TypeBuilder<SoundOnOffButton>&) {}
};

}  // namespace tb
