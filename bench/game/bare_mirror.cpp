// SPDX-License-Identifier: MIT
#include "bare_mirror.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>

#include "frame_phases.h"

namespace tb::game_bench {
namespace {

// Keeps a second Bullet world in the engine world's state and times its steps. The engine's
// pre-tick callback reaches Note through this pointer, so one mirror can be active at a time. Note
// pairs each engine object with a Mirror and saves its state there; Step later writes that state
// into the bare world, steps it and lets ScanContacts count contact changes. The counters noted_
// and stepped_ tell Step whether there is anything new. Copies that no longer match a source wait
// in retired_ until Step takes them out of the bare world.
BareMirror* gMirror = nullptr;

// A copy of a shape that stays valid when the engine frees its own. Triangle meshes are shared
// (their data belongs to the mesh library for the whole run).
btCollisionShape* CopyShape(const btCollisionShape& shape, std::vector<std::unique_ptr<btCollisionShape>>& owned) {
  btCollisionShape* copy = nullptr;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      // Bullet reports sizes with the scale applied, and the scale is set again at the end, so it
      // is divided out here. A half extent of 2 at scale 4 becomes 0.5, which the final
      // setLocalScaling turns back into 2.
      copy = new btBoxShape(box.getHalfExtentsWithMargin() / box.getLocalScaling());
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      copy = new btSphereShape(static_cast<const btSphereShape&>(shape).getRadius() / shape.getLocalScaling().x());
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int axis = capsule.getUpAxis();
      const btVector3 scale = shape.getLocalScaling();
      // Bullet takes the radius from the axis two places after the up axis, so its scale must come
      // from there too: for up axis 1 (y) that is (1 + 2) % 3 = 0, the x scale.
      const float radius = capsule.getRadius() / scale[(axis + 2) % 3];
      const float height = 2.0f * capsule.getHalfHeight() / scale[axis];
      copy = axis == 0   ? static_cast<btCollisionShape*>(new btCapsuleShapeX(radius, height))
             : axis == 2 ? static_cast<btCollisionShape*>(new btCapsuleShapeZ(radius, height))
                         : new btCapsuleShape(radius, height);
      break;
    }
    case CYLINDER_SHAPE_PROXYTYPE: {
      const auto& cylinder = static_cast<const btCylinderShape&>(shape);
      const btVector3 half = cylinder.getHalfExtentsWithMargin() / shape.getLocalScaling();
      const int axis = cylinder.getUpAxis();
      copy = axis == 0   ? static_cast<btCollisionShape*>(new btCylinderShapeX(half))
             : axis == 2 ? static_cast<btCollisionShape*>(new btCylinderShapeZ(half))
                         : new btCylinderShape(half);
      break;
    }
    case CONVEX_HULL_SHAPE_PROXYTYPE: {
      const auto& hull = static_cast<const btConvexHullShape&>(shape);
      // These points are unscaled, so nothing is divided out. The stride is a whole btVector3
      // because each point carries a fourth, unused component.
      copy = new btConvexHullShape(reinterpret_cast<const btScalar*>(hull.getUnscaledPoints()), hull.getNumPoints(),
                                   sizeof(btVector3));
      break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      auto* out = new btCompoundShape(true, compound.getNumChildShapes());
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // A compound does not own its children, so the recursive call puts each copied child into
        // owned as well.
        out->addChildShape(compound.getChildTransform(i), CopyShape(*compound.getChildShape(i), owned));
      }
      copy = out;
      break;
    }
    case EMPTY_SHAPE_PROXYTYPE: copy = new btEmptyShape(); break;
    // Returning here skips the scaling, margin and ownership steps, so the engine's shape is
    // neither changed nor freed by the mirror.
    default: return const_cast<btCollisionShape*>(&shape);  // shared
  }
  copy->setLocalScaling(shape.getLocalScaling());
  copy->setMargin(shape.getMargin());
  owned.emplace_back(copy);
  return copy;
}

}  // namespace

