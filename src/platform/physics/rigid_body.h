// SPDX-License-Identifier: MIT
// RigidBody: makes its object (and the colliders on it and its children) move under physics.
//
// Velocity changes from forces follow "continuous force": a force F added before a step changes the
// velocity by F x step / mass during that step, in world axes. A kinematic body ignores forces and
// gravity and moves only where it is told: MovePosition / MoveRotation hand it a target that it
// reaches during the next step, pushing and carrying what rests on it. Writing the object's
// transform directly teleports the body (its velocity is kept).
#pragma once

#include "common/quat.h"
#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

namespace physics_detail {
struct BodyState;
}

class RigidBody : public Component {
 public:
  // ---- designer fields ----
  float mass = 1.0f;             // kg; must be above 0
  float linearDamping = 0.0f;    // 0..1: fraction of the linear velocity lost per second
  float angularDamping = 0.05f;  // 0..1: fraction of the angular velocity lost per second
  bool useGravity = true;
  bool isKinematic = false;      // moved only by MovePosition / MoveRotation / transform writes
  bool freezePositionX = false;  // world axes the body may not move along
  bool freezePositionY = false;
  bool freezePositionZ = false;
  bool freezeRotationX = false;  // world axes the body may not turn about
  bool freezeRotationY = false;
  bool freezeRotationZ = false;
  bool continuousCollision = false;  // sweeps fast motion so a thin wall cannot be skipped
  bool interpolate = false;          // frame ticks and drawing see a pose blended between two steps
  // Starting velocity in the scene file; afterwards the velocity of the last step (state dumps).
  Vec3 velocity{};         // m/s, world axes
  Vec3 angularVelocity{};  // rad/s, about the world axes

  static void Describe(TypeBuilder<RigidBody>& t);

  RigidBody();
  ~RigidBody() override;

  // ---- operations ----
  Vec3 Velocity() const;  // m/s
  void SetVelocity(Vec3 metresPerSecond);
  Vec3 AngularVelocity() const;  // rad/s
  void SetAngularVelocity(Vec3 radiansPerSecond);
  bool IsKinematic() const { return isKinematic; }
  void SetKinematic(bool kinematic);
  // Kinematic move: the body reaches this world position during the next step. On a body that is
  // not kinematic it is placed there at the next step instead.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  // Continuous force in world axes (N), accumulated until the next step, then cleared. Ignored by
  // kinematic bodies. Wakes a sleeping body.
  void AddForce(Vec3 force);
  float Mass() const { return mass; }  // kg
  // The true pose of the last physics step (the transform may show an interpolated one).
  Vec3 Position() const;
  Quat Rotation() const;
  // Whether the body is resting (asleep) and costs nothing per step until something touches it.
  bool IsSleeping() const;
  void WakeUp();

  // ---- hooks ----
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroy() override;

  // For the physics system only.
  physics_detail::BodyState* State() const { return state_; }
  void SetState(physics_detail::BodyState* state) { state_ = state; }
  bool HasPendingForce() const { return hasPendingForce_; }  // AddForce was called since the last clear
  Vec3 PendingForce() const { return pendingForce_; }
  void ClearPendingForce() {
    pendingForce_ = {};
    hasPendingForce_ = false;
  }

 private:
  physics_detail::BodyState* state_ = nullptr;
  Vec3 pendingForce_{};
  bool hasPendingForce_ = false;
};

}  // namespace tb
