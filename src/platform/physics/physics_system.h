// SPDX-License-Identifier: MIT
// PhysicsSystem: owns the Bullet world, steps it once per fixed step and delivers the reports.
//
// Per step (OnPhysicsStep, after the components' physics-step hooks):
//   1. bodies, colliders and flags changed since the last step are applied; transforms written by
//      game code are picked up (a teleport), kinematic moves and added forces are handed over
//   2. the world advances by one fixed step, gravity (0, -9.81, 0)
//   3. moved bodies write their pose back to their object's transform
//   4. reports: a pair of colliders touches while Bullet keeps any contact point for it. Compared
//      with the step before, this step's reports go out in this order: contact begins and trigger
//      entered, then contact continues and trigger occupied, then contact ends and trigger left
//      (within each group in the order the colliders were created). So a ball rolling from one
//      floor tile onto the next gets the first tile's end after the second tile's continue.
// Each report goes to the components of the collider's object and, when different, of its rigid
// body's object, with the other collider and its object. Pairs that can never push each other are
// not looked at, so they send no contact reports: static with static, kinematic with static, and a
// free body held in place along all three axes with anything static or kinematic (trigger volumes
// still find all of them). A pair with a trigger volume is kept only while a component on either
// side overrides a trigger hook; one that starts to, hears the overlaps going on from the next step.
//
// Hiding or destroying an object removes its bodies and colliders at once and sends the other side
// of each of their contacts and overlaps its end / left report, so nothing stays "grounded" on a
// floor that is gone. The hidden object itself gets no reports, nor do objects destroyed in the
// same go (a scene being unloaded tells only the objects that survive it).
//
// Interpolation (bodies marked `interpolate`): AfterPhysics writes the pose blended between the last
// two steps to the transform for frame ticks and drawing; BeforePhysics puts the true pose back, so
// the simulation never sees the blend and gives the same results with or without a window.
#pragma once

#include <memory>

#include "common/vec.h"
#include "platform/core/engine.h"

namespace tb {

struct PhysicsSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2
  // Bounds are recomputed only for bodies that moved (Bullet's default recomputes all of them).
  bool updateOnlyMovedBounds = true;
  // A free body falls asleep after 2 s below both speeds. Bullet's own 0.8 m/s and 1 rad/s stop a
  // ball that still visibly coasts and a turntable left spinning; these are "at rest".
  float sleepLinearSpeed = 0.03f;   // m/s
  float sleepAngularSpeed = 0.05f;  // rad/s
};

struct PhysicsStats {
  int rigidBodies = 0;
  int staticColliders = 0;
  int touchingPairs = 0;  // contacts and overlaps after the last step
  long steps = 0;
};

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(PhysicsSettings settings = {});
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The system of the running program (the last one constructed and still alive), or null.
  static PhysicsSystem* Current();

  Vec3 Gravity() const;
  void SetGravity(Vec3 metresPerSecondSquared);
  PhysicsStats Stats() const;

  // ---- EngineSystem ----
  void BeforePhysics() override;
  void OnPhysicsStep(float stepSeconds) override;
  void AfterPhysics(float alpha) override;
  void BeforeSceneUnload() override;
  void AfterSceneLoad(const std::string& sceneName) override;
  void OnStartsHearingTriggers(GameObject& object) override;

  // For the components (RigidBody, Collider) only.
  struct Impl;
  Impl& Internal() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tb
