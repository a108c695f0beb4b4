// SPDX-License-Identifier: MIT
#include "stage/ball_drive.h"

namespace tb::stage {

// Picks the push for the ball's speed and builds the direction to push in. The top speed is tested
// first, so a low maxSpeed cuts the tiers short: with 2.0, a speed of 2.1 already gives no drive.
DriveTier GroundDriveTier(float speed, float maxSpeed) {
  if (speed >= maxSpeed) return {};
  if (speed < 2.2f) return {true, 0.1f, 1.0f};
  if (speed < 2.5f) return {true, 0.3f, 1.2f};
  return {true, 0.4f, 2.0f};
}

Vec3 SteeringVector(Vec3 accel, float lengthwiseOffset, Vec3 cameraForward, Vec3 cameraRight, float sidewaysStrength) {
  const float lengthwise = accel.y + lengthwiseOffset;
  const Vec3 flat{cameraForward.x, 0.0f, cameraForward.z};
  const float flatLength = flat.Length();
  // A camera looking almost straight down leaves next to no flat length, and dividing by it would
  // blow up the direction.
  const Vec3 forward = flatLength > 0.00001f ? flat / flatLength : Vec3{};
  return forward * lengthwise + (cameraRight * accel.x) * sidewaysStrength;
}

}  // namespace tb::stage
