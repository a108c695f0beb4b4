// SPDX-License-Identifier: MIT
// Bodies and colliders joining and leaving the world, and building their Bullet objects.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_builder.h"

namespace tb {

using physics_detail::BodyKind;
using physics_detail::BodyState;
using physics_detail::ColliderState;
using physics_detail::FromBt;
using physics_detail::PoseOf;
using physics_detail::ToBt;

namespace {

// The collider's shape pose relative to its own object: the scaled centre offset.
btTransform CentreOffset(const Collider& collider, Vec3 scale) {
  return btTransform(btQuaternion::getIdentity(), ToBt(Scale(collider.center, scale)));
}

CombineRule RuleOf(const Collider& collider, const std::string& text, const char* field) {
  // ParseCombineRule leaves its output alone when it fails, so this starting value is the average
  // that the warning names.
  CombineRule rule = CombineRule::Average;
  if (!ParseCombineRule(text, rule)) {
    log::Warning("collider on \"" + collider.Object().Name() + "\": " + field + " \"" + text +
                 "\" is not average, minimum, maximum or multiply; using average");
  }
  return rule;
}

constexpr int kStaticFlags = btCollisionObject::CF_STATIC_OBJECT;

// Exact comparison suits values copied straight from the components; Rebuild uses it to find
// solids whose material differs from the first one's.
bool SameMaterial(const physics_detail::Material& a, const physics_detail::Material& b) {
  return a.friction == b.friction && a.bounciness == b.bounciness && a.frictionRule == b.frictionRule &&
         a.bounceRule == b.bounceRule;
}

}  // namespace

// ---------------------------------------------------------------- joining and leaving

void PhysicsSystem::Impl::AddBody(RigidBody& component) {
  if (component.State()) return;
  auto state = std::make_unique<BodyState>();
  state->component = &component;
  state->object = &component.Object();
  // The component holds a plain pointer, while `bodies` below owns the state. It sits on the heap,
  // so the pointer stays valid when the vector grows.
  component.SetState(state.get());
  MarkPending(*state);
  bodies.push_back(std::move(state));
  // Colliders below it that were static (or on a body further up) now move with it.
  std::vector<Transform*> stack{&component.GetTransform()};
  while (!stack.empty()) {
    Transform* transform = stack.back();
    stack.pop_back();
    for (Collider* collider : transform->Object().GetComponents<Collider>()) {
      // A collider that has not joined yet has no state; AddCollider queues it when it does.
      if (collider->State()) MarkPending(*collider->State());
    }
    for (Transform* child : transform->Children()) stack.push_back(child);
  }
}

// The state outlives its component: it is only marked removed here, so a queue entry still
// pointing at it is skipped, and Flush frees it later.
void PhysicsSystem::Impl::RemoveBody(RigidBody& component) {
  BodyState* state = component.State();
  if (!state) return;
  component.SetState(nullptr);
  state->removed = true;
  state->component = nullptr;
  if (state->inWorld) world.RemoveBody(*state->body);
  state->inWorld = false;
  // Its colliders stay in their contacts: if they remain enabled they join the world again as
  // statics (or with a body further up) before the next step; if they are going too, their own
  // removal ends their contacts.
  auto release = [&](ColliderState* collider) {
    if (collider->own && collider->body) world.RemoveObject(*collider->own);
    collider->body = nullptr;
    collider->childIndex = -1;
    MarkPending(*collider);
  };
  for (ColliderState* collider : state->solids) release(collider);
  for (ColliderState* collider : state->riders) release(collider);
  state->solids.clear();
  state->riders.clear();
  state->childColliders = false;
  garbage = true;
}

void PhysicsSystem::Impl::AddCollider(Collider& component) {
  if (component.State()) return;
  auto state = std::make_unique<ColliderState>();
  state->component = &component;
  state->object = &component.Object();
  state->serial = nextSerial++;
  component.SetState(state.get());
  MarkPending(*state);
  colliders.push_back(std::move(state));
}

void PhysicsSystem::Impl::RemoveCollider(Collider& component) {
  ColliderState* state = component.State();
  if (!state) return;
  component.SetState(nullptr);
  Detach(*state);
  state->removed = true;
  garbage = true;
  // The state stays in `colliders` until a later Flush, so the tracker's touches can still point
  // at it. During a delivery ProcessRemovals returns at once, and the end reports follow when that
  // delivery finishes.
  removals.push_back(state);
  ProcessRemovals();
}

void PhysicsSystem::Impl::MarkPending(BodyState& body) {
  // The flag allows one queue entry per state however many changes come in, and a removed state is
  // not queued at all.
  if (body.pending || body.removed) return;
  body.pending = true;
  pendingBodies.push_back(&body);
}

void PhysicsSystem::Impl::MarkPending(ColliderState& collider) {
  if (collider.pending || collider.removed) return;
  collider.pending = true;
  pendingColliders.push_back(&collider);
}

// ---------------------------------------------------------------- building

void PhysicsSystem::Impl::Flush() {
  // Attaching may make bodies pending; rebuilding never makes colliders pending.
  for (size_t i = 0; i < pendingColliders.size(); ++i) {
    ColliderState* collider = pendingColliders[i];
    collider->pending = false;
    if (!collider->removed) Attach(*collider);
  }
  pendingColliders.clear();
  // The waiting colliders are in their bodies' lists by now, so a body that gained three of them
  // is built once, not three times.
  for (BodyState* body : pendingBodies) {
    body->pending = false;
    if (!body->removed) Rebuild(*body);
  }
  pendingBodies.clear();
  if (garbage) {
    garbage = false;
    // Both queues hold plain pointers to these states, so freeing waits until the queues are
    // empty. The statics list holds such pointers too and must be built anew.
    std::erase_if(bodies, [](const std::unique_ptr<BodyState>& b) { return b->removed; });
    std::erase_if(colliders, [](const std::unique_ptr<ColliderState>& c) { return c->removed; });
    staticsDirty = true;
  }
  if (staticsDirty) {
    staticsDirty = false;
    statics.clear();
    for (const auto& collider : colliders) {
      // A broadphase handle means the object is in Bullet's world. A collider whose shape could
      // not be built has none and is not watched.
      if (!collider->removed && !collider->body && collider->own && collider->own->getBroadphaseHandle()) {
        statics.push_back({collider.get(), &collider->object->GetTransform()});
        collider->object->GetTransform().WatchChanges();
      }
    }
    // A piece may have moved between joining and being watched: look at every one once.
    staticsUnseen = true;
  }
}

void PhysicsSystem::Impl::Detach(ColliderState& collider) {
  // A collider on a body leaves the body's lists and makes the body pending; a static one just
  // leaves the world. One that was never attached matches neither case, so calling this again does
  // nothing.
  if (BodyState* body = collider.body) {
    if (collider.own) world.RemoveObject(*collider.own);
    std::erase(body->solids, &collider);
    std::erase(body->riders, &collider);
    physics_detail::NoteChildColliders(*body);
    // The body's compound may still point at the shape until the body is rebuilt.
    if (collider.shape) body->retired.push_back(std::move(collider.shape));
    collider.body = nullptr;
    collider.childIndex = -1;
    MarkPending(*body);
  } else if (collider.own && collider.own->getBroadphaseHandle()) {
    world.RemoveObject(*collider.own);
    staticsDirty = true;
  }
}

void PhysicsSystem::Impl::Attach(ColliderState& collider) {
  // Makes this usable for a first joining and for a change of scale or place alike: without it a
  // collider could stand twice in its body's lists.
  Detach(collider);
  Collider& component = *collider.component;
  Transform& transform = collider.object->GetTransform();
  RigidBody* owner = component.AttachedRigidBody();
  // A body component that has not joined yet has no state. The collider then stands as a static
  // until AddBody queues it again.
  BodyState* body = owner ? owner->State() : nullptr;

  collider.trigger = component.isTrigger;
  collider.material.friction = component.friction;
  collider.material.bounciness = component.bounciness;
  collider.material.frictionRule = RuleOf(component, component.frictionCombine, "frictionCombine");
  collider.material.bounceRule = RuleOf(component, component.bounceCombine, "bounceCombine");

  const Vec3 scale = transform.LossyScale();
  // Decides whether a mesh must become convex. Rebuild keeps the shapes it finds, so a change of
  // isKinematic needs the colliders attached again, not just the body rebuilt.
  const bool moving = body && !owner->isKinematic && !collider.trigger;
  if (moving && component.Shape() == ColliderShape::Mesh && !static_cast<MeshCollider&>(component).convex) {
    log::Warning("MeshCollider on \"" + collider.object->Name() +
                 "\" moves with a free rigid body, which needs a convex shape; using its convex hull");
  }
  std::string error;
  collider.shape = physics_detail::BuildShape(component, scale, moving, error);
  // SyncIn compares against these two: a new change count makes it look at the transform, and a
  // different scale sends the collider back here for a new shape.
  collider.builtScale = scale;
  collider.seenChange = transform.ChangeCount();
  if (!collider.shape) {
    log::Warning("collider on \"" + collider.object->Name() + "\": " + error + "; it takes no part in physics");
    return;
  }
  const btTransform centre = CentreOffset(component, scale);

  if (body) {
    collider.body = body;
    // The shape's pose in the body's frame. Without rotation, a body at x = 2, a collider object
    // at x = 5 with scale 2 and a centre of x = 1 give 5 + 2 - 2 = 5.
    collider.offset = PoseOf(body->object->GetTransform()).inverseTimes(PoseOf(transform) * centre);
    (collider.trigger ? body->riders : body->solids).push_back(&collider);
    physics_detail::NoteChildColliders(*body);
    MarkPending(*body);
    // A solid needs no collision object of its own, because the body carries its shape. A trigger
    // does, so that it can overlap without pushing.
    if (!collider.trigger) return;
  }
  if (!collider.own) collider.own = std::make_unique<btCollisionObject>();
  btCollisionObject& own = *collider.own;
  own.setCollisionShape(collider.shape->shape.get());
  own.setCollisionFlags(kStaticFlags | (collider.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  physics_detail::SetMaterial(own, collider.material, false);
  own.setUserPointer(&collider);
  // The index tells readers such as SideOf which type the user pointer has, ColliderState here and
  // BodyState on a body. The two must be set together.
  own.setUserIndex(physics_detail::kUserCollider);
  if (body) return;  // a trigger riding a body joins the world when the body is rebuilt
  // For a static the offset is relative to its own object, and SyncIn multiplies the object's new
  // pose by it after a move.
  collider.offset = centre;
  own.setWorldTransform(PoseOf(transform) * centre);
  // Statics never wake by themselves; Bullet then skips their bounds each step.
  own.forceActivationState(ISLAND_SLEEPING);
  world.AddObject(own, BodyKind::Static, collider.trigger);
  staticsDirty = true;
}

void PhysicsSystem::Impl::Rebuild(BodyState& state) {
  RigidBody& component = *state.component;
  if (state.inWorld) world.RemoveBody(*state.body);
  state.inWorld = false;
  // Riders leave along with the body because they join again below under its kind, which may have
  // changed.
  for (ColliderState* rider : state.riders) {
    if (rider->own) world.RemoveObject(*rider->own);
  }
  const btTransform pose = state.firstBuild ? PoseOf(state.object->GetTransform()) : state.body->getWorldTransform();

  // The shape: a collider's own when it is the only one and sits on the body's origin, else a
  // compound of all of them.
  btCollisionShape* shape = nullptr;
  // Bullet takes the shape's origin as the centre of mass, so even a lone collider with a centre
  // of (0, 1, 0) needs a compound to hold that offset.
  const bool single = state.solids.size() == 1 && state.solids[0]->object == state.object &&
                      state.solids[0]->offset.getOrigin().fuzzyZero() &&
                      state.solids[0]->offset.getRotation().getAngle() < 1e-6f;
  if (state.solids.empty()) {
    state.compound = std::make_unique<btEmptyShape>();
    shape = state.compound.get();
  } else if (single) {
    // Must be empty here: SideOf takes a body with solids and a compound for one whose contact
    // points name children.
    state.compound.reset();
    state.solids[0]->childIndex = -1;
    shape = state.solids[0]->shape->shape.get();
  } else {
    auto compound = std::make_unique<btCompoundShape>();
    for (size_t i = 0; i < state.solids.size(); ++i) {
      // Children are added in the order of `solids`, so child i is solids[i], and childIndex
      // records that place.
      compound->addChildShape(state.solids[i]->offset, state.solids[i]->shape->shape.get());
      state.solids[i]->childIndex = static_cast<int>(i);
    }
    state.compound = std::move(compound);
    shape = state.compound.get();
  }
  // The body's old shapes can go once nothing refers to them (the body is out of the world).
  if (state.body) state.body->setCollisionShape(shape);
  state.retired.clear();

  const bool kinematic = component.isKinematic;
  float mass = component.mass;
  // Written as a negation so that NaN is caught along with zero and negative masses. The component
  // keeps its own number.
  if (!kinematic && !(mass > 0.0f)) {
    log::Warning("RigidBody on \"" + state.object->Name() + "\": mass must be above 0 kg (is " + std::to_string(mass) +
                 "); using 1 kg");
    mass = 1.0f;
  }
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (state.solids.empty())
      inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a body with no shape
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  const float bodyMass = kinematic ? 0.0f : mass;
  if (!state.body) {
    btRigidBody::btRigidBodyConstructionInfo info(bodyMass, nullptr, shape, inertia);
    state.body = std::make_unique<btRigidBody>(info);
  } else {
    state.body->setMassProps(bodyMass, inertia);
    // setMassProps changes only the inertia in the body's own axes; this works out the world-axes
    // one from it.
    state.body->updateInertiaTensor();
  }
  btRigidBody& body = *state.body;
  body.setUserPointer(&state);
  body.setUserIndex(physics_detail::kUserBody);
  // Kept aside because firstBuild is cleared before the velocities can be set, which need the
  // freeze factors below.
  const bool startVelocity = state.firstBuild;
  // Later builds leave Bullet's pose alone, since the transform may show an interpolated one
  // written by Blend.
  if (state.firstBuild) {
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    state.previousPose = state.currentPose = pose;
    state.seenChange = state.object->GetTransform().ChangeCount();
  }
  state.firstBuild = false;

  // Static as well: see BodyOrderWorld.
  body.setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT : 0);
  if (!state.solids.empty()) {
    const physics_detail::Material& first = state.solids[0]->material;
    // Frictions of 0.5, 0.5 and 0.9 count as mixed, as the first solid's material then does not
    // speak for all of them.
    const bool mixed = std::any_of(state.solids.begin(), state.solids.end(),
                                   [&](const ColliderState* c) { return !SameMaterial(c->material, first); });
    physics_detail::SetMaterial(body, first, mixed);
  }
  if (kinematic) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Forced, because setActivationState would not lift the DISABLE_DEACTIVATION left from a time
    // as a kinematic body. Waking also lets a sleeping body react to its new shape or mass.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    body.setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
  }
  auto unit = [&](float value, const char* field) {
    if (value >= 0.0f && value <= 1.0f) return value;
    log::Warning("RigidBody on \"" + state.object->Name() + "\": " + field + " must lie in 0..1 (is " +
                 std::to_string(value) + "); clamped");
    return std::clamp(value, 0.0f, 1.0f);
  };
  body.setDamping(unit(component.linearDamping, "linearDamping"), unit(component.angularDamping, "angularDamping"));
  body.setLinearFactor(btVector3(component.freezePositionX ? 0.0f : 1.0f, component.freezePositionY ? 0.0f : 1.0f,
                                 component.freezePositionZ ? 0.0f : 1.0f));
  body.setAngularFactor(btVector3(component.freezeRotationX ? 0.0f : 1.0f, component.freezeRotationY ? 0.0f : 1.0f,
                                  component.freezeRotationZ ? 0.0f : 1.0f));
  if (component.continuousCollision && !state.solids.empty()) {
    // Bullet sweeps a sphere once a step's motion exceeds the threshold. An inner radius of 0.4
    // gives a threshold of 0.2 and a sphere of 0.36; a threshold of 0 turns the sweep off.
    const float inner = physics_detail::InnerRadius(*shape);
    body.setCcdMotionThreshold(0.5f * inner);
    body.setCcdSweptSphereRadius(0.9f * inner);
  } else {
    body.setCcdMotionThreshold(0.0f);
  }
  if (startVelocity) {
    // The factors hold back forces and impulses, not a velocity already set, so frozen axes are
    // cleared here: (3, 4, 0) with Y frozen starts as (3, 0, 0).
    body.setLinearVelocity(ToBt(component.velocity) * body.getLinearFactor());
    body.setAngularVelocity(ToBt(component.angularVelocity) * body.getAngularFactor());
  }
  state.kind = kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  const bool pinned = component.freezePositionX && component.freezePositionY && component.freezePositionZ;
  world.AddBody(body, state.kind, !kinematic && pinned);
  // The broadphase handle exists only while the body is in the world, so this has to follow
  // AddBody and be repeated on each rebuild.
  if (state.solids.empty()) {
    // Nothing to touch: keep it out of every pair.
    body.getBroadphaseHandle()->m_collisionFilterGroup = 0;
    body.getBroadphaseHandle()->m_collisionFilterMask = 0;
  }
  // Has to come after joining, where Bullet gives a body the world's gravity unless its flag
  // forbids it, and after the mass and kind are set.
  ApplyGravity(state);
  state.inWorld = true;
  for (ColliderState* rider : state.riders) {
    world.AddObject(*rider->own, state.kind, true);
    // Riders move every step; Bullet refreshes their bounds only while they are awake.
    rider->own->forceActivationState(DISABLE_DEACTIVATION);
  }
  PlaceRiders(state);
}

void PhysicsSystem::Impl::PlaceRiders(BodyState& state) {
  // Uses Bullet's pose, not the transform's. A body at (10, 0, 0) turned 90 degrees about Y puts a
  // rider with offset (4, 0, 0) at (10, 0, -4).
  const btTransform& pose = state.body->getWorldTransform();
  for (ColliderState* rider : state.riders) rider->own->setWorldTransform(pose * rider->offset);
}

void PhysicsSystem::Impl::ApplyGravity(BodyState& state) {
  btRigidBody& body = *state.body;
  const bool on = state.component && state.component->useGravity && state.kind == BodyKind::Dynamic;
  // The flag keeps Bullet from putting the world's gravity on a body that should have none.
  body.setFlags(on ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Takes an acceleration, which Bullet multiplies by the mass: (0, -10, 0) on 2 kg pulls with 20
  // N.
  body.setGravity(on ? ToBt(settings.gravity) : btVector3(0, 0, 0));
}

}  // namespace tb
