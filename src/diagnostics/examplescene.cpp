// SPDX-License-Identifier: MIT
#include "diagnostics/examplescene.h"

#include "platform/render/material.h"
#include "platform/render/sky.h"
#include "platform/ui/gui.h"

namespace tb {
namespace {

// A missing resource leaves no sky; one that is not a sky is refused with a warning.
void SetSky(std::string_view resource) { SetSkyMaterial(LoadMaterial(resource)); }

}  // namespace

void examplescene::Describe(TypeBuilder<examplescene>&) {}

void examplescene::OnFirstFrame() { SetSky(kStartSky); }

void examplescene::OnGui() {
  for (const SkyButton& button : kButtons) {
    if (gui::Button({kButtonX, button.y, kButtonWidth, kButtonHeight}, button.caption)) SetSky(button.sky);
  }
}

TILTBALL_COMPONENT(examplescene);

}  // namespace tb
