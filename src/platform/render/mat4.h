// SPDX-License-Identifier: MIT
// 4x4 matrices for drawing: column-major floats, as OpenGL reads them.
//
// Our world and view space are left-handed (X right, Y up, Z forward into the screen); the
// projection maps view depth near..far to -1..1 like OpenGL's usual one, with w = view z.
#pragma once

#include <cmath>

#include "common/quat.h"
#include "common/vec.h"

namespace tb::render_detail {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }

  static Mat4 Identity() { return {}; }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
        r.At(row, c) = s;
      }
    }
    return r;
  }

  Vec3 TransformPoint(Vec3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
  }
  // x, y, z, w of the product with (p, 1).
  void TransformHomogeneous(Vec3 p, float out[4]) const {
    for (int row = 0; row < 4; ++row) out[row] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
  }

  // Translation * rotation * scale.
  static Mat4 FromTRS(Vec3 t, Quat q, Vec3 s) {
    const Vec3 x = q.Rotate({1, 0, 0}) * s.x;
    const Vec3 y = q.Rotate({0, 1, 0}) * s.y;
    const Vec3 z = q.Rotate({0, 0, 1}) * s.z;
    Mat4 r;
    r.m[0] = x.x;
    r.m[1] = x.y;
    r.m[2] = x.z;
    r.m[3] = 0;
    r.m[4] = y.x;
    r.m[5] = y.y;
    r.m[6] = y.z;
    r.m[7] = 0;
    r.m[8] = z.x;
    r.m[9] = z.y;
    r.m[10] = z.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
  }

  // The view matrix of a camera at `eye` with orientation `q` (its +Z looks forward).
  static Mat4 View(Vec3 eye, Quat q) {
    const Vec3 right = q.Rotate({1, 0, 0});
    const Vec3 up = q.Rotate({0, 1, 0});
    const Vec3 forward = q.Rotate({0, 0, 1});
    Mat4 r;
    r.At(0, 0) = right.x;
    r.At(0, 1) = right.y;
    r.At(0, 2) = right.z;
    r.At(0, 3) = -Dot(right, eye);
    r.At(1, 0) = up.x;
    r.At(1, 1) = up.y;
    r.At(1, 2) = up.z;
    r.At(1, 3) = -Dot(up, eye);
    r.At(2, 0) = forward.x;
    r.At(2, 1) = forward.y;
    r.At(2, 2) = forward.z;
    r.At(2, 3) = -Dot(forward, eye);
    return r;
  }

  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    const float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farZ + nearZ) / (farZ - nearZ);
    r.m[11] = 1.0f;
    r.m[14] = -2.0f * farZ * nearZ / (farZ - nearZ);
    r.m[15] = 0.0f;
    return r;
  }

  // Box l..r, b..t, depth n..f (view z) to the -1..1 cube.
  static Mat4 Orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.m[0] = 2.0f / (r - l);
    o.m[5] = 2.0f / (t - b);
    o.m[10] = 2.0f / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
  }

  // General inverse; identity when singular.
  Mat4 Inverse() const;
};

}  // namespace tb::render_detail
