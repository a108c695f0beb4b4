// SPDX-License-Identifier: MIT
// The built-in shapes. Each is generated with outward normals, then every triangle is turned so
// that Cross(b - a, c - a) agrees with them (the renderer culls by that rule).
#include <cmath>

#include "platform/render/mesh.h"

namespace tb {
namespace {

// Generates the cube, sphere, cylinder, capsule, plane and quad, and computes a mesh's bounding
// box. Each Make function pushes vertices through a helper or its own loop and joins them by
// index; JoinGrid relies on complete rows having been pushed in order. All of them end in Finish,
// which names the mesh, turns its triangles and sets its bounds, so the helpers need not care
// about winding.
constexpr float kPi = 3.14159265358979323846f;

void OrientOutward(MeshData& mesh) {
  auto& v = mesh.vertices;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto& a = v[mesh.indices[i]];
    const auto& b = v[mesh.indices[i + 1]];
    const auto& c = v[mesh.indices[i + 2]];
    const Vec3 face = Cross(b.position - a.position, c.position - a.position);
    const Vec3 normal = a.normal + b.normal + c.normal;
    // The summed corner normals tell which side is out, and swapping two corners flips the
    // triangle. Where the sphere's top row meets in one point, some triangles have no area; their
    // dot is 0 and they stay as they are.
    if (Dot(face, normal) < 0.0f) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

MeshData Finish(MeshData mesh, const char* name) {
  mesh.name = name;
  OrientOutward(mesh);
  mesh.UpdateBounds();
  return mesh;
}

// A grid of (rows + 1) x (columns + 1) vertices already pushed from `first`, joined into quads.
void JoinGrid(MeshData& mesh, uint32_t first, int rows, int columns) {
  const uint32_t stride = static_cast<uint32_t>(columns + 1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // The stride is one more than the columns, as each row has a closing vertex. With 4 columns
      // and `first` 0, the cell at row 1, column 2 has corners 7, 8, 12 and 13.
      const uint32_t i0 = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
      const uint32_t i1 = i0 + 1;
      const uint32_t i2 = i0 + stride;
      const uint32_t i3 = i2 + 1;
      mesh.indices.insert(mesh.indices.end(), {i0, i2, i1, i1, i2, i3});
    }
  }
}

// A flat quad from four corners in order around it, with one normal.
void AddQuad(MeshData& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) {
  // The uvs run from (0, 0) at p0 to (1, 1) at p2, and both triangles share the diagonal between
  // those two.
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({p0, normal, {0, 0}});
  mesh.vertices.push_back({p1, normal, {1, 0}});
  mesh.vertices.push_back({p2, normal, {1, 1}});
  mesh.vertices.push_back({p3, normal, {0, 1}});
  mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// A ring of the lathe: latitude angle `phi` from the top (0) to the bottom (pi), lifted by `lift`.
void AddSphereRows(MeshData& mesh, int segments, float phiFrom, float phiTo, int rows, float lift, float vFrom,
                   float vTo) {
  // Both ends are included, giving rows + 1 rows. `rows` and `segments` are divisors, so they must
  // be at least 1.
  for (int r = 0; r <= rows; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rows);
    const float phi = phiFrom + (phiTo - phiFrom) * t;
    // The last vertex repeats the first one's place with u = 1 instead of 0. Without it the
    // closing strip would squeeze the whole picture backwards.
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      // Has length 1, so it is the normal as it stands, and half of it is a point on a sphere of
      // radius 0.5.
      const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      mesh.vertices.push_back({n * 0.5f + Vec3{0, lift, 0},
                               n,
                               {static_cast<float>(s) / static_cast<float>(segments), vFrom + (vTo - vFrom) * t}});
    }
  }
}

// The rim has vertices of its own, not shared with the cylinder's side, because the normals differ
// there.
void AddDisc(MeshData& mesh, int segments, float y, Vec3 normal) {
  const auto centre = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const float c = std::cos(theta), sn = std::sin(theta);
    // Fits the disc into the picture as a circle: theta 0 gives uv (1, 0.5) and a quarter turn
    // gives (0.5, 0).
    mesh.vertices.push_back({{0.5f * c, y, 0.5f * sn}, normal, {0.5f + 0.5f * c, 0.5f - 0.5f * sn}});
  }
  for (int s = 0; s < segments; ++s) {
    // The 1 skips the centre. For the last s, a + 1 is the closing rim vertex, so no wrap-around
    // is needed.
    const auto a = centre + 1 + static_cast<uint32_t>(s);
    mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
  }
}

}  // namespace

