// SPDX-License-Identifier: MIT
// AfterbarnerSound: a constant quiet sound (a blower's hum) at volume 0.2, muted, not stopped,
// while the stage is suspended. It never starts the sound itself.
//
// Scene contract: on an object with an AudioOutput that plays from the start ("playOnStart": true,
// looping, group "SE").
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class AudioOutput;

class AfterbarnerSound : public Component {
 public:
  static constexpr float kVolume = 0.2f;  // linear gain

  static void Describe(TypeBuilder<AfterbarnerSound>& t);

  void OnFirstFrame() override;
  void OnTick() override;

 private:
  AudioOutput* audioSource = nullptr;  // the output on this object
};

}  // namespace tb
