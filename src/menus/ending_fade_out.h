// SPDX-License-Identifier: MIT
// EndingFadeOut: the last stage's fade into the end roll.
//
// Idle until the ball has cleared the last stage (the stage state's endingFlg). From then on every frame
// tick schedules one fade step 3 s (scaled) later, so the steps begin 3 s after the first tick
// that saw the flag and then come one per frame. Each step draws the image's own colour with a
// growing alpha (0, 0.005, 0.01, ...); the 402nd step, the first to find the alpha above 2, loads
// "Ending". Steps still pending then are dropped with the stage.
//
// Scene contract ("Stage25"): on an object with an Image that covers the screen, drawn over the
// stage; its colour (red, green, blue) is the fade colour, its alpha is replaced by the fade from
// the first step on. No designer fields.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Image;

class EndingFadeOut : public Component {
 public:
  static constexpr float kStartDelay = 3.0f;  // scaled seconds from a tick to its fade step

  static void Describe(TypeBuilder<EndingFadeOut>& t);

  // ---- operations ----
  void FadeOutAction();  // one fade step; run by delayed calls

  float Alfa() const { return alfa; }  // the alpha the next step draws

  void OnFirstFrame() override;
  void OnTick() override;

 private:
  float speed = 0.005f;  // alpha added per fade step
  float alfa = 0.0f;     // alpha the next step draws
  float red = 0.0f;      // fade colour, from the image at the first frame
  float green = 0.0f;
  float blue = 0.0f;
  Image* image = nullptr;
};

}  // namespace tb