void MeshData::UpdateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3{};
    return;
  }
  // Starts from a real vertex, since starting from zero would stretch the box to the origin. fmin
  // and fmax pass over a NaN when the other value is a number.
  boundsMin = boundsMax = vertices[0].position;
  for (const auto& v : vertices) {
    boundsMin = {std::fmin(boundsMin.x, v.position.x), std::fmin(boundsMin.y, v.position.y),
                 std::fmin(boundsMin.z, v.position.z)};
    boundsMax = {std::fmax(boundsMax.x, v.position.x), std::fmax(boundsMax.y, v.position.y),
                 std::fmax(boundsMax.z, v.position.z)};
  }
}

// Uses 24 vertices, four per face, because each cube corner needs a different normal for each of
// its three faces.
MeshData MakeCube() {
  MeshData mesh;
  const float h = 0.5f;
  // Corners listed top-left, top-right, bottom-right, bottom-left as seen from outside.
  AddQuad(mesh, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {-h, -h, -h}, {0, 0, -1});  // front (-Z)
  AddQuad(mesh, {h, h, h}, {-h, h, h}, {-h, -h, h}, {h, -h, h}, {0, 0, 1});       // back (+Z)
  AddQuad(mesh, {h, h, -h}, {h, h, h}, {h, -h, h}, {h, -h, -h}, {1, 0, 0});       // right
  AddQuad(mesh, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-h, -h, h}, {-1, 0, 0});  // left
  AddQuad(mesh, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});       // top
  AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // bottom
  return Finish(std::move(mesh), "cube");
}

// With 16 segments and 8 rings this makes 9 * 17 = 153 vertices and 8 * 16 * 2 = 256 triangles.
MeshData MakeSphere(int segments, int rings) {
  MeshData mesh;
  AddSphereRows(mesh, segments, 0.0f, kPi, rings, 0.0f, 0.0f, 1.0f);
  JoinGrid(mesh, 0, rings, segments);
  return Finish(std::move(mesh), "sphere");
}

// Radius 0.5 and height 2, from y = 1 down to y = -1.
MeshData MakeCylinder(int segments) {
  MeshData mesh;
  for (int r = 0; r <= 1; ++r) {
    const float y = r == 0 ? 1.0f : -1.0f;
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n{std::cos(theta), 0, std::sin(theta)};
      mesh.vertices.push_back({{0.5f * n.x, y, 0.5f * n.z},
                               n,
                               {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r)}});
    }
  }
  JoinGrid(mesh, 0, 1, segments);
  AddDisc(mesh, segments, 1.0f, {0, 1, 0});
  AddDisc(mesh, segments, -1.0f, {0, -1, 0});
  return Finish(std::move(mesh), "cylinder");
}

MeshData MakeCapsule(int segments, int rings) {
  MeshData mesh;
  // Top cap, the straight middle (the two equator rows of the caps joined), bottom cap.
  AddSphereRows(mesh, segments, 0.0f, kPi / 2, rings, 0.5f, 0.0f, 0.25f);
  AddSphereRows(mesh, segments, kPi / 2, kPi, rings, -0.5f, 0.75f, 1.0f);
  // Each cap has rings + 1 rows, so together they make 2 * rings + 1 strips. The middle strip runs
  // from y = 0.5 to y = -0.5, and the poles lie at 1 and -1.
  JoinGrid(mesh, 0, 2 * rings + 1, segments);
  return Finish(std::move(mesh), "capsule");
}

// A single quad of 10 x 10 facing up, with the picture laid once across all of it.
MeshData MakePlane() {
  MeshData mesh;
  const float h = 5.0f;
  AddQuad(mesh, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}, {0, 1, 0});
  return Finish(std::move(mesh), "plane");
}

MeshData MakeQuad() {
  MeshData mesh;
  const float h = 0.5f;
  AddQuad(mesh, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}, {0, 0, -1});
  return Finish(std::move(mesh), "quad");
}

}  // namespace tb
