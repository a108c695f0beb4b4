// SPDX-License-Identifier: MIT
// Camera: the view the scene is drawn from. The main camera (the first active one marked isMain)
// is the one the renderer uses and the one whose directions steer the ball.
//
//   {"type":"Camera","fieldOfView":60,"nearClip":0.3,"farClip":1000,"isMain":true,"seeThrough":"ball"}
#pragma once

#include "common/color.h"
#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Camera : public Component {
 public:
  // ---- designer fields ----
  float fieldOfView = 60.0f;                         // vertical, degrees
  float nearClip = 0.3f;                             // metres
  float farClip = 1000.0f;                           // metres
  bool isMain = true;                                // a candidate for MainCamera()
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // shown where there is no sky
  bool usesPlayerView = false;                       // the player's view setting widens or narrows it (stage cameras)
  // The object kept in view: walls and floors between the camera and it are cut away with a
  // dithered hole `seeThroughRadius` metres wide at the object, narrowing toward the camera.
  GameObject* seeThrough = nullptr;
  float seeThroughRadius = 1.1f;  // metres

  static void Describe(TypeBuilder<Camera>& t);

  // The view direction and the screen's right, in world space (the transform's +Z and +X).
  Vec3 Forward() const { return GetTransform().Forward(); }
  Vec3 Right() const { return GetTransform().Right(); }
  Vec3 Up() const { return GetTransform().Up(); }

  // Where a world point lands on a screen of the given size: x, y in pixels (origin top-left,
  // y down) and z the distance in front of the camera (negative: behind it).
  Vec3 WorldToScreenPoint(Vec3 world, int screenWidth, int screenHeight) const;
  // The same on the current screen (tb::screen::Width / Height).
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // The vertical field of view drawn at this aspect (width / height): `fieldOfView`, or with
  // usesPlayerView the player's setting on a portrait screen, and on a landscape one
  // `fieldOfView` widened or narrowed by the same share as the setting is from its default.
  float EffectiveFieldOfView(float aspect) const;

  // Column-major 4x4 matrices for the given aspect ratio (width / height).
  void ViewMatrix(float out[16]) const;
  void ProjectionMatrix(float aspect, float out[16]) const;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

// The player's view setting: the vertical field of view of a stage camera on a portrait screen,
// degrees (clamped to kMinPlayerFieldOfView..kMaxPlayerFieldOfView). Its default shows more of the
// path ahead than a 60-degree camera does on a phone's tall screen.
inline constexpr float kDefaultPlayerFieldOfView = 70.0f;
inline constexpr float kMinPlayerFieldOfView = 50.0f;
inline constexpr float kMaxPlayerFieldOfView = 90.0f;
void SetPlayerFieldOfView(float degrees);
float PlayerFieldOfView();

// The first active camera with isMain set (the one active longest); null when there is none.
Camera* MainCamera();

}  // namespace tb
