// SPDX-License-Identifier: MIT
// What one frame draws, gathered from the components (or built by hand in tests): the GL side
// reads only this.
#pragma once

#include <memory>
#include <vector>

#include "common/color.h"
#include "common/vec.h"
#include "platform/render/mat4.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tb::render_detail {

struct DrawItem {
  const std::shared_ptr<const MeshData>* mesh = nullptr;  // the renderer's own reference
  const Material* material = nullptr;
  Mat4 model;
  Vec3 boundsCentre;       // world space
  float boundsRadius = 0;  // metres
  bool castShadows = true;
  bool receiveShadows = true;
};

struct ViewInput {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60.0f;  // degrees, vertical
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Color background{0.19f, 0.30f, 0.47f, 1.0f};
  // The point kept in view (the ball): what lies between the eye and it is cut away with a
  // dithered hole. seeThroughRadius 0: nothing is cut.
  Vec3 seeThroughPoint;
  float seeThroughRadius = 0.0f;  // metres, the hole's radius at the point
};

struct FogInput {
  Color color = Color::White();
  float start = 0.0f;  // metres from the eye where the haze begins
  float end = 0.0f;    // metres where it covers everything; 0: no fog
};

struct LightInput {
  bool present = false;
  Vec3 direction{0, -1, 0};  // travel direction, unit
  Color color = Color::White();
  float intensity = 1.0f;
  bool shadows = true;
  float shadowStrength = 0.7f;
  float shadowDistance = 25.0f;
};

struct FrameInput {
  ViewInput view;
  LightInput light;
  Color ambient{0.36f, 0.37f, 0.40f, 1.0f};
  FogInput fog;
  const Material* sky = nullptr;
  std::vector<DrawItem> items;  // reserved once, cleared each frame
};

}  // namespace tb::render_detail
