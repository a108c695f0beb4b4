// SPDX-License-Identifier: MIT
// Signed distances of 2D shapes (negative inside), in pixels, and their antialiased coverage.
#pragma once

#include <vector>

#include "gen/vec.h"

namespace tb::gen {

// Coverage of a pixel by a shape at signed distance d, with a one-pixel soft edge.
inline float Coverage(float d) { return Clamp01(0.5f - d); }

inline float CircleDistance(V2 p, V2 centre, float radius) { return Length(p - centre) - radius; }

// Box centred at `centre` with half extents `half` and corner radius `radius`.
inline float RoundedBoxDistance(V2 p, V2 centre, V2 half, float radius) {
  const V2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
  const V2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance to the segment a-b (a capsule of radius r is this minus r).
inline float SegmentDistance(V2 p, V2 a, V2 b) {
  const V2 pa = p - a, ba = b - a;
  const float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-12f));
  return Length(pa - ba * h);
}

// Distance to a polyline (a stroke of width w is this minus w/2).
float PolylineDistance(V2 p, const std::vector<V2>& points);

// Signed distance to a convex or concave polygon (even-odd inside test).
float PolygonDistance(V2 p, const std::vector<V2>& points);

// Points along a circular arc, angles in radians, y down (screen space), for strokes.
std::vector<V2> ArcPoints(V2 centre, float radius, float fromAngle, float toAngle, int segments);

}  // namespace tb::gen
