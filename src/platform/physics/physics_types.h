// SPDX-License-Identifier: MIT
// Private: what the physics system keeps for each rigid body and collider, next to Bullet's
// objects. Game code never sees these.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "common/quat.h"
#include "common/vec.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/shape_builder.h"

namespace tb {
class GameObject;
class RigidBody;
}  // namespace tb

namespace tb::physics_detail {

struct BodyState;

enum class BodyKind : uint8_t { Static, Kinematic, Dynamic };

// Bullet's user index on every collision object we add says what its user pointer is.
inline constexpr int kUserCollider = 1;  // user pointer is a ColliderState (its own object)
inline constexpr int kUserBody = 2;      // user pointer is a BodyState

struct Material {
  float friction = 0.6f;
  float bounciness = 0.0f;
  CombineRule frictionRule = CombineRule::Average;
  CombineRule bounceRule = CombineRule::Average;
};

struct ColliderState {
  Collider* component = nullptr;
  GameObject* object = nullptr;
  uint64_t serial = 0;        // creation order: reports within a step go out in this order
  BodyState* body = nullptr;  // the body it is part of, or null when static
  int childIndex = -1;        // index in the body's compound shape, or -1
  bool trigger = false;
  bool removed = false;  // gone from the world; freed at the next safe point
  bool pending = false;  // waits in the list of colliders to (re)attach
  bool moved = false;    // a static moved by game code in this step
  Material material;
  std::unique_ptr<ShapeHolder> shape;
  // Statics and triggers have a collision object of their own; a trigger on a body follows it.
  std::unique_ptr<btCollisionObject> own;
  btTransform offset = btTransform::getIdentity();  // shape pose relative to the body (or object)
  uint64_t seenChange = 0;                          // the object's transform change count we last matched
  Vec3 builtScale{1, 1, 1};
};

struct BodyState {
  RigidBody* component = nullptr;
  GameObject* object = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> compound;         // when the body has several shapes or offsets
  std::vector<std::unique_ptr<ShapeHolder>> retired;  // shapes of removed colliders, until rebuilt
  std::vector<ColliderState*> solids;                 // the shapes of the body, in compound order
  std::vector<ColliderState*> riders;                 // trigger colliders that follow the body
  BodyKind kind = BodyKind::Dynamic;
  bool inWorld = false;
  bool removed = false;
  bool pending = false;  // waits for a rebuild (shapes or kinematic flag changed)
  bool firstBuild = true;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  bool movedThisStep = false;   // kinematic target applied: write the pose back after the step
  bool wasActive = false;       // awake before the step (a body may fall asleep during it)
  bool blended = false;         // the transform shows an interpolated pose
  bool childColliders = false;  // some solid or rider sits on another object (NoteChildColliders)
  Vec3 movePosition{};
  Quat moveRotation{};
  uint64_t seenChange = 0;
  Vec3 velocityBeforeStep{};                              // m/s, for the approach speed of new contacts
  btTransform previousPose = btTransform::getIdentity();  // the two last steps, for interpolation
  btTransform currentPose = btTransform::getIdentity();
  // The last pose written to the transform: its basis with the rotation worked out of it (the
  // same basis gives the same rotation, so a body that only slides or rests is not converted
  // again) and the transform's change count just after the write.
  bool hasWrittenBasis = false;
  btMatrix3x3 writtenBasis;
  Quat writtenRotation{};
  uint64_t writtenChange = 0;
};

// Keeps BodyState::childColliders up to date after its solids or riders changed.
inline void NoteChildColliders(BodyState& body) {
  body.childColliders = false;
  for (const ColliderState* collider : body.solids) body.childColliders |= collider->object != body.object;
  for (const ColliderState* collider : body.riders) body.childColliders |= collider->object != body.object;
}

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// The transform's world pose (scale is the shapes' business).
inline btTransform PoseOf(const Transform& transform) {
  return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}

// Bit for bit: -0 and 0 differ, and a NaN equals itself.
inline bool SameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(&a[0], &b[0], 3 * sizeof(float)) == 0;
}
inline bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
  return SameBits(a[0], b[0]) && SameBits(a[1], b[1]) && SameBits(a[2], b[2]);
}
inline bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// Poses equal but for rounding (a transform written back unchanged, read through its parent).
inline bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-9f;
}

}  // namespace tb::physics_detail
