// SPDX-License-Identifier: MIT
#include "platform/render/camera.h"

#include <algorithm>
#include <iterator>

#include "platform/input/screen.h"
#include "platform/render/mat4.h"
#include "platform/render/render_world.h"

namespace tb {

// The quoted names match the keys in the header's JSON example. They are plain strings, so
// renaming a C++ member does not rename its key.
void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView, "vertical field of view in degrees");
  t.Field("nearClip", &Camera::nearClip, "nearest distance drawn, metres");
  t.Field("farClip", &Camera::farClip, "farthest distance drawn, metres");
  t.Field("isMain", &Camera::isMain, "the main camera: the view drawn and the one the ball steers by");
  t.Field("backgroundColor", &Camera::backgroundColor, "colour behind everything when the scene has no sky");
  t.Field("usesPlayerView", &Camera::usesPlayerView, "the player's field-of-view setting applies (stage cameras)");
  t.Field("seeThrough", &Camera::seeThrough, "object kept in view: what stands between the camera and it is cut away");
  t.Field("seeThroughRadius", &Camera::seeThroughRadius, "metres: the cut-away hole's radius at that object");
}

namespace {
// One value shared by every camera with usesPlayerView set.
float gPlayerFieldOfView = kDefaultPlayerFieldOfView;
}

void SetPlayerFieldOfView(float degrees) {
  // NaN is unequal to itself, and std::clamp would let it through; infinities pass this test and
  // are clamped to the limits.
  if (!(degrees == degrees)) return;  // NaN keeps the setting
  gPlayerFieldOfView = std::clamp(degrees, kMinPlayerFieldOfView, kMaxPlayerFieldOfView);
}

float PlayerFieldOfView() { return gPlayerFieldOfView; }

float Camera::EffectiveFieldOfView(float aspect) const {
  if (!usesPlayerView) return fieldOfView;
  if (aspect < 1.0f) return gPlayerFieldOfView;
  // A wide window already shows the path's sides: it keeps its own view at the default.
  if (gPlayerFieldOfView == kDefaultPlayerFieldOfView) return fieldOfView;
  // Scales by the setting's ratio to its default: a 60-degree camera with the setting at 90 gets
  // 60 * 90 / 70, about 77.1 degrees. The clamp keeps the angle below 180, where a perspective
  // projection breaks down.
  return std::clamp(fieldOfView * gPlayerFieldOfView / kDefaultPlayerFieldOfView, 1.0f, 179.0f);
}

// Uses position and rotation only, so the transform's scale does not affect the view. `out` must
// have room for 16 floats.
void Camera::ViewMatrix(float out[16]) const {
  const auto m = render_detail::Mat4::View(GetTransform().Position(), GetTransform().Rotation());
  std::copy(std::begin(m.m), std::end(m.m), out);
}

// The aspect counts twice, in choosing the field of view and in shaping the matrix, so pass that
// of the area being drawn.
void Camera::ProjectionMatrix(float aspect, float out[16]) const {
  const auto m = render_detail::Mat4::Perspective(EffectiveFieldOfView(aspect), aspect, nearClip, farClip);
  std::copy(std::begin(m.m), std::end(m.m), out);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, int screenWidth, int screenHeight) const {
  using render_detail::Mat4;
  const float aspect = screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 1.0f;
  const Mat4 view = Mat4::View(GetTransform().Position(), GetTransform().Rotation());
  const Mat4 viewProjection = Mat4::Perspective(EffectiveFieldOfView(aspect), aspect, nearClip, farClip) * view;
  float clip[4];
  viewProjection.TransformHomogeneous(world, clip);
  // Taken from view space, so it is a plain distance along the view direction, unlike projected
  // depth.
  const float depth = view.TransformPoint(world).z;
  // A point level with the camera has no projection; returning here avoids a division by zero.
  if (clip[3] == 0.0f) return {0, 0, depth};
  const float ndcX = clip[0] / clip[3];
  const float ndcY = clip[1] / clip[3];
  // NDC runs from -1 to 1 with y up. On a 540 x 960 screen, (0.5, 0.5) becomes x = 0.75 * 540 =
  // 405 and y = 0.25 * 960 = 240. Points behind the camera also get pixel values, so check the
  // sign of z.
  return {(ndcX * 0.5f + 0.5f) * static_cast<float>(screenWidth),
          (0.5f - ndcY * 0.5f) * static_cast<float>(screenHeight), depth};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return WorldToScreenPoint(world, screen::Width(), screen::Height());
}

void Camera::OnEnabled() {
  render_detail::Cameras().Add(this);
  registered_ = true;
}

void Camera::OnDisabled() {
  render_detail::Cameras().Remove(this);
  registered_ = false;
}

void Camera::OnDestroy() {
  // The flag skips a second removal when OnDisabled has already run.
  if (registered_) render_detail::Cameras().Remove(this);
  registered_ = false;
}

Camera* MainCamera() {
  for (Camera* camera : render_detail::Cameras().Items()) {
    // A camera awaiting destruction can still be listed, so it is passed over here.
    if (camera->isMain && camera->Object().ActiveInHierarchy() && !camera->Object().IsDestroyPending()) return camera;
  }
  return nullptr;
}

TILTBALL_COMPONENT(Camera);

}  // namespace tb
