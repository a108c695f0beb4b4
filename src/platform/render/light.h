// SPDX-License-Identifier: MIT
// Lights: one directional light (the sun) with an optional shadow map, plus the scene's ambient
// light (RenderSettings, sky.h). The first active DirectionalLight is the one used.
//
//   {"type":"DirectionalLight","color":[1,0.96,0.9,1],"intensity":1,"shadows":true}
// The light shines along its object's forward (+Z); a rotation of [50,-30,0] is a usual sun.
#pragma once

#include "common/color.h"
#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class DirectionalLight : public Component {
 public:
  // ---- designer fields ----
  Color color = Color::White();
  float intensity = 1.0f;        // multiplies color
  bool shadows = true;           // cast shadows from renderers with castShadows
  float shadowStrength = 0.7f;   // 0: no darkening in shadow, 1: only ambient light there
  float shadowDistance = 25.0f;  // metres of the camera's view that the shadow map covers

  static void Describe(TypeBuilder<DirectionalLight>& t);

  // The direction the light travels (world space, unit length).
  Vec3 Direction() const { return GetTransform().Forward(); }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

// The first active directional light, or null.
DirectionalLight* MainLight();

}  // namespace tb
