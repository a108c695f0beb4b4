// SPDX-License-Identifier: MIT
// Private: Bullet collision shapes from colliders' fields and their object's scale.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "common/vec.h"
#include "platform/physics/collider.h"

namespace tb::physics_detail {

// A shape and whatever it points into (triangle data for meshes).
struct ShapeHolder {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangles;
};

// Mesh points and triangles for a MeshCollider's `mesh` name; false when there is no such mesh.
bool LoadMeshPoints(std::string_view name, std::vector<Vec3>& vertices, std::vector<int>& indices);

// Builds the collider's shape at `scale` (the object's lossy scale). `moving`: the shape belongs
// to a free (dynamic) body, which needs a convex shape. Returns null and sets `error` when the
// fields cannot make a shape (the collider then takes no part in the world).
std::unique_ptr<ShapeHolder> BuildShape(const Collider& collider, Vec3 scale, bool moving, std::string& error);

// The largest radius a sphere around the shape's origin can have and still stay inside it: how
// far the body may move in one step before it needs a swept test (continuous collision).
float InnerRadius(const btCollisionShape& shape);

}  // namespace tb::physics_detail
