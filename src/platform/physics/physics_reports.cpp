// SPDX-License-Identifier: MIT
// Contact and trigger reports: which pairs touch after a step, and handing the changes to the
// components of both sides. Game code runs inside the reports and may hide or destroy objects; a
// collider removed meanwhile gets no more reports itself, and the end reports of its contacts
// go out once the running delivery is over.
#include "platform/core/object.h"
#include "platform/physics/physics_impl.h"

namespace tb {

using physics_detail::BodyKind;
using physics_detail::BodyState;
using physics_detail::ColliderOf;
using physics_detail::ColliderState;
using physics_detail::FromBt;
using physics_detail::Touch;

namespace {

Vec3 VelocityOf(const ColliderState& collider) {
  const BodyState* body = collider.body;
  if (!body || !body->inWorld) return {};
  return body->kind == BodyKind::Dynamic ? body->velocityBeforeStep : FromBt(body->body->getLinearVelocity());
}

// One side of a manifold: its collider, unless it is a body of several shapes, whose points each
// name the child they touch (ColliderOf with no child).
struct Side {
  ColliderState* collider = nullptr;
  bool compound = false;
};
[[gnu::always_inline]] inline Side SideOf(const btCollisionObject& object) {
  void* user = object.getUserPointer();
  if (object.getUserIndex() == physics_detail::kUserCollider) return {static_cast<ColliderState*>(user), false};
  const auto* body = static_cast<const BodyState*>(user);
  if (!body || body->solids.empty()) return {};
  if (body->compound && object.getUserIndex() == physics_detail::kUserBody) return {nullptr, true};
  return {body->solids.front(), false};
}

bool Hears(const GameObject& object, bool trigger) { return trigger ? object.HearsTriggers() : object.HearsContacts(); }

}  // namespace

void PhysicsSystem::Impl::ScanTouches() {
  tracker.BeginStep();
  btCollisionDispatcher& dispatcher = world.Dispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject& object0 = *manifold->getBody0();
    const btCollisionObject& object1 = *manifold->getBody1();
    const Side side0 = SideOf(object0);
    const Side side1 = SideOf(object1);
    if (!side0.compound && !side1.compound) {
      if (!side0.collider || !side1.collider) continue;
      int deepest = 0;
      float depth = manifold->getContactPoint(0).getDistance();
      for (int p = 1; p < points; ++p) {
        const float distance = manifold->getContactPoint(p).getDistance();
        if (distance < depth) {
          deepest = p;
          depth = distance;
        }
      }
      const btManifoldPoint& point = manifold->getContactPoint(deepest);
      tracker.Add(side0.collider, side1.collider, FromBt(point.getPositionWorldOnB()), FromBt(point.m_normalWorldOnB));
      continue;
    }
    // A body of several shapes: each point names the child it touches.
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      ColliderState* a = ColliderOf(object0, point.m_index0);
      ColliderState* b = ColliderOf(object1, point.m_index1);
      if (a && b) tracker.Add(a, b, FromBt(point.getPositionWorldOnB()), FromBt(point.m_normalWorldOnB));
    }
  }
  tracker.FinishStep();
}

void PhysicsSystem::Impl::DeliverStepReports() {
  using Event = Engine::ContactEvent;
  delivering = true;
  for (const Touch& touch : tracker.Touching()) {
    if (!touch.began) continue;
    const float speed = (VelocityOf(*touch.a) - VelocityOf(*touch.b)).Length();
    const Event event = touch.trigger ? Event::TriggerEnter : Event::Begin;
    Deliver(touch, true, event, speed);
    Deliver(touch, false, event, speed);
  }
  for (const Touch& touch : tracker.Touching()) {
    if (touch.began) continue;
    const Event event = touch.trigger ? Event::TriggerStay : Event::Continue;
    // Most pairs are a ball on a floor tile that nobody listens on: no call for that side.
    if (Heard(*touch.a, touch.trigger)) Send(touch, true, event, 0.0f);
    if (Heard(*touch.b, touch.trigger)) Send(touch, false, event, 0.0f);
  }
  for (const Touch& touch : tracker.Ended()) {
    const Event event = touch.trigger ? Event::TriggerExit : Event::End;
    Deliver(touch, true, event, 0.0f);
    Deliver(touch, false, event, 0.0f);
  }
  delivering = false;
  ProcessRemovals();
}

void PhysicsSystem::Impl::ProcessRemovals() {
  if (delivering) return;
  delivering = true;
  while (!removals.empty()) {
    ColliderState* removed = removals.back();
    removals.pop_back();
    ending.clear();
    tracker.Forget(removed, ending);
    for (const Touch& touch : ending) {
      // Objects going away in the same destruction need not hear about each other.
      const ColliderState& survivor = touch.a == removed ? *touch.b : *touch.a;
      if (survivor.object->IsDestroyPending()) continue;
      const auto event = touch.trigger ? Engine::ContactEvent::TriggerExit : Engine::ContactEvent::End;
      Deliver(touch, touch.a != removed, event, 0.0f);
    }
  }
  ending.clear();
  delivering = false;
}

bool PhysicsSystem::Impl::Heard(const ColliderState& own, bool trigger) const {
  if (own.removed) return false;
  const GameObject& receiver = *own.object;
  // While a scene is torn down only objects that survive it hear about the others going.
  if (unloading && !receiver.IsPersistent()) return false;
  const BodyState* body = own.body;
  if (body && !body->removed && body->object != &receiver && Hears(*body->object, trigger)) return true;
  return Hears(receiver, trigger);
}

void PhysicsSystem::Impl::Deliver(const Touch& touch, bool toA, Engine::ContactEvent event, float relativeSpeed) {
  if (Heard(toA ? *touch.a : *touch.b, Engine::IsTriggerEvent(event))) Send(touch, toA, event, relativeSpeed);
}

void PhysicsSystem::Impl::Send(const Touch& touch, bool toA, Engine::ContactEvent event, float relativeSpeed) {
  const ColliderState& own = toA ? *touch.a : *touch.b;
  const ColliderState& other = toA ? *touch.b : *touch.a;
  GameObject& receiver = *own.object;
  const BodyState* body = own.body;
  Contact contact;
  contact.other = other.object;
  contact.otherCollider = other.component;
  contact.ownCollider = own.component;
  contact.point = touch.point;
  contact.normal = toA ? touch.normal : -touch.normal;
  contact.relativeSpeed = relativeSpeed;
  Engine& engine = receiver.GetEngine();
  engine.SendContact(receiver, event, contact);
  // The hook may have hidden the receiver or its body.
  if (body && !own.removed && !body->removed && body->object != &receiver) {
    engine.SendContact(*body->object, event, contact);
  }
}

}  // namespace tb
