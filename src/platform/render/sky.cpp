// SPDX-License-Identifier: MIT
#include "platform/render/sky.h"

#include "platform/core/log.h"

namespace tb {
namespace {

// Keeps the scene's sky, ambient light and fog in one shared state, which the free functions read
// and write. RenderSettings copies its fields into it in OnCreate, so later edits to those fields
// do not show. ResetSceneLighting puts the defaults back.
struct SceneLighting {
  std::shared_ptr<Material> sky;
  Color ambient = kDefaultAmbient;
  Fog fog;
};

SceneLighting& State() {
  static SceneLighting lighting;
  return lighting;
}

}  // namespace

void SetSkyMaterial(std::shared_ptr<Material> sky) {
  // Null skips this check and clears the sky.
  if (sky && !sky->IsSky()) {
    log::Warning("material \"" + sky->name + "\" is not a sky (it has no cube faces); the sky is left as it was");
    return;
  }
  State().sky = std::move(sky);
}

// The reference follows later sets and resets; copy the pointer to keep a material alive.
const std::shared_ptr<Material>& SkyMaterial() { return State().sky; }

void SetAmbientLight(Color ambient) { State().ambient = ambient; }
Color AmbientLight() { return State().ambient; }

void SetFog(Fog fog) { State().fog = fog; }
Fog CurrentFog() { return State().fog; }

void ResetSceneLighting() {
  State().sky.reset();
  State().ambient = kDefaultAmbient;
  // Start and end both become 0, and 0 > 0 is false, so Enabled() reports no fog.
  State().fog = {};
}

void RenderSettings::Describe(TypeBuilder<RenderSettings>& t) {
  t.Field("sky", &RenderSettings::sky, "sky resource (\"Skybox1\"..\"Skybox8\"), empty for none");
  t.Field("ambientColor", &RenderSettings::ambientColor, "light that reaches every surface [r,g,b,a]");
  t.Field("fogColor", &RenderSettings::fogColor, "colour far surfaces fade into [r,g,b,a] (the sky's horizon)");
  t.Field("fogStart", &RenderSettings::fogStart, "metres from the eye where the fog begins");
  t.Field("fogEnd", &RenderSettings::fogEnd, "metres from the eye where the fog hides everything; 0: no fog");
}

void RenderSettings::OnCreate() {
  SetAmbientLight(ambientColor);
  SetFog({.color = fogColor, .start = fogStart, .end = fogEnd});
  // An empty name clears any sky set earlier.
  SetSkyMaterial(sky.empty() ? nullptr : LoadMaterial(sky));
}

TILTBALL_COMPONENT(RenderSettings);

}  // namespace tb
