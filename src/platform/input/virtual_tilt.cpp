// SPDX-License-Identifier: MIT
#include "platform/input/virtual_tilt.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_device.h"

namespace tb::input {
namespace {

constexpr float kStandardGravity = 9.80665f;  // m/s^2
constexpr float kMotionDeadZone = 0.1f;       // of a full tilt: hands never hold a pad perfectly flat

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

float DeadZone(float v, float zone) {
  const float magnitude = std::fabs(v);
  if (magnitude <= zone) return 0.0f;
  return std::copysign((magnitude - zone) / (1.0f - zone), v);
}

}  // namespace

void VirtualTilt::AddMouseMotion(Vec2 pixels) {
  const float perPixel = kMouseTiltPerPixel * mouseSensitivity_;
  const float forwardSign = invertForward_ ? 1.0f : -1.0f;  // screen y grows downwards
  inputs_.mouse.x = Clamp1(inputs_.mouse.x + pixels.x * perPixel);
  inputs_.mouse.y = Clamp1(inputs_.mouse.y + forwardSign * pixels.y * perPixel);
}

void VirtualTilt::SetMouseSensitivity(float factor) {
  if (factor > 0.0f) mouseSensitivity_ = factor;  // also rejects NaN
}

void VirtualTilt::SetStick(Vec2 raw) {
  const float length = raw.Length();
  if (length <= kStickDeadZone) {
    inputs_.stick = {};
    return;
  }
  const float scaled = std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
  // Controllers report y down; pushing the stick away from the player tilts forward.
  const float forward = -raw.y / length * scaled;
  inputs_.stick = {raw.x / length * scaled, invertForward_ ? -forward : forward};
}

void VirtualTilt::SetMotion(Vec3 metresPerSecond2, bool present) {
  if (!present) {
    inputs_.motion = {};
    return;
  }
  // Flat, the pad's up axis is y, so gravity's reaction leaves x and z at 0. Lowering its right
  // side turns x towards the ground (x reads below 0: tilt right); lowering its far edge turns
  // its near side, +z, up (z reads above 0: tilt forward).
  const float gx = -metresPerSecond2.x / kStandardGravity;
  const float gy = metresPerSecond2.z / kStandardGravity;
  inputs_.motion = {Clamp1(DeadZone(gx / kSidewaysRange, kMotionDeadZone)),
                    Clamp1(DeadZone(gy / kForwardRange, kMotionDeadZone))};
}

void VirtualTilt::Advance(float seconds) {
  inputs_.keys.x = SmoothAxis(inputs_.keys.x, keyTarget_.x, seconds);
  inputs_.keys.y = SmoothAxis(inputs_.keys.y, keyTarget_.y, seconds);
  const float keep = std::exp(-seconds / kMouseReturnSeconds);
  inputs_.mouse = inputs_.mouse * keep;
  if (std::fabs(inputs_.mouse.x) < 1e-4f) inputs_.mouse.x = 0.0f;
  if (std::fabs(inputs_.mouse.y) < 1e-4f) inputs_.mouse.y = 0.0f;
}

void VirtualTilt::Reset() {
  keyTarget_ = {};
  inputs_ = {};
}

Vec2 VirtualTilt::Tilt() const {
  const Vec2 sum = inputs_.keys + inputs_.mouse + inputs_.stick + inputs_.motion;
  return {Clamp1(sum.x), Clamp1(sum.y)};
}

Vec3 VirtualTilt::ReadingFor(Vec2 tilt) {
  const float x = kSidewaysRange * Clamp1(tilt.x);
  const float y = kRestAcceleration.y + kForwardRange * Clamp1(tilt.y);
  const float z = -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
  return {x, y, z};
}

}  // namespace tb::input
