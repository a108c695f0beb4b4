// SPDX-License-Identifier: MIT
#include "gen/shapes.h"

#include <limits>

namespace tb::gen {

// Measures how far a point lies from a chain of segments, open or closed, and samples arcs into
// such chains. Both distances take the minimum over the segments; the polygon also counts edge
// crossings to choose the sign.
float PolylineDistance(V2 p, const std::vector<V2>& points) {
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i + 1 < points.size(); ++i) best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
  return best;
}

float PolygonDistance(V2 p, const std::vector<V2>& points) {
  float best = std::numeric_limits<float>::max();
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const V2 a = points[j], b = points[i];
    best = std::min(best, SegmentDistance(p, a, b));
    // The first test is true only when the edge's ends lie on different sides of p.y, so the
    // division never sees equal heights.
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
  }
  return inside ? -best : best;
}

std::vector<V2> ArcPoints(V2 centre, float radius, float fromAngle, float toAngle, int segments) {
  std::vector<V2> points;
  points.reserve(static_cast<size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    const float t = Mix(fromAngle, toAngle, static_cast<float>(i) / static_cast<float>(segments));
    points.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
  }
  return points;
}

}  // namespace tb::gen
