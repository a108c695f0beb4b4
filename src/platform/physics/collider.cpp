// SPDX-License-Identifier: MIT
#include "platform/physics/collider.h"

#include "platform/core/object.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace tb {

// Ties a collider's life to the physics system and describes the fields of the concrete shapes.
// Enabling hands the collider to the current system's internals; disabling, destroying or
// destructing it asks them to remove it. All three removal paths depend on state_ and on a current
// system, so a collider without state, or one that outlives the system, skips the call. The
// Describe functions run apart from this and only list fields.
Collider::~Collider() {
  if (state_ && PhysicsSystem::Current()) PhysicsSystem::Current()->Internal().RemoveCollider(*this);
}

// The search starts at the collider's own object, so the nearest body wins: with one on the parent
// and another on the grandparent, the parent's is returned. Nothing is cached, so each call sees
// the present hierarchy.
RigidBody* Collider::AttachedRigidBody() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    if (auto* body = t->Object().GetComponent<RigidBody>()) return body;
  }
  return nullptr;
}

// With no current system nothing is registered, and this call does not retry later.
void Collider::OnEnabled() {
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->Internal().AddCollider(*this);
}

void Collider::OnDisabled() {
  if (state_ && PhysicsSystem::Current()) PhysicsSystem::Current()->Internal().RemoveCollider(*this);
}

void Collider::OnDestroy() { OnDisabled(); }

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  DescribeBase(t);
  t.Field("size", &BoxCollider::size, "m: edge lengths along the local axes, before the object's scale");
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  DescribeBase(t);
  t.Field("radius", &SphereCollider::radius, "m, before the object's scale (its largest axis)");
}

// Height counts both caps: the defaults, height 2 and radius 0.5, leave 2 - 2 * 0.5 = 1 m between
// the cap centres.
void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  DescribeBase(t);
  t.Field("radius", &CapsuleCollider::radius, "m");
  t.Field("height", &CapsuleCollider::height, "m, end to end including both caps");
  t.Field("direction", &CapsuleCollider::direction, "local axis it stands along: 0 = X, 1 = Y, 2 = Z");
}

void CylinderCollider::Describe(TypeBuilder<CylinderCollider>& t) {
  DescribeBase(t);
  t.Field("radius", &CylinderCollider::radius, "m");
  t.Field("height", &CylinderCollider::height, "m, end to end");
  t.Field("direction", &CylinderCollider::direction, "local axis it stands along: 0 = X, 1 = Y, 2 = Z");
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
  DescribeBase(t);
  t.Field("vertices", &MeshCollider::vertices, "m: points in local space");
  t.Field("indices", &MeshCollider::indices, "three vertex numbers per triangle");
  t.Field("mesh", &MeshCollider::mesh, "a mesh name (built-in shape or mesh file) when vertices is empty");
  t.Field("convex", &MeshCollider::convex, "use the convex hull (needed by free bodies)");
}

TILTBALL_COMPONENT(BoxCollider);
TILTBALL_COMPONENT(SphereCollider);
TILTBALL_COMPONENT(CapsuleCollider);
TILTBALL_COMPONENT(CylinderCollider);
TILTBALL_COMPONENT(MeshCollider);

}  // namespace tb
