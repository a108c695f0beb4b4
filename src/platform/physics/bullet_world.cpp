// SPDX-License-Identifier: MIT
#include "platform/physics/bullet_world.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

namespace tb::physics_detail {
namespace {

constexpr int Bits(Group g) { return static_cast<int>(g); }

// The second user index of our objects holds the two combine rules and a mark that tells them
// from objects of another world (Bullet starts every object's at -1).
constexpr int kMaterialMark = 0x100;
constexpr int kRuleBits = 0xff;
bool OwnMaterials(int a, int b) { return (((a ^ kMaterialMark) | (b ^ kMaterialMark)) & ~kRuleBits) == 0; }
CombineRule FrictionRule(int index2) { return static_cast<CombineRule>(index2 & 0xf); }
CombineRule BounceRule(int index2) { return static_cast<CombineRule>((index2 >> 4) & 0xf); }

// Called by Bullet for every contact point; objects of another world keep Bullet's own product.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  const int ia = a->getUserIndex2();
  const int ib = b->getUserIndex2();
  if (ia == kMaterialMark && ib == kMaterialMark) return 0.5f * (a->getFriction() + b->getFriction());  // both average
  if (!OwnMaterials(ia, ib)) return btManifoldResult::calculateCombinedFriction(a, b);
  return CombineMaterial(a->getFriction(), FrictionRule(ia), b->getFriction(), FrictionRule(ib));
}
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  const int ia = a->getUserIndex2();
  const int ib = b->getUserIndex2();
  if (ia == kMaterialMark && ib == kMaterialMark) return 0.5f * (a->getRestitution() + b->getRestitution());
  if (!OwnMaterials(ia, ib)) return btManifoldResult::calculateCombinedRestitution(a, b);
  return CombineMaterial(a->getRestitution(), BounceRule(ia), b->getRestitution(), BounceRule(ib));
}

// A compound body's contact point, from the two touched colliders' own materials.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                      const btCollisionObjectWrapper* wrap1, int, int index1) {
  const ColliderState* a = ColliderOf(*wrap0->getCollisionObject(), index0);
  const ColliderState* b = ColliderOf(*wrap1->getCollisionObject(), index1);
  if (!a || !b) return false;
  point.m_combinedFriction =
      CombineMaterial(a->material.friction, a->material.frictionRule, b->material.friction, b->material.frictionRule);
  point.m_combinedRestitution =
      CombineMaterial(a->material.bounciness, a->material.bounceRule, b->material.bounciness, b->material.bounceRule);
  return false;
}

constexpr int kTriggerGroups = Bits(Group::StaticTrigger) | Bits(Group::KinematicTrigger) | Bits(Group::DynamicTrigger);

bool ObjectHears(const GameObject* object) { return object && object->HearsTriggers(); }

// Whether a report about this collision object would reach a component that hears triggers.
bool Hears(const btBroadphaseProxy& proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
  if (!object || !object->getUserPointer()) return true;
  if (object->getUserIndex() == kUserCollider) {
    const auto* collider = static_cast<const ColliderState*>(object->getUserPointer());
    return ObjectHears(collider->object) || (collider->body && ObjectHears(collider->body->object));
  }
  if (object->getUserIndex() != kUserBody) return true;
  const auto* body = static_cast<const BodyState*>(object->getUserPointer());
  if (ObjectHears(body->object)) return true;
  return std::any_of(body->solids.begin(), body->solids.end(),
                     [](const ColliderState* solid) { return ObjectHears(solid->object); });
}

}  // namespace

bool TriggerHearingFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const bool groups = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                      (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
  if (!groups) return false;
  const bool trigger = ((proxy0->m_collisionFilterGroup | proxy1->m_collisionFilterGroup) & kTriggerGroups) != 0;
  return !trigger || Hears(*proxy0) || Hears(*proxy1);
}

Filter FilterFor(BodyKind kind, bool trigger, bool pinned) {
  constexpr int dynamic = Bits(Group::Dynamic);
  switch (kind) {
    case BodyKind::Dynamic:
      if (trigger) return {Bits(Group::DynamicTrigger), dynamic | Bits(Group::Static) | Bits(Group::Kinematic)};
      if (pinned) return {dynamic, ~(Bits(Group::Static) | Bits(Group::Kinematic))};
      return {dynamic, -1};
    case BodyKind::Kinematic:
      if (trigger) return {Bits(Group::KinematicTrigger), dynamic};
      return {Bits(Group::Kinematic), dynamic | Bits(Group::StaticTrigger) | Bits(Group::DynamicTrigger)};
    case BodyKind::Static:
      if (trigger) return {Bits(Group::StaticTrigger), dynamic | Bits(Group::Kinematic)};
      return {Bits(Group::Static), dynamic | Bits(Group::DynamicTrigger)};
  }
  return {dynamic, -1};
}

void BodyOrderWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  Note(body);
}

void BodyOrderWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  Note(body);
}

void BodyOrderWorld::removeRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::removeRigidBody(body);
  moving_.remove(body);  // as Bullet removes from its own list: the last one takes the place
  Refill();
}

void BodyOrderWorld::Note(btRigidBody* body) {
  if (!body->getCollisionShape() || (body->isStaticObject() && !body->isKinematicObject())) return;
  moving_.push_back(body);
  Refill();
}

void BodyOrderWorld::Refill() {
  m_nonStaticRigidBodies.resize(0);  // keeps its room
  for (int i = 0; i < moving_.size(); ++i) {
    if (!moving_[i]->isStaticObject()) m_nonStaticRigidBodies.push_back(moving_[i]);
  }
}

btDefaultCollisionConstructionInfo BulletWorld::PoolSizes() {
  // Bullet reserves room for 4096 contact manifolds and pair algorithms up front (4 MB, touched
  // page by page at start). A stage keeps a few hundred pairs at most; past the pools Bullet
  // allocates as it goes.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

BulletWorld::BulletWorld() {
  // One process runs one world of ours at a time; the callbacks only read the two objects.
  gContactAddedCallback = CombineMaterials;
  gCalculateCombinedFrictionCallback = CombinedFriction;
  gCalculateCombinedRestitutionCallback = CombinedRestitution;
  world_.getPairCache()->setOverlapFilterCallback(&triggerFilter_);
}

void SetMaterial(btCollisionObject& object, const Material& material, bool perChild) {
  object.setFriction(material.friction);
  object.setRestitution(material.bounciness);
  object.setUserIndex2(static_cast<int>(material.frictionRule) | (static_cast<int>(material.bounceRule) << 4) |
                       kMaterialMark);
  const int flags = object.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  object.setCollisionFlags(perChild ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : flags);
}

BulletWorld::~BulletWorld() {
  // Whatever is still in the world belongs to states that are being freed with us.
  for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
    world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
  }
}

void BulletWorld::ResetIfEmpty() {
  if (world_.getNumCollisionObjects() != 0) return;
  // The broadphase keeps counters and tree bookkeeping across its proxies' lives, and the order
  // in which it finds pairs follows them; resetPool starts it afresh when it holds nothing.
  broadphase_.resetPool(&dispatcher_);
  solver_.reset();
}

void BulletWorld::AddBody(btRigidBody& body, BodyKind kind, bool pinned) {
  const Filter filter = FilterFor(kind, false, pinned);
  world_.addRigidBody(&body, filter.group, filter.mask);
}

void BulletWorld::Refilter(btCollisionObject& object) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  const int group = proxy->m_collisionFilterGroup;
  const int mask = proxy->m_collisionFilterMask;
  // Out and in again: the broadphase drops the object's pairs and finds them anew, through the
  // filter. Contacts stay reported as they were; the next step computes the new pairs' points.
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    world_.removeRigidBody(body);
    world_.addRigidBody(body, group, mask);
  } else {
    world_.removeCollisionObject(&object);
    world_.addCollisionObject(&object, group, mask);
  }
}

void BulletWorld::AddObject(btCollisionObject& object, BodyKind kind, bool trigger) {
  const Filter filter = FilterFor(kind, trigger);
  world_.addCollisionObject(&object, filter.group, filter.mask);
}

ColliderState* ColliderOf(const btCollisionObject& object, int childIndex) {
  void* user = object.getUserPointer();
  if (!user) return nullptr;
  if (object.getUserIndex() == kUserCollider) return static_cast<ColliderState*>(user);
  auto* body = static_cast<BodyState*>(user);
  if (body->solids.empty()) return nullptr;
  if (!body->compound || childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) {
    return body->solids.front();
  }
  return body->solids[static_cast<size_t>(childIndex)];
}

}  // namespace tb::physics_detail
