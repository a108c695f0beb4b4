// SPDX-License-Identifier: MIT
#include "ui/paint.h"

#include <cmath>
#include <numbers>

namespace tb::gen {

void PaintSphere(Image& image, V2 centre, float radius, V3 base) {
  const V3 light = Normalize({-0.45f, -0.6f, 0.66f});
  // Halfway between the light and the viewer, who looks along z; the highlight peaks where the
  // surface normal matches it.
  const V3 half = Normalize(light + V3{0, 0, 1});
  PaintShape(
      image, [&](V2 p) { return CircleDistance(p, centre, radius); },
      [&](V2 p) {
        const float dx = (p.x - centre.x) / radius, dy = (p.y - centre.y) / radius;
        // Antialiased edge pixels can have centres just outside the radius, where the root's
        // argument turns negative; the clamp prevents a NaN colour.
        const float dz = std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
        const V3 n{dx, dy, dz};
        const float diffuse = std::max(0.0f, Dot(n, light));
        const float specular = std::pow(std::max(0.0f, Dot(n, half)), 48.0f);
        const float rim = std::pow(1.0f - dz, 3.0f) * 0.35f;
        V3 c = base * (0.38f + 0.7f * diffuse) + V3{1, 1, 1} * (0.85f * specular + rim);
        return V3{Clamp01(c.x), Clamp01(c.y), Clamp01(c.z)};
      });
}

// Alternates outer and inner vertices, starting at -90 degrees, which is up because y runs down.
// Five tips give ten vertices 36 degrees apart.
std::vector<V2> StarPoints(V2 centre, float outer, float inner, int points) {
  std::vector<V2> out;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / points;
    const float r = i % 2 ? inner : outer;
    out.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
  }
  return out;
}

// Turns the point into the ellipse's own axes and scales it so that k is 1 on the outline.
// Multiplying by the smaller radius underestimates along the long axis: with radii 11 and 8.5, a
// point 22 out gives 8.5, not 11. Both radii must be nonzero.
float EllipseDistance(V2 p, V2 centre, float rx, float ry, float radians) {
  const V2 q = Rotate(p - centre, -radians);
  const float k = Length(V2{q.x / rx, q.y / ry});
  return (k - 1.0f) * std::min(rx, ry);
}

}  // namespace tb::gen
