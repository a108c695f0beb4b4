// SPDX-License-Identifier: MIT
#include "common/quat.h"

#include <algorithm>
#include <cmath>

namespace tb {

// Builds unit quaternions from an axis, Euler angles or a direction, and turns them back into
// angles or rotated vectors. Half angles run through the code: 90 degrees about Y is (0, 0.707, 0,
// 0.707). The builders fall back to identity for a zero axis or direction, and Rotate and Slerp
// expect unit input.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = axis.Normalized();
  if (unit.LengthSquared() == 0.0f) return Identity();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 degrees) {
  const Quat qx = AngleAxis(degrees.x, Vec3::Right());
  const Quat qy = AngleAxis(degrees.y, Vec3::Up());
  const Quat qz = AngleAxis(degrees.z, Vec3::Forward());
  return (qy * qx * qz).Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.Normalized();
  if (f.LengthSquared() == 0.0f) return Identity();
  Vec3 r = Cross(up, f).Normalized();
  // With `up` parallel to `f` the cross product vanishes, so world forward stands in; if `f` lies
  // along that too, the right axis is used.
  if (r.LengthSquared() == 0.0f) r = Cross(Vec3::Forward(), f).Normalized();
  if (r.LengthSquared() == 0.0f) r = Vec3::Right();
  const Vec3 u = Cross(f, r);
  // Columns r, u, f form the rotation matrix; convert to a quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // Each branch takes the root for a component that is not small, because `s` is four times that
  // component and divides the others. A half turn about Y has trace -1 and takes the m11 branch: s
  // = 4, y = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0. An
  // input of -30 gives 330.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

Vec3 Quat::ToEuler() const {
  // Inverse of q = qY * qX * qZ. The matrix element m12 = -sin(x).
  const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: Z folds into Y.
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quat Quat::Normalized() const {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-12f) return Identity();
  return {x / len, y / len, z / len, w / len};
}

// Expands q * v * conjugate(q) into two cross products, which holds only for unit length. For 90
// degrees about Y and v = (0, 0, 1), t * w adds (1, 0, 0) and the last term cancels v, giving (1,
// 0, 0).
Vec3 Quat::Rotate(Vec3 v) const {
  const Vec3 u{x, y, z};
  const Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

float AngleBetween(Quat a, Quat b) {
  // q and -q are the same rotation, hence the absolute value; the clamp below keeps rounding from
  // giving acos a NaN.
  const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat Slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations make sin(theta) almost zero, so a normalized straight blend replaces
  // the division.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace tb
