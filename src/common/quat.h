// SPDX-License-Identifier: MIT
// Rotations as unit quaternions (x, y, z, w).
//
// Euler angles are in degrees and compose as a turn about Z, then about X, then about Y
// (q = qY * qX * qZ, applied to a vector right to left). Reading them back gives each angle in
// [0, 360).
#pragma once

#include "common/vec.h"

namespace tb {

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  // A turn of `degrees` about `axis` (need not be unit length; zero axis gives identity).
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Z, then X, then Y, in degrees.
  static Quat FromEuler(Vec3 degrees);
  static Quat FromEuler(float x, float y, float z) { return FromEuler({x, y, z}); }
  // The rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

  // Euler angles in degrees, each in [0, 360).
  Vec3 ToEuler() const;

  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  constexpr Quat Conjugate() const { return {-x, -y, -z, w}; }
  // The inverse of a unit quaternion.
  constexpr Quat Inverse() const { return Conjugate(); }
  Quat Normalized() const;
  constexpr bool operator==(const Quat&) const = default;

  Vec3 Rotate(Vec3 v) const;
  Vec3 Forward() const { return Rotate(Vec3::Forward()); }
  Vec3 Right() const { return Rotate(Vec3::Right()); }
  Vec3 Up() const { return Rotate(Vec3::Up()); }
};

inline Vec3 operator*(Quat q, Vec3 v) { return q.Rotate(v); }

// Angle in degrees between two rotations.
float AngleBetween(Quat a, Quat b);
// Spherical interpolation along the shorter arc.
Quat Slerp(Quat a, Quat b, float t);
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

}  // namespace tb
