// SPDX-License-Identifier: MIT
// Colliders: the shapes that touch. Each carries its physical material (friction, bounciness and
// how they combine with the other collider's) and can be a trigger volume that reports overlaps
// instead of pushing.
//
// Sizes are in the object's local units and are scaled by its transform's scale. A collider on an
// object with a RigidBody, or on a child of one, is part of that body; any other collider is
// static, and writing its object's transform moves it.
#pragma once

#include <string>
#include <vector>

#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class RigidBody;

namespace physics_detail {
struct ColliderState;
}

// How two colliders' friction or bounciness make the value of their contact. When the two name
// different rules, the one later in this list wins: average, minimum, multiply, maximum.
enum class CombineRule { Average, Minimum, Multiply, Maximum };
// "average", "minimum", "maximum", "multiply"; false for any other text.
bool ParseCombineRule(std::string_view text, CombineRule& out);
// The contact's value from the two colliders' values and rules (inline: Bullet asks for it at
// every contact point).
inline float CombineMaterial(float a, CombineRule ruleA, float b, CombineRule ruleB) {
  switch (ruleA < ruleB ? ruleB : ruleA) {
    case CombineRule::Average: return 0.5f * (a + b);
    case CombineRule::Minimum: return b < a ? b : a;
    case CombineRule::Multiply: return a * b;
    case CombineRule::Maximum: return a < b ? b : a;
  }
  return 0.5f * (a + b);
}

enum class ColliderShape { Box, Sphere, Capsule, Cylinder, Mesh };

class Collider : public Component {
 public:
  // ---- designer fields ----
  bool isTrigger = false;                   // reports entered / occupied / left and pushes nothing
  Vec3 center{};                            // m, offset of the shape from the object's origin, local axes
  float friction = 0.6f;                    // 0 = ice; 1 and above grip
  float bounciness = 0.0f;                  // 0..1: share of the approach speed given back
  std::string frictionCombine = "average";  // "average", "minimum", "maximum" or "multiply"
  std::string bounceCombine = "average";

  ~Collider() override;

  virtual ColliderShape Shape() const = 0;
  // The rigid body this collider moves with (on its object or the nearest parent), or null.
  RigidBody* AttachedRigidBody() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroy() override;

  // For the physics system only.
  physics_detail::ColliderState* State() const { return state_; }
  void SetState(physics_detail::ColliderState* state) { state_ = state; }

 protected:
  // The base's fields, for the Describe of each shape.
  template <class T>
  static void DescribeBase(TypeBuilder<T>& t) {
    // The members live in this base; the builder wants them as members of T.
    t.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger),
            "trigger volume: reports overlaps and pushes nothing");
    t.Field("center", static_cast<Vec3 T::*>(&Collider::center),
            "offset of the shape from the object's origin (m, local axes)");
    t.Field("friction", static_cast<float T::*>(&Collider::friction), "friction coefficient (0 = ice)");
    t.Field("bounciness", static_cast<float T::*>(&Collider::bounciness),
            "0..1: share of the approach speed given back");
    t.Field("frictionCombine", static_cast<std::string T::*>(&Collider::frictionCombine),
            "average, minimum, maximum or multiply");
    t.Field("bounceCombine", static_cast<std::string T::*>(&Collider::bounceCombine),
            "average, minimum, maximum or multiply");
  }

 private:
  physics_detail::ColliderState* state_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};  // m, full edge lengths along the local axes
  ColliderShape Shape() const override { return ColliderShape::Box; }
  static void Describe(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // m; scaled by the largest axis of the object's scale
  ColliderShape Shape() const override { return ColliderShape::Sphere; }
  static void Describe(TypeBuilder<SphereCollider>& t);
};

// Capsules and cylinders stand along one local axis: 0 = X, 1 = Y, 2 = Z.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // m
  float height = 2.0f;  // m, end to end including both caps
  int direction = 1;    // local axis: 0 = X, 1 = Y, 2 = Z
  ColliderShape Shape() const override { return ColliderShape::Capsule; }
  static void Describe(TypeBuilder<CapsuleCollider>& t);
};

class CylinderCollider : public Collider {
 public:
  float radius = 0.5f;  // m
  float height = 2.0f;  // m, end to end
  int direction = 1;    // local axis: 0 = X, 1 = Y, 2 = Z
  ColliderShape Shape() const override { return ColliderShape::Cylinder; }
  static void Describe(TypeBuilder<CylinderCollider>& t);
};

// Ramps and curved pieces. The shape comes from `vertices` (and `indices`, three per triangle)
// when given, otherwise from the mesh named by `mesh` (a built-in shape name or a mesh file, as for
// drawing). `convex` wraps the points in their convex hull, which is what a moving body needs; a
// concave triangle mesh suits static and kinematic pieces only (a free body uses its hull, with a
// warning).
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;  // m, local space
  std::vector<int> indices;    // three per triangle, into `vertices`
  std::string mesh;            // mesh name when `vertices` is empty
  bool convex = false;
  ColliderShape Shape() const override { return ColliderShape::Mesh; }
  static void Describe(TypeBuilder<MeshCollider>& t);
};

}  // namespace tb
