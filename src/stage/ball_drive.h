// SPDX-License-Identifier: MIT
// The feel of the ball: how tilt and the camera make the steering vector, and how hard the ground
// drive pushes at each speed.
#pragma once

#include "common/vec.h"

namespace tb::stage {

inline constexpr float kDriveStrength = 75.0f;     // N per unit of steering
inline constexpr float kMaxDriveSpeed = 10.0f;     // m/s; at or above it the ground drive stops
inline constexpr float kJumpPower = 2000.0f;       // N, jump pad force for one step
inline constexpr float kNeutralTiltOffset = 0.6f;  // added to the lengthwise tilt: ~37 degrees up is level
inline constexpr float kKeyForce = 50.0f;          // N per unit of key input
inline constexpr float kKeyInputScale = 100.0f;    // key input = axis x frame seconds x this

// One speed tier of the ground drive.
struct DriveTier {
  bool drives = false;            // false at or above the top speed: no tilt or key force at all
  float sidewaysStrength = 0.0f;  // factor on the sideways part of the steering
  float forceFactor = 0.0f;       // multiple of the drive strength
};

// Tiers: below 2.2 m/s (0.1, x1), from 2.2 (0.3, x1.2), from 2.5 (0.4, x2), from `maxSpeed` none.
DriveTier GroundDriveTier(float speed, float maxSpeed = kMaxDriveSpeed);

// The steering vector: the camera's forward direction flattened onto the ground times the
// lengthwise tilt, plus the camera's right direction times the sideways tilt scaled by
// `sidewaysStrength`. `accel` is in g; `lengthwiseOffset` is added to its y (the neutral pose).
// A camera looking straight down gives no forward part.
Vec3 SteeringVector(Vec3 accel, float lengthwiseOffset, Vec3 cameraForward, Vec3 cameraRight, float sidewaysStrength);

}  // namespace tb::stage
