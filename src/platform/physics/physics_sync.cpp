// SPDX-License-Identifier: MIT
// Poses between the transforms and Bullet: game code's writes, kinematic moves, added forces, the
// poses written back after a step, and the interpolated poses of frames between steps.
#include <span>

#include "platform/core/object.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/rigid_body.h"

namespace tb {

using physics_detail::BodyKind;
using physics_detail::BodyState;
using physics_detail::ColliderState;
using physics_detail::FromBt;
using physics_detail::PoseOf;
using physics_detail::ToBt;

namespace {

void Teleport(btRigidBody& body, const btTransform& pose) {
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.activate(true);
}

// After a write that changed the body's transform: the change counts it produced, so that only
// game code's own writes count as moves (also of the colliders on its children, which moved with it).
void NoteWrite(BodyState& state, const Transform& transform) {
  state.seenChange = state.writtenChange = transform.ChangeCount();
  if (!state.childColliders) return;
  for (ColliderState* collider : state.solids) {
    if (collider->object != state.object) collider->seenChange = collider->object->GetTransform().ChangeCount();
  }
  for (ColliderState* collider : state.riders) {
    if (collider->object != state.object) collider->seenChange = collider->object->GetTransform().ChangeCount();
  }
}

// Writes the pose to the body's transform. What the transform already holds from the last write
// is not written again: a pose that did not change leaves the transform unchanged (asleep,
// resting, or a kinematic body not moved this step), and a basis that did not change keeps the
// rotation worked out of it last time (a body that only slides, a kinematic platform).
void WritePoseSlow(BodyState& state, const btTransform& pose, bool sameBasis) {
  Transform& transform = state.object->GetTransform();
  const Vec3 position = FromBt(pose.getOrigin());
  if (!sameBasis) {
    state.hasWrittenBasis = true;
    state.writtenBasis = pose.getBasis();
    state.writtenRotation = FromBt(pose.getRotation());
  }
  if (!transform.Parent()) {
    transform.SetLocalPose(position, state.writtenRotation);
  } else {
    transform.SetPosition(position);
    transform.SetRotation(state.writtenRotation);
  }
  NoteWrite(state, transform);
}

[[gnu::always_inline]] inline void WritePose(BodyState& state, const btTransform& pose) {
  const bool sameBasis = state.hasWrittenBasis && physics_detail::SameBits(pose.getBasis(), state.writtenBasis);
  Transform& transform = state.object->GetTransform();
  // Untouched since the last write (so without a parent, holding that write's rotation).
  if (sameBasis && transform.ChangeCount() == state.writtenChange && !transform.Parent()) {
    const Vec3 position = FromBt(pose.getOrigin());
    if (physics_detail::SameBits(position, transform.LocalPosition())) return;
    transform.SetLocalPosition(position);
    NoteWrite(state, transform);
    return;
  }
  WritePoseSlow(state, pose, sameBasis);
}

// A collider on a child of the body whose object game code moved relative to the body.
bool ChildMoved(const BodyState& state, const ColliderState& collider) {
  return collider.object != state.object && collider.object->GetTransform().ChangeCount() != collider.seenChange;
}

}  // namespace

void PhysicsSystem::Impl::SyncIn() {
  bool rebuild = false;

  // Static pieces that game code moved (a platform written by position each step).
  movedStatics.clear();
  const bool lookAtStatics = staticsUnseen || staticsSeenChanges != Transform::WatchedChanges();
  staticsUnseen = false;
  staticsSeenChanges = Transform::WatchedChanges();
  for (StaticWatch& watch : lookAtStatics ? std::span<StaticWatch>(statics) : std::span<StaticWatch>()) {
    ColliderState& collider = *watch.collider;
    const uint64_t count = watch.transform->ChangeCount();
    if (count == collider.seenChange) continue;
    collider.seenChange = count;
    if (!(watch.transform->LossyScale() == collider.builtScale)) {
      MarkPending(collider);
      rebuild = true;
      continue;
    }
    const btTransform pose = PoseOf(*watch.transform) * collider.offset;
    if (physics_detail::SamePose(pose, collider.own->getWorldTransform())) continue;
    collider.own->setWorldTransform(pose);
    world.World().updateSingleAabb(collider.own.get());
    collider.moved = true;
    movedStatics.push_back(&collider);
  }
  if (!movedStatics.empty()) {
    // Whatever rests on a moved piece must wake up to notice.
    btCollisionDispatcher& dispatcher = world.Dispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      auto movedSide = [](const btCollisionObject* object) {
        return object->getUserIndex() == physics_detail::kUserCollider &&
               static_cast<const ColliderState*>(object->getUserPointer())->moved;
      };
      if (movedSide(manifold->getBody0())) const_cast<btCollisionObject*>(manifold->getBody1())->activate();
      if (movedSide(manifold->getBody1())) const_cast<btCollisionObject*>(manifold->getBody0())->activate();
    }
    for (ColliderState* collider : movedStatics) collider->moved = false;
  }

