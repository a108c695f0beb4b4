// SPDX-License-Identifier: MIT
// FadeController: the fade-in of a stage. A full-screen image on the same object starts in its
// authored colour and loses 0.03 of opacity per rendered frame, whatever the time scale (from
// opaque: 34 frames). When it is transparent the stage waits for its first touch (startFlg) and
// the image's object removes itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Image;

class FadeController : public Component {
 public:
  static void Describe(TypeBuilder<FadeController>& t);

  // ---- operations ----
  void StartFadeIn();  // one fade step
  void SetAlpha();     // the stored colour with the current opacity onto the image

  // ---- hooks ----
  void OnFirstFrame() override;
  void OnTick() override;

 private:
  float fadeSpeed = 0.03f;  // opacity removed per frame
  float red = 0.0f;         // colour kept while fading (copied from the image)
  float green = 0.0f;
  float blue = 0.0f;
  float alfa = 0.0f;     // current opacity: 0 transparent, 1 opaque
  bool isFadeIn = true;  // fading is in progress
  Image* fadeImage = nullptr;
};

}  // namespace tb
