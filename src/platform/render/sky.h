// The scene's sky and ambient light.
//
// A scene sets them with a RenderSettings component:
//   {"type":"RenderSettings","sky":"Skybox1","ambientColor":[0.45,0.45,0.5,1]}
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
// Back to no sky and the default ambient (the renderer calls this when a scene unloads).
void ResetSceneLighting();

class RenderSettings : public Component {
 public:
  // ---- designer fields ----
  std::string sky;                // sky resource name ("Skybox1".."Skybox6"), "" for none
  Color ambientColor = kDefaultAmbient;  // light that reaches every surface

  static void Describe(TypeBuilder<RenderSettings>& t);
  void OnCreate() override;
};

}  // namespace tb