  for (const auto& owned : bodies) {
    BodyState& state = *owned;
    if (!state.inWorld) continue;
    btRigidBody& body = *state.body;
    RigidBody& component = *state.component;
    Transform& transform = state.object->GetTransform();

    if (transform.ChangeCount() != state.seenChange) {
      state.seenChange = transform.ChangeCount();
      for (ColliderState* collider : state.solids) {
        if (collider->object == state.object && !(transform.LossyScale() == collider->builtScale)) {
          MarkPending(*collider);
          rebuild = true;
        }
      }
      // Written back unchanged (a limiter that found nothing to limit) is no move.
      const btTransform pose = PoseOf(transform);
      if (!physics_detail::SamePose(pose, body.getWorldTransform())) {
        Teleport(body, pose);
        state.previousPose = state.currentPose = pose;
      }
    }
    if (state.childColliders) {
      for (ColliderState* collider : state.solids) {
        if (ChildMoved(state, *collider)) {
          MarkPending(*collider);
          rebuild = true;
        }
      }
      for (ColliderState* collider : state.riders) {
        if (ChildMoved(state, *collider)) {
          MarkPending(*collider);
          rebuild = true;
        }
      }
    }

    if (state.hasMovePosition || state.hasMoveRotation) {
      btTransform target = body.getWorldTransform();
      if (state.hasMovePosition) target.setOrigin(ToBt(state.movePosition));
      if (state.hasMoveRotation) target.setRotation(ToBt(state.moveRotation));
      state.hasMovePosition = state.hasMoveRotation = false;
      if (state.kind == BodyKind::Kinematic) {
        // Bullet derives the velocity from the last pose to this one and pushes what it meets.
        body.setWorldTransform(target);
        state.movedThisStep = true;
      } else {
        Teleport(body, target);
        state.previousPose = state.currentPose = target;
      }
    }

    if (component.HasPendingForce()) {
      const Vec3 force = component.PendingForce();
      if (!(force == Vec3{}) && state.kind == BodyKind::Dynamic) {
        body.applyCentralForce(ToBt(force));
        body.activate();
      }
      component.ClearPendingForce();  // also a zero force, so the flag does not stay up
    }
    // Only free bodies' are read (the approach speed of a new contact, whether to write back).
    if (state.kind == BodyKind::Dynamic) {
      state.velocityBeforeStep = FromBt(body.getLinearVelocity());
      state.wasActive = body.isActive();
    }
    if (!state.riders.empty()) PlaceRiders(state);
  }
  if (rebuild) Flush();
}

void PhysicsSystem::Impl::SyncOut() {
  for (const auto& owned : bodies) {
    BodyState& state = *owned;
    if (!state.inWorld) continue;
    btRigidBody& body = *state.body;
    const bool moved = state.kind == BodyKind::Dynamic ? (state.wasActive || body.isActive()) : state.movedThisStep;
    state.movedThisStep = false;
    state.previousPose = state.currentPose;
    if (state.kind == BodyKind::Kinematic || moved) {
      state.component->velocity = FromBt(body.getLinearVelocity());
      state.component->angularVelocity = FromBt(body.getAngularVelocity());
    }
    if (!moved) continue;
    state.currentPose = body.getWorldTransform();
    WritePose(state, state.currentPose);
  }
}

void PhysicsSystem::Impl::Blend(float alpha) {
  for (const auto& owned : bodies) {
    BodyState& state = *owned;
    if (!state.inWorld || !state.component->interpolate) continue;
    const btTransform& from = state.previousPose;
    const btTransform& to = state.currentPose;
    if (from.getOrigin() == to.getOrigin() && from.getRotation() == to.getRotation()) continue;
    const btVector3 position = from.getOrigin().lerp(to.getOrigin(), alpha);
    const btQuaternion rotation = from.getRotation().slerp(to.getRotation(), alpha);
    WritePose(state, btTransform(rotation, position));
    state.blended = true;
    anyBlended = true;
  }
}

void PhysicsSystem::Impl::Restore() {
  if (!anyBlended) return;
  anyBlended = false;
  for (const auto& owned : bodies) {
    BodyState& state = *owned;
    if (!state.blended) continue;
    state.blended = false;
    // A transform written by game code since the blend is a teleport; SyncIn takes it.
    if (!state.inWorld || state.object->GetTransform().ChangeCount() != state.seenChange) continue;
    WritePose(state, state.currentPose);
  }
}

}  // namespace tb
