// SPDX-License-Identifier: MIT
// EndrollFadeOutPanel: the end roll's fade back to the title.
//
// At the first frame it starts music track 2 and finds the end-roll text panel "TextPanel".
// Every frame tick it logs the panel's height (world y, as a bare number) and, while the panel
// stands at 4000 or higher, runs one fade step: the image's own colour with a growing alpha
// (0, 0.004, 0.008, ...). Should the panel drop below 4000 the fade waits at its alpha. The 502nd
// step, the first to find the alpha above 2, stops the music, starts track 1 (the title's) and
// loads "Title".
//
// Scene contract ("Ending"): on an object with an Image covering the screen, drawn over the end
// roll; its colour (red, green, blue) is the fade colour. An active object "TextPanel" when the
// scene starts, moved upwards by the scene's own data (this component only watches it); for a UI
// element its height is the y of its pivot on the canvas. No designer fields.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object_refs.h"
#include "platform/core/reflection.h"

namespace tb {

class Image;

class EndrollFadeOutPanel : public Component {
 public:
  static constexpr float kFadeFromHeight = 4000.0f;  // panel height (world y) at which the fade runs

  static void Describe(TypeBuilder<EndrollFadeOutPanel>& t);

  // ---- operations ----
  void FadeOutAction();  // one fade step; run by the frame tick

  float Alfa() const { return alfa; }  // the alpha the next step draws

  void OnFirstFrame() override;
  void OnTick() override;

 private:
  ObjectRef textPanel;   // "TextPanel", found at the first frame
  float speed = 0.004f;  // alpha added per fade step
  float alfa = 0.0f;     // alpha the next step draws
  float red = 0.0f;      // fade colour, from the image at the first frame
  float green = 0.0f;
  float blue = 0.0f;
  Image* image = nullptr;
};

}  // namespace tb
