// SPDX-License-Identifier: MIT
// Private: the Bullet world and the rules of who may touch whom.
//
// Collision groups: statics never meet statics, kinematic bodies meet free bodies and static
// trigger volumes but not static floors, and trigger volumes never meet each other. A free body
// held in place along every axis (a turntable, a pinned plank) meets neither static colliders nor
// kinematic bodies: Bullet gives a contact between two bodies that cannot be pushed along any axis
// no impulse at all, so the floor such a body is set into would only cost the narrow phase every
// step. Trigger volumes still find it.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_types.h"

namespace tb::physics_detail {

enum class Group : int {
  Dynamic = 1,
  Static = 2,
  Kinematic = 4,
  StaticTrigger = 16,
  KinematicTrigger = 32,
  DynamicTrigger = 64,
};

struct Filter {
  int group = 0;
  int mask = 0;
};

// Friction and bounciness travel on each collision object: its friction and restitution, and the
// two combine rules in its second user index. Bullet combines them through SetMaterial's values
// for every contact point; only a body whose colliders differ in material (a compound) also asks
// for the per-point callback, which reads the touched child's own collider.
void SetMaterial(btCollisionObject& object, const Material& material, bool perChild);

// A pair with a trigger volume in it is only kept while one of its sides can hear it: a
// component overriding a trigger hook on the collider's object or on its body's object (a trigger
// pushes nothing, so a pair that nobody hears is work for no one, like a volume riding a plank
// over the floors it spans). When an object starts hearing, the physics system puts its colliders
// back into the world so that their pairs are looked at again.
struct TriggerHearingFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// The group and mask of a collision object of this kind; `pinned` as above.
Filter FilterFor(BodyKind kind, bool trigger, bool pinned = false);

// Kinematic bodies carry Bullet's static flag besides the kinematic one (as Bullet gives any body
// without mass), so that the per-body loops of a step (forces, gravity, integration, sleep)
// pass them by: they did nothing for them. Bullet takes a body out of that list by moving the
// last one into its place, so the order of the free bodies would then depend on where kinematic
// ones had been; the list is filled again from one that keeps every body as if kinematic ones
// were on it, so free bodies are stepped in the order they always were.
class BodyOrderWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

 private:
  void Note(btRigidBody* body);
  void Refill();
  btAlignedObjectArray<btRigidBody*> moving_;  // free and kinematic bodies, in Bullet's order for them
};

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& World() { return world_; }
  btCollisionDispatcher& Dispatcher() { return dispatcher_; }

  void AddBody(btRigidBody& body, BodyKind kind, bool pinned = false);
  void AddObject(btCollisionObject& object, BodyKind kind, bool trigger);
  // Asks the trigger filter again about every pair of an object in the world.
  void Refilter(btCollisionObject& object);
  // Both do nothing for an object that is not in the world.
  void RemoveBody(btRigidBody& body) {
    if (body.getBroadphaseHandle()) world_.removeRigidBody(&body);
  }
  void RemoveObject(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world_.removeCollisionObject(&object);
  }
  // With nothing left in the world (a scene has gone), puts the broadphase and the solver back as
  // they started, so that the next scene steps exactly as it would in a fresh program whatever
  // ran before (a replay played after other stages comes out the same).
  void ResetIfEmpty();

 private:
  static btDefaultCollisionConstructionInfo PoolSizes();

  btDefaultCollisionConfiguration configuration_{PoolSizes()};
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  TriggerHearingFilter triggerFilter_;
  btSequentialImpulseConstraintSolver solver_;
  BodyOrderWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

// The collider a contact point belongs to on one side of a manifold: the object's own collider,
// or the compound child `childIndex` of a body.
ColliderState* ColliderOf(const btCollisionObject& object, int childIndex);

}  // namespace tb::physics_detail
