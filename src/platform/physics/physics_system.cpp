// SPDX-License-Identifier: MIT
#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/rigid_body.h"

namespace tb {

using physics_detail::BodyKind;
using physics_detail::ToBt;

namespace {
// Each constructor overwrites this, and a destructor clears it only when it still names that same
// system, so destroying an older system leaves a newer one current.
PhysicsSystem* gCurrent = nullptr;
}

PhysicsSystem::Impl::Impl(PhysicsSettings s) : settings(s) {
  world.World().setGravity(ToBt(settings.gravity));
  // Bullet's flag asks the opposite question (recompute every bound each step), hence the
  // negation.
  world.World().setForceUpdateAllAabbs(!settings.updateOnlyMovedBounds);
  // Room for a heavy stage, so steady play never grows these.
  bodies.reserve(128);
  colliders.reserve(1024);
  statics.reserve(1024);
  pendingColliders.reserve(1024);
  pendingBodies.reserve(128);
  removals.reserve(64);
  ending.reserve(64);
  movedStatics.reserve(64);
}

PhysicsSystem::Impl::~Impl() {
  // Components that outlive the system fall back to their own fields.
  for (auto& body : bodies) {
    if (body->component) body->component->SetState(nullptr);
  }
  for (auto& collider : colliders) {
    // A removed collider stays in the list until it is freed, so its component pointer is not
    // followed here.
    if (!collider->removed && collider->component) collider->component->SetState(nullptr);
  }
}

PhysicsSystem::PhysicsSystem(PhysicsSettings settings) : impl_(std::make_unique<Impl>(settings)) { gCurrent = this; }

PhysicsSystem::~PhysicsSystem() {
  // This runs before impl_ is destroyed, so Current() no longer returns this system while its Impl
  // is torn down.
  if (gCurrent == this) gCurrent = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() { return gCurrent; }

Vec3 PhysicsSystem::Gravity() const { return impl_->settings.gravity; }

void PhysicsSystem::SetGravity(Vec3 metresPerSecondSquared) {
  impl_->settings.gravity = metresPerSecondSquared;
  impl_->world.World().setGravity(ToBt(metresPerSecondSquared));
  for (auto& body : impl_->bodies) {
    // Bullet keeps a gravity value in each body, so the new setting is also handed to the bodies
    // that are in the world.
    if (body->inWorld) impl_->ApplyGravity(*body);
  }
}

PhysicsStats PhysicsSystem::Stats() const {
  PhysicsStats stats;
  for (const auto& body : impl_->bodies) stats.rigidBodies += body->inWorld ? 1 : 0;
  stats.staticColliders = static_cast<int>(impl_->statics.size());
  stats.touchingPairs = static_cast<int>(impl_->tracker.TouchingCount());
  stats.steps = impl_->steps;
  return stats;
}

void PhysicsSystem::BeforePhysics() { impl_->Restore(); }

void PhysicsSystem::OnPhysicsStep(float stepSeconds) {
  Impl& m = *impl_;
  // Restore must come before SyncIn, which would otherwise read a blended pose from an
  // interpolated transform.
  m.Restore();
  m.Flush();
  m.SyncIn();
  // With the fixed step equal to the elapsed time and at most one substep, Bullet advances exactly
  // once and carries no time over: 0.02 s in gives one step of 0.02 s.
  m.world.World().stepSimulation(stepSeconds, 1, stepSeconds);
  ++m.steps;
  m.SyncOut();
  m.ScanTouches();
  // Reports go last, so the hooks they call find this step's poses already in the transforms.
  m.DeliverStepReports();
}

void PhysicsSystem::AfterPhysics(float alpha) { impl_->Blend(alpha); }

void PhysicsSystem::OnStartsHearingTriggers(GameObject& object) {
  // Pairs with trigger volumes that nobody heard were never kept; this object may hear them now.
  Impl& m = *impl_;
  for (const auto& collider : m.colliders) {
    // A trigger on a child object also reports to its body's object, so either of the two being
    // the new hearer is enough.
    if (collider->own && (collider->object == &object || (collider->body && collider->body->object == &object))) {
      m.world.Refilter(*collider->own);
    }
  }
  for (const auto& body : m.bodies) {
    if (!body->body || !body->inWorld) continue;
    const bool hears = body->object == &object || std::any_of(body->solids.begin(), body->solids.end(),
                                                              [&](const physics_detail::ColliderState* solid) {
                                                                return solid->object == &object;
                                                              });
    if (hears) m.world.Refilter(*body->body);
  }
}

void PhysicsSystem::BeforeSceneUnload() { impl_->unloading = true; }

void PhysicsSystem::AfterSceneLoad(const std::string&) {
  impl_->unloading = false;
  impl_->world.ResetIfEmpty();
  impl_->Flush();
}

}  // namespace tb
