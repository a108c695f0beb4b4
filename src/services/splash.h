// SPDX-License-Identifier: MIT
// Splash: asks the ads manager for a fresh interstitial ad as soon as the splash scene starts.
// When the manager lives in the same scene, this replaces the ad its creation hook asked for.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Splash : public Component {
 public:
  static void Describe(TypeBuilder<Splash>&) {}
  void OnFirstFrame() override;
};

}  // namespace tb