// The bare world's counterpart of one engine object. Members are destroyed in reverse order, so
// the object goes before the motion state and shapes it points to; keep it declared after them.
struct BareMirror::Mirror {
  // The source fields record what the engine object looked like when it was copied. Note compares
  // them with its present state to decide whether the copy still fits.
  const btCollisionShape* sourceShape = nullptr;
  int sourceChildren = 0;
  int sourceFlags = 0;
  int sourceGroup = 0, sourceMask = 0;
  float sourceInvMass = 0.0f;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btDefaultMotionState> motion;  // kinematic bodies move through it
  std::unique_ptr<btCollisionObject> object;
  btRigidBody* body = nullptr;  // object, when it is a rigid body
  bool kinematic = false;
  bool isStatic = false;
  // The value of noted_ when Note last met the source; an older value means the source has left
  // the engine's world.
  long seen = 0;
  // The state noted at the engine's step.
  btTransform pose;
  btVector3 linear{0, 0, 0}, angular{0, 0, 0}, force{0, 0, 0}, torque{0, 0, 0};
  int activation = ACTIVE_TAG;
  float deactivationTime = 0.0f;
  // Used for statics only. It starts true so that the first Step writes the pose.
  bool dirtyPose = true;
};

BareMirror::BareMirror(btDiscreteDynamicsWorld& engineWorld) : engineWorld_(engineWorld) {
  bare_.setGravity(engineWorld.getGravity());
  // setInternalTickCallback also overwrites the world's user pointer, so the engine's own is read
  // first and handed back on both installing and removing the callback.
  engineUserInfo_ = engineWorld.getWorldUserInfo();
  gMirror = this;
  engineWorld.setInternalTickCallback(&BareMirror::PreTick, engineUserInfo_, true);
}

// The engine's world must still exist here, because the callback is taken off it first.
BareMirror::~BareMirror() {
  engineWorld_.setInternalTickCallback(nullptr, engineUserInfo_, true);
  gMirror = nullptr;
  // The mirrors are destroyed before bare_, being declared after it, so their objects must leave
  // that world now or it would be left with dangling pointers.
  for (auto& [source, mirror] : mirrors_) bare_.removeCollisionObject(mirror->object.get());
  for (auto& mirror : retired_) bare_.removeCollisionObject(mirror->object.get());
}

// Clears only the totals. The contact lists stay, so the next Step still compares with the last
// known pairs and lasting contacts are not counted as new.
void BareMirror::ResetTimes() {
  stepSeconds_ = noteSeconds_ = 0.0;
  steps_ = begins_ = ends_ = 0;
}

void BareMirror::PreTick(btDynamicsWorld*, btScalar) {
  if (gMirror) gMirror->Note();
}

