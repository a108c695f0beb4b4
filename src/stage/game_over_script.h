// SPDX-License-Identifier: MIT
// GameOverScript: the fail fade. A full-screen image on the same object (kept disabled until the
// fail) gains 0.01 of opacity per rendered frame while the fail fade runs, whatever the time
// scale, and stops at 0.75 (from transparent: on the 76th frame), staying there until the stage
// reloads.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Image;

class GameOverScript : public Component {
 public:
  static void Describe(TypeBuilder<GameOverScript>& t);

  // ---- operations ----
  void StartFadeOut();  // one fade step
  void SetAlpha();      // the stored colour with the current opacity onto the image

  // ---- hooks ----
  void OnFirstFrame() override;
  void OnTick() override;

 private:
  Image* fadePanel = nullptr;
  float fadeSpeed = 0.01f;  // opacity added per frame
  float red = 0.0f;         // colour kept while fading (copied from the image)
  float green = 0.0f;
  float blue = 0.0f;
  float alfa = 0.0f;  // current opacity
};

}  // namespace tb
