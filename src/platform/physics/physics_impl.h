// SPDX-License-Identifier: MIT
// Private: the state behind PhysicsSystem, shared by its source files:
//   physics_system.cpp    the step and the EngineSystem hooks
//   physics_registry.cpp  bodies and colliders joining and leaving, building Bullet objects
//   physics_sync.cpp      transforms in and out, kinematic moves, forces, interpolation
//   physics_reports.cpp   scanning contacts and delivering the reports
#pragma once

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/touch_tracker.h"

namespace tb {

class Transform;

struct PhysicsSystem::Impl {
  explicit Impl(PhysicsSettings s);
  ~Impl();

  // Declared before the world so that the world (which refers to them) goes first.
  std::vector<std::unique_ptr<physics_detail::BodyState>> bodies;
  std::vector<std::unique_ptr<physics_detail::ColliderState>> colliders;
  PhysicsSettings settings;
  physics_detail::BulletWorld world;

  // A static collider's transform, watched for moves by game code.
  struct StaticWatch {
    physics_detail::ColliderState* collider;
    const Transform* transform;
  };
  std::vector<StaticWatch> statics;
  bool staticsDirty = false;
  // The statics are looked at again only when a watched transform changed since the last look
  // (Transform::WatchedChanges) or the list was built anew.
  bool staticsUnseen = true;
  uint64_t staticsSeenChanges = 0;

  std::vector<physics_detail::ColliderState*> pendingColliders;
  std::vector<physics_detail::BodyState*> pendingBodies;
  std::vector<physics_detail::ColliderState*> removals;  // whose contacts still need their end reports
  std::vector<physics_detail::Touch> ending;
  std::vector<physics_detail::ColliderState*> movedStatics;
  physics_detail::TouchTracker tracker;
  uint64_t nextSerial = 1;
  bool delivering = false;
  bool unloading = false;
  bool garbage = false;
  bool anyBlended = false;  // some body's transform shows an interpolated pose
  long steps = 0;

  // ---- physics_registry.cpp ----
  void AddBody(RigidBody& component);
  void RemoveBody(RigidBody& component);
  void AddCollider(Collider& component);
  void RemoveCollider(Collider& component);
  void MarkPending(physics_detail::BodyState& body);
  void MarkPending(physics_detail::ColliderState& collider);
  // Attaches waiting colliders, rebuilds waiting bodies, frees what was removed.
  void Flush();
  void Attach(physics_detail::ColliderState& collider);
  void Detach(physics_detail::ColliderState& collider);
  void Rebuild(physics_detail::BodyState& body);
  void PlaceRiders(physics_detail::BodyState& body);
  void ApplyGravity(physics_detail::BodyState& body);

  // ---- physics_sync.cpp ----
  void SyncIn();
  void SyncOut();
  void Blend(float alpha);
  void Restore();

  // ---- physics_reports.cpp ----
  void ScanTouches();
  void DeliverStepReports();
  // End reports for removed colliders' contacts, once no delivery is running.
  void ProcessRemovals();
  void Deliver(const physics_detail::Touch& touch, bool toA, Engine::ContactEvent event, float relativeSpeed);
  // Whether a report to this side reaches anyone now; Send builds and sends it.
  bool Heard(const physics_detail::ColliderState& own, bool trigger) const;
  void Send(const physics_detail::Touch& touch, bool toA, Engine::ContactEvent event, float relativeSpeed);
};

}  // namespace tb
