// SPDX-License-Identifier: MIT
// The scene's sky and ambient light.
//
// A scene sets them with a RenderSettings component:
//   {"type":"RenderSettings","sky":"Skybox1","ambientColor":[0.45,0.45,0.5,1],
//    "fogColor":[0.75,0.87,0.96,1],"fogStart":30,"fogEnd":140}
// and code switches the sky at run time:
//   tb::SetSkyMaterial(tb::LoadMaterial("Skybox3"));
// Each scene load starts without a sky and with the default ambient light until its
// RenderSettings (or code) sets them; without a sky the main camera's background colour shows.
#pragma once

#include <memory>
#include <string>

#include "common/color.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/render/material.h"

namespace tb {

// The sky drawn behind everything; null for none. A material that is not a sky (no cube faces)
// is refused with a warning and the sky is left as it was.
void SetSkyMaterial(std::shared_ptr<Material> sky);
const std::shared_ptr<Material>& SkyMaterial();

inline constexpr Color kDefaultAmbient{0.36f, 0.37f, 0.40f, 1.0f};
void SetAmbientLight(Color ambient);
Color AmbientLight();

// Distance fog: surfaces fade toward `color` from `start` metres from the eye to `end` metres,
// where only the fog colour shows (light of their own, emission, still shines through).
// end <= start: no fog (the default).
struct Fog {
  Color color = Color::White();
  float start = 0.0f;  // metres
  float end = 0.0f;    // metres
  bool Enabled() const { return end > start; }
};
void SetFog(Fog fog);
Fog CurrentFog();
// Back to no sky, the default ambient and no fog (the renderer calls this when a scene unloads).
void ResetSceneLighting();

class RenderSettings : public Component {
 public:
  // ---- designer fields ----
  std::string sky;                       // sky resource name ("Skybox1".."Skybox8"), "" for none
  Color ambientColor = kDefaultAmbient;  // light that reaches every surface
  Color fogColor = Color::White();       // the haze far surfaces fade into (match the sky's horizon)
  float fogStart = 0.0f;                 // metres from the eye where the fog begins
  float fogEnd = 0.0f;                   // metres where it hides everything; 0: no fog

  static void Describe(TypeBuilder<RenderSettings>& t);
  void OnCreate() override;
};

}  // namespace tb
