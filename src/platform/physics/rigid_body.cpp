// SPDX-License-Identifier: MIT
#include "platform/physics/rigid_body.h"

#include "platform/physics/physics_impl.h"
#include "platform/physics/physics_system.h"

namespace tb {

using physics_detail::BodyKind;
using physics_detail::FromBt;
using physics_detail::ToBt;

void RigidBody::Describe(TypeBuilder<RigidBody>& t) {
  // Fields are registered as pointers to the members themselves, not through setters such as
  // SetVelocity or SetKinematic.
  t.Field("mass", &RigidBody::mass, "kg, above 0");
  t.Field("linearDamping", &RigidBody::linearDamping, "0..1: fraction of the speed lost per second");
  t.Field("angularDamping", &RigidBody::angularDamping, "0..1: fraction of the spin lost per second");
  t.Field("useGravity", &RigidBody::useGravity, "whether gravity pulls the body");
  t.Field("isKinematic", &RigidBody::isKinematic, "moved only by kinematic moves and transform writes");
  t.Field("freezePositionX", &RigidBody::freezePositionX, "no motion along world X");
  t.Field("freezePositionY", &RigidBody::freezePositionY, "no motion along world Y");
  t.Field("freezePositionZ", &RigidBody::freezePositionZ, "no motion along world Z");
  t.Field("freezeRotationX", &RigidBody::freezeRotationX, "no turning about world X");
  t.Field("freezeRotationY", &RigidBody::freezeRotationY, "no turning about world Y");
  t.Field("freezeRotationZ", &RigidBody::freezeRotationZ, "no turning about world Z");
  t.Field("continuousCollision", &RigidBody::continuousCollision, "sweep fast motion (small fast bodies)");
  t.Field("interpolate", &RigidBody::interpolate, "blend the drawn pose between physics steps");
  t.Field("velocity", &RigidBody::velocity, "m/s: the starting velocity; reads back the current one");
  t.Field("angularVelocity", &RigidBody::angularVelocity, "rad/s: the starting spin; reads back the current one");
  t.Operation("WakeUp", &RigidBody::WakeUp);
}

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  // A null state means there is nothing to take out, for example because the physics system was
  // destroyed first and cleared it.
  if (state_ && PhysicsSystem::Current()) PhysicsSystem::Current()->Internal().RemoveBody(*this);
}

namespace {
// The Bullet body when it is in the world.
btRigidBody* Live(physics_detail::BodyState* state) { return state && state->inWorld ? state->body.get() : nullptr; }
}  // namespace

Vec3 RigidBody::Velocity() const {
  // While the body is in the world Bullet's value is the answer; the field serves only before that
  // and after.
  if (btRigidBody* body = Live(state_)) return FromBt(body->getLinearVelocity());
  return velocity;
}

void RigidBody::SetVelocity(Vec3 metresPerSecond) {
  // The field is stored in every case, so a body that is not in the world yet keeps the request.
  // With X frozen, asking for (3, 2, 0) stores that in the field but gives Bullet (0, 2, 0).
  velocity = metresPerSecond;
  btRigidBody* body = Live(state_);
  if (body && state_->kind == BodyKind::Dynamic) {
    // Frozen axes stay frozen, whatever velocity game code asks for.
    body->setLinearVelocity(ToBt(metresPerSecond) * body->getLinearFactor());
    // A sleeping body is not advanced by Bullet, so without this the new velocity would have no
    // effect until something else woke it.
    body->activate();
  }
}

Vec3 RigidBody::AngularVelocity() const {
  if (btRigidBody* body = Live(state_)) return FromBt(body->getAngularVelocity());
  return angularVelocity;
}

void RigidBody::SetAngularVelocity(Vec3 radiansPerSecond) {
  angularVelocity = radiansPerSecond;
  btRigidBody* body = Live(state_);
  if (body && state_->kind == BodyKind::Dynamic) {
    // The angular factor is 0 on each axis frozen for rotation, which drops that part of the
    // requested spin.
    body->setAngularVelocity(ToBt(radiansPerSecond) * body->getAngularFactor());
    body->activate();
  }
}

void RigidBody::SetKinematic(bool kinematic) {
  // Setting the same value again returns here and so costs no rebuild.
  if (isKinematic == kinematic) return;
  isKinematic = kinematic;
  // The switch is queued, not made at once, because the Bullet body has to be rebuilt for it.
  if (state_ && PhysicsSystem::Current()) PhysicsSystem::Current()->Internal().MarkPending(*state_);
}

void RigidBody::MovePosition(Vec3 position) {
  if (!state_) {
    // With no physics state there is no step to wait for, so the transform moves right away.
    GetTransform().SetPosition(position);
    return;
  }
  // The target waits for the next step and the transform stays as it is until then; a second call
  // before that step replaces the first.
  state_->movePosition = position;
  state_->hasMovePosition = true;
}

void RigidBody::MoveRotation(Quat rotation) {
  if (!state_) {
    GetTransform().SetRotation(rotation);
    return;
  }
  // Normalized because a rotation handed to Bullet must be a unit quaternion.
  state_->moveRotation = rotation.Normalized();
  state_->hasMoveRotation = true;
}

void RigidBody::AddForce(Vec3 force) {
  pendingForce_ += force;
  // The flag is kept apart from the sum because forces can cancel: (5, 0, 0) and (-5, 0, 0) add up
  // to zero, yet AddForce was called.
  hasPendingForce_ = true;
}

Vec3 RigidBody::Position() const {
  btRigidBody* body = Live(state_);
  // Equal counts mean nobody has written the transform since physics last matched it, so Bullet
  // holds the true pose, even if a blended one is on show. After a write by game code the
  // transform is newer and is returned instead.
  if (body && GetTransform().ChangeCount() == state_->seenChange) return FromBt(body->getWorldTransform().getOrigin());
  return GetTransform().Position();
}

Quat RigidBody::Rotation() const {
  btRigidBody* body = Live(state_);
  if (body && GetTransform().ChangeCount() == state_->seenChange)
    return FromBt(body->getWorldTransform().getRotation());
  return GetTransform().Rotation();
}

bool RigidBody::IsSleeping() const {
  btRigidBody* body = Live(state_);
  // A body outside the world counts as not sleeping.
  return body && !body->isActive();
}

void RigidBody::WakeUp() {
  // The true forces the wake-up for kinematic bodies as well, which a plain activate() leaves
  // alone.
  if (btRigidBody* body = Live(state_)) body->activate(true);
}

void RigidBody::OnEnabled() {
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->Internal().AddBody(*this);
}

void RigidBody::OnDisabled() {
  if (state_ && PhysicsSystem::Current()) PhysicsSystem::Current()->Internal().RemoveBody(*this);
}

void RigidBody::OnDestroy() { OnDisabled(); }

TILTBALL_COMPONENT(RigidBody);

}  // namespace tb