// Copies what stays fixed between steps (shape, mass, material, flags, filter) and adds the copy
// to the bare world. Velocities and forces are left to Note, which fills them in right after.
std::unique_ptr<BareMirror::Mirror> BareMirror::NewMirror(const btCollisionObject& source) {
  auto mirror = std::make_unique<Mirror>();
  mirror->sourceShape = source.getCollisionShape();
  if (mirror->sourceShape->isCompound()) {
    mirror->sourceChildren = static_cast<const btCompoundShape*>(mirror->sourceShape)->getNumChildShapes();
  }
  mirror->sourceFlags = source.getCollisionFlags();
  if (const btBroadphaseProxy* handle = source.getBroadphaseHandle()) {
    mirror->sourceGroup = handle->m_collisionFilterGroup;
    mirror->sourceMask = handle->m_collisionFilterMask;
  }
  if (const btRigidBody* rigid = btRigidBody::upcast(&source)) mirror->sourceInvMass = rigid->getInvMass();
  btCollisionShape* shape = CopyShape(*source.getCollisionShape(), mirror->shapes);
  const btRigidBody* body = btRigidBody::upcast(&source);
  const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
  const int group = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
  const int mask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
  mirror->kinematic = source.isKinematicObject();
  mirror->isStatic = source.isStaticObject() && !mirror->kinematic;
  // Bare Bullet gets no custom contact callback of the engine's.
  const int flags = source.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (body) {
    // An inverse mass of 0.25 gives 4. Zero marks a body that forces cannot move and stays zero,
    // which also avoids dividing by it.
    const float mass = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
    if (mirror->kinematic) mirror->motion = std::make_unique<btDefaultMotionState>(source.getWorldTransform());
    btRigidBody::btRigidBodyConstructionInfo info(mass, mirror->motion.get(), shape, body->getLocalInertia());
    info.m_startWorldTransform = source.getWorldTransform();
    info.m_friction = body->getFriction();
    info.m_rollingFriction = body->getRollingFriction();
    info.m_spinningFriction = body->getSpinningFriction();
    info.m_restitution = body->getRestitution();
    info.m_linearDamping = body->getLinearDamping();
    info.m_angularDamping = body->getAngularDamping();
    info.m_linearSleepingThreshold = body->getLinearSleepingThreshold();
    info.m_angularSleepingThreshold = body->getAngularSleepingThreshold();
    auto copy = std::make_unique<btRigidBody>(info);
    // The constructor chose flags from the mass alone; these replace them. They must be in place
    // before addRigidBody, which treats static bodies differently.
    copy->setCollisionFlags(flags);
    copy->setLinearFactor(body->getLinearFactor());
    copy->setAngularFactor(body->getAngularFactor());
    copy->setCcdMotionThreshold(body->getCcdMotionThreshold());
    copy->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
    copy->setContactProcessingThreshold(body->getContactProcessingThreshold());
    copy->setFlags(body->getFlags());
    mirror->body = copy.get();
    mirror->object = std::move(copy);
    bare_.addRigidBody(mirror->body, group, mask);
    // Must follow addRigidBody, which gives dynamic bodies the world's gravity and would overwrite
    // a body's own value.
    mirror->body->setGravity(body->getGravity());
  } else {
    mirror->object = std::make_unique<btCollisionObject>();
    mirror->object->setCollisionShape(shape);
    mirror->object->setWorldTransform(source.getWorldTransform());
    mirror->object->setCollisionFlags(flags);
    mirror->object->setFriction(source.getFriction());
    mirror->object->setRestitution(source.getRestitution());
    bare_.addCollisionObject(mirror->object.get(), group, mask);
  }
  // Set after adding, since addRigidBody puts static bodies to sleep by itself.
  mirror->object->setActivationState(source.getActivationState());
  return mirror;
}

// Runs inside the engine's step, once per internal step. The first pass saves the state of each
// present object, the second retires mirrors whose source is gone. If several internal steps
// happen before the next Step, the last one noted wins.
void BareMirror::Note() {
  const double start = Now();
  ++noted_;
  const btCollisionObjectArray& objects = engineWorld_.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject& source = *objects[i];
    auto& slot = mirrors_[&source];
    const btCollisionShape* shape = source.getCollisionShape();
    const int children = shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes() : 0;
    // A body rebuilt (new shape) or turned kinematic, dynamic or into another group gets a new copy.
    const btBroadphaseProxy* handle = source.getBroadphaseHandle();
    const btRigidBody* rigid = btRigidBody::upcast(&source);
    if (slot &&
        (slot->sourceShape != shape || slot->sourceChildren != children ||
         slot->sourceFlags != source.getCollisionFlags() || (rigid && slot->sourceInvMass != rigid->getInvMass()) ||
         (handle && (slot->sourceGroup != handle->m_collisionFilterGroup ||
                     slot->sourceMask != handle->m_collisionFilterMask)))) {
      // Moving the mirror out empties the slot, so a new copy is made just below. The old object
      // must stay alive, as the bare world still refers to it.
      retired_.push_back(std::move(slot));
    }
    if (!slot) slot = NewMirror(source);
    Mirror& m = *slot;
    m.seen = noted_;
    const btTransform& pose = source.getWorldTransform();
    if (m.isStatic) {
      // Statics move only when game code moves them.
      if (!(pose.getOrigin() == m.pose.getOrigin() && pose.getBasis() == m.pose.getBasis())) m.dirtyPose = true;
    }
    // Stored only after the comparison above, which needs the previous pose.
    m.pose = pose;
    m.activation = source.getActivationState();
    m.deactivationTime = source.getDeactivationTime();
    // Plain collision objects have no velocities or forces. As an example of the force below, a
    // body of mass 2 under gravity -10 has a weight of -10 / 0.5 = -20; a total of -14 then leaves
    // a push of +6.
    if (const btRigidBody* body = btRigidBody::upcast(&source)) {
      m.linear = body->getLinearVelocity();
      m.angular = body->getAngularVelocity();
      // Gravity is in the total already; the bare world adds its own.
      m.force = body->getTotalForce() -
                (body->getInvMass() > 0 ? body->getGravity() / body->getInvMass() : btVector3(0, 0, 0));
      m.torque = body->getTotalTorque();
    }
  }
  for (auto it = mirrors_.begin(); it != mirrors_.end();) {
    if (it->second && it->second->seen == noted_) {
      ++it;
      continue;
    }
    // Handed to retired_ rather than freed, because the bare world still holds the object.
    if (it->second) retired_.push_back(std::move(it->second));
    it = mirrors_.erase(it);
  }
  noteSeconds_ += Now() - start;
}

