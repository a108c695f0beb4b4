// SPDX-License-Identifier: MIT
#include "platform/physics/shape_builder.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

namespace tb::physics_detail {
namespace {

// Hulls grow by their margin; a small one keeps ramps where they are drawn.
constexpr float kHullMargin = 0.01f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// Axis 0 is X and 1 is Y; anything else reads Z, so callers pass values already brought into 0..2.
float Component(Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Radius scale for a round shape standing along `axis`: the larger of the two other axes.
float RadialScale(Vec3 scale, int axis) {
  // The modulo wraps round to the two axes across the shape. For axis 1 and scale (2, 5, 3) they
  // are Z and X, giving max(3, 2) = 3; the 5 only stretches the height.
  const float a = Component(scale, (axis + 1) % 3);
  const float b = Component(scale, (axis + 2) % 3);
  return std::max(a, b);
}

// Takes ownership of a freshly allocated shape. The holder's triangles stay unset, as only a
// triangle mesh needs them.
std::unique_ptr<ShapeHolder> Hold(btCollisionShape* shape) {
  auto holder = std::make_unique<ShapeHolder>();
  holder->shape.reset(shape);
  return holder;
}

std::unique_ptr<ShapeHolder> BuildMesh(const MeshCollider& mesh, Vec3 scale, bool moving, std::string& error) {
  std::vector<Vec3> loadedVertices;
  std::vector<int> loadedIndices;
  // Pointers pick the source without copying the collider's own arrays. The loaded vectors may die
  // on return, because the points are copied into the hull or the triangle mesh.
  const std::vector<Vec3>* vertices = &mesh.vertices;
  const std::vector<int>* indices = &mesh.indices;
  // Vertices given on the collider win; the mesh name is looked up only when there are none.
  if (mesh.vertices.empty()) {
    if (mesh.mesh.empty()) {
      error = "MeshCollider needs \"vertices\" (and \"indices\") or a \"mesh\" name";
      return nullptr;
    }
    if (!LoadMeshPoints(mesh.mesh, loadedVertices, loadedIndices)) {
      error = "MeshCollider: no mesh named \"" + mesh.mesh + "\"";
      return nullptr;
    }
    vertices = &loadedVertices;
    indices = &loadedIndices;
  }
  // Bullet's triangle mesh shape is meant for static geometry, so a moving body gets a convex hull
  // even if the collider did not ask for one, and its hollows are filled in.
  const bool convex = mesh.convex || moving;
  if (convex) {
    // Four points are the fewest that can enclose a volume.
    if (vertices->size() < 4) {
      error = "MeshCollider: a convex hull needs at least 4 vertices";
      return nullptr;
    }
    auto* hull = new btConvexHullShape();
    // The false puts off the bounds update, which would otherwise run for each point; it is done
    // once after the loop.
    for (Vec3 v : *vertices) hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return Hold(hull);
  }
  // An incomplete last triangle rejects the mesh: 7 indices leave a remainder of 1. The check also
  // keeps the i + 1 and i + 2 reads below within the array.
  if (indices->empty() || indices->size() % 3 != 0) {
    error = "MeshCollider: \"indices\" must hold three vertex numbers per triangle";
    return nullptr;
  }
  auto holder = std::make_unique<ShapeHolder>();
  holder->triangles = std::make_unique<btTriangleMesh>();
  const int count = static_cast<int>(vertices->size());
  for (size_t i = 0; i < indices->size(); i += 3) {
    const int ia = (*indices)[i];
    const int ib = (*indices)[i + 1];
    const int ic = (*indices)[i + 2];
    // Tested before point() uses the numbers, since its vector access is unchecked. One bad index
    // rejects the whole mesh: 9 with 8 vertices returns null and drops the triangles added so far.
    if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) {
      error = "MeshCollider: index " + std::to_string(std::max({ia, ib, ic})) + " is outside the " +
              std::to_string(count) + " vertices";
      return nullptr;
    }
    auto point = [&](int index) {
      const Vec3 v = (*vertices)[static_cast<size_t>(index)];
      return btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
    };
    holder->triangles->addTriangle(point(ia), point(ib), point(ic), false);
  }
  // Bullet keeps a pointer to the triangles and does not copy them, so the holder owns both and
  // they must live as long as the shape. The two flags ask for compressed tree bounds and for the
  // tree to be built now.
  holder->shape = std::make_unique<btBvhTriangleMeshShape>(holder->triangles.get(), true, true);
  return holder;
}

}  // namespace

// Returns null with `error` filled in on failure and leaves `error` alone on success. Only mesh
// colliders depend on `moving`.
std::unique_ptr<ShapeHolder> BuildShape(const Collider& collider, Vec3 scale, bool moving, std::string& error) {
  // A mirrored object has a negative scale, but sizes must be positive: -2 counts as 2.
  scale = Abs(scale);
  switch (collider.Shape()) {
    case ColliderShape::Box: {
      // Bullet takes half extents: a side of 3 at scale 2 is 6 long and passes 3.
      const Vec3 half = Scale(Abs(static_cast<const BoxCollider&>(collider).size), scale) * 0.5f;
      return Hold(new btBoxShape(btVector3(half.x, half.y, half.z)));
    }
    case ColliderShape::Sphere: {
      // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
      // 2, 3) becomes 1.5.
      const float radius =
          std::fabs(static_cast<const SphereCollider&>(collider).radius) * std::max({scale.x, scale.y, scale.z});
      return Hold(new btSphereShape(radius));
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      const int axis = std::clamp(capsule.direction, 0, 2);
      const float radius = std::fabs(capsule.radius) * RadialScale(scale, axis);
      // This height includes both caps. Height 2 with radius 0.5 leaves a straight part of 1;
      // height 0.8 would leave -0.2, which is held at 0 and gives a plain sphere.
      const float height = std::fabs(capsule.height) * Component(scale, axis);
      // Bullet's height is the straight part between the caps.
      const float straight = std::max(0.0f, height - 2.0f * radius);
      if (axis == 0) return Hold(new btCapsuleShapeX(radius, straight));
      if (axis == 2) return Hold(new btCapsuleShapeZ(radius, straight));
      // Bullet's unsuffixed capsule stands along Y, the one axis left here.
      return Hold(new btCapsuleShape(radius, straight));
    }
    case ColliderShape::Cylinder: {
      const auto& cylinder = static_cast<const CylinderCollider&>(collider);
      const int axis = std::clamp(cylinder.direction, 0, 2);
      const float radius = std::fabs(cylinder.radius) * RadialScale(scale, axis);
      // Unlike the capsule, a cylinder takes half its full height, placed in the slot of its own
      // axis below.
      const float half = 0.5f * std::fabs(cylinder.height) * Component(scale, axis);
      if (axis == 0) return Hold(new btCylinderShapeX(btVector3(half, radius, radius)));
      if (axis == 2) return Hold(new btCylinderShapeZ(btVector3(radius, radius, half)));
      return Hold(new btCylinderShape(btVector3(radius, half, radius)));
    }
    case ColliderShape::Mesh: return BuildMesh(static_cast<const MeshCollider&>(collider), scale, moving, error);
  }
  // Every case above returns, so this is reached only by a value that none of them lists.
  error = "unknown collider shape";
  return nullptr;
}

float InnerRadius(const btCollisionShape& shape) {
  btVector3 low;
  btVector3 high;
  shape.getAabb(btTransform::getIdentity(), low, high);
  const btVector3 half = (high - low) * 0.5f;
  // Half the shortest side of the bounds, wherever they are centred: a box of 2 x 1 x 4 gives 0.5.
  return std::max(0.0f, static_cast<float>(std::min({half.x(), half.y(), half.z()})));
}

}  // namespace tb::physics_detail