void BareMirror::Step(float seconds) {
  if (noted_ == stepped_) return;  // the engine has not stepped since
  stepped_ = noted_;
  const double start = Now();
  // Objects leave the world before clear() frees them.
  for (auto& mirror : retired_) bare_.removeCollisionObject(mirror->object.get());
  retired_.clear();
  for (auto& [source, mirror] : mirrors_) {
    Mirror& m = *mirror;
    if (m.isStatic) {
      if (m.dirtyPose) m.object->setWorldTransform(m.pose);
      m.dirtyPose = false;
      continue;
    }
    if (m.kinematic) {
      // Bullet reads a kinematic body's pose from its motion state and derives the velocity from
      // the change, so a pose set directly on the body would be overwritten.
      m.motion->setWorldTransform(m.pose);
    } else if (m.body) {
      m.body->setWorldTransform(m.pose);
      m.body->setLinearVelocity(m.linear);
      m.body->setAngularVelocity(m.angular);
      // Without this, forces left on the body would add to the noted ones.
      m.body->clearForces();
      m.body->applyCentralForce(m.force);
      m.body->applyTorque(m.torque);
    } else {
      m.object->setWorldTransform(m.pose);
    }
    // setActivationState refuses to leave DISABLE_DEACTIVATION or DISABLE_SIMULATION, so the
    // change is forced.
    if (m.object->getActivationState() != m.activation) m.object->forceActivationState(m.activation);
    m.object->setDeactivationTime(m.deactivationTime);
  }
  // With the fixed step equal to the elapsed time, Bullet takes exactly one internal step and
  // carries no remainder into the next call.
  bare_.stepSimulation(seconds, 1, seconds);
  ScanContacts();
  stepSeconds_ += Now() - start;
  ++steps_;
}

void BareMirror::ScanContacts() {
  // A pair touches while its manifold keeps a point; begins and ends against the step before.
  std::swap(previous_, touching_);
  touching_.clear();
  const int count = dispatcher_.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
    if (manifold->getNumContacts() == 0) continue;
    const void* a = manifold->getBody0();
    const void* b = manifold->getBody1();
    // Ordered by address, so a pair compares equal whichever body the manifold lists first.
    touching_.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::sort(touching_.begin(), touching_.end());
  // Two bodies sharing several manifolds still count as one touching pair.
  touching_.erase(std::unique(touching_.begin(), touching_.end()), touching_.end());
  // Walks both sorted lists together. With previous {A, B} and touching {B, C}, A counts as an
  // end, B as neither and C as a begin. A body that was given a new copy has a new address, so its
  // lasting contacts count as ended and begun again.
  size_t i = 0, j = 0;
  while (i < touching_.size() || j < previous_.size()) {
    if (j >= previous_.size() || (i < touching_.size() && touching_[i] < previous_[j])) {
      ++begins_;
      ++i;
    } else if (i >= touching_.size() || previous_[j] < touching_[i]) {
      ++ends_;
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
}

}  // namespace tb::game_bench
