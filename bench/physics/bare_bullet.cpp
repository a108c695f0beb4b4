// SPDX-License-Identifier: MIT
#include "bare_bullet.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace workload {
namespace {

// Steps a fixed scene of floor tiles, a pushed sphere, moving platforms, crates and triggers on
// plain Bullet, timing each step and counting contact changes. RunBareBullet builds the World
// once, then calls StepBare for each step. StepBare moves things, steps the simulation and
// compares the touching pairs with those of the step before. The two pair lists are handed back
// and forth between calls, so steps must run in order on the same lists.
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;

enum class Kind : int { Floor, Sphere, Platform, Crate, Trigger };

// Tuned: the pool sizes the engine uses (Bullet's default reserves 4096 manifolds up front).
btDefaultCollisionConstructionInfo PoolSizes(bool tuned) {
  btDefaultCollisionConstructionInfo info;
  if (tuned) {
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  }
  return info;
}

// Holds the objects Bullet refers to by plain pointer. Members are built in the order written, so
// the dispatcher, broadphase and solver exist before the world that takes their addresses.
struct World {
  explicit World(bool tuned) : configuration(PoolSizes(tuned)) {}
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  btBoxShape tileShape{btVector3(kTileHalf[0], kTileHalf[1], kTileHalf[2])};
  btBoxShape platformShape{btVector3(kPlatformHalf[0], kPlatformHalf[1], kPlatformHalf[2])};
  btBoxShape crateShape{btVector3(kCrateHalf, kCrateHalf, kCrateHalf)};
  btSphereShape sphereShape{kSphereRadius};
  btBoxShape triggerShape{btVector3(kTriggerHalf[0], kTriggerHalf[1], kTriggerHalf[2])};

  std::vector<std::unique_ptr<btDefaultMotionState>> motionStates;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btCollisionObject>> triggers;
  btRigidBody* sphere = nullptr;
  std::vector<btRigidBody*> platforms;
  std::vector<btRigidBody*> crates;

  // The bodies are declared after the world and so are freed before it. Taking them out here,
  // while both still exist, keeps the world from touching freed objects in its own destructor.
  ~World() {
    for (auto& trigger : triggers) world.removeCollisionObject(trigger.get());
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }

  btRigidBody* AddBody(btCollisionShape& shape, float mass, const btVector3& position, Kind kind, int index) {
    btVector3 inertia(0, 0, 0);
    // Mass 0 makes a body static or kinematic in Bullet, and its inertia stays zero.
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    // Bullet keeps only the pointer to the motion state. Each one is a separate heap object, so
    // the vector may grow without moving it.
    motionStates.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), position)));
    btRigidBody::btRigidBodyConstructionInfo info(mass, motionStates.back().get(), &shape, inertia);
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    info.m_linearDamping = kDamping;
    info.m_angularDamping = kDamping;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* body = bodies.back().get();
    body->setUserIndex(static_cast<int>(kind));
    body->setUserIndex2(index);
    return body;
  }
};

void Build(World& w) {
  w.world.setGravity(btVector3(0, kGravity, 0));
  for (int i = 0; i < kTilesPerSide; ++i) {
    for (int j = 0; j < kTilesPerSide; ++j) {
      btRigidBody* tile = w.AddBody(w.tileShape, 0.0f, btVector3(TileX(i), 0, TileX(j)), Kind::Floor, i * 20 + j);
      w.world.addRigidBody(tile);
    }
  }
  w.sphere =
      w.AddBody(w.sphereShape, 1.0f, btVector3(kSphereStart[0], kSphereStart[1], kSphereStart[2]), Kind::Sphere, 0);
  w.world.addRigidBody(w.sphere);
  for (int k = 0; k < kPlatforms; ++k) {
    btRigidBody* platform =
        w.AddBody(w.platformShape, 0.0f, btVector3(PlatformX(k, 0), kPlatformY, PlatformZ(k)), Kind::Platform, k);
    // Set before the body joins the world. Bullet then reads its pose from the motion state each
    // step and derives a velocity from the change, which lets a platform carry a crate by
    // friction.
    platform->setCollisionFlags(platform->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A sleeping kinematic body would no longer have its motion state read, and the platform would
    // stand still.
    platform->setActivationState(DISABLE_DEACTIVATION);
    // Both sides' masks must agree for a pair to form. Platforms meet the sphere, crates and
    // triggers, but not the static tiles or each other.
    w.world.addRigidBody(platform, kGroupKinematic, btBroadphaseProxy::DefaultFilter | kGroupTrigger);
    w.platforms.push_back(platform);
  }
  for (int c = 0; c < kCrates; ++c) {
    // Crates sit on every second platform, crate 3 on platform 6, so 2 * (kCrates - 1) must be
    // below kPlatforms.
    const int k = 2 * c;
    btRigidBody* crate =
        w.AddBody(w.crateShape, 1.0f, btVector3(PlatformX(k, 0), kCrateStartY, PlatformZ(k)), Kind::Crate, c);
    w.world.addRigidBody(crate);
    w.crates.push_back(crate);
  }
  for (int m = 0; m < kTriggers; ++m) {
    auto trigger = std::make_unique<btCollisionObject>();
    trigger->setCollisionShape(&w.triggerShape);
    trigger->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(TriggerCentre(m), kTriggerY, TriggerCentre(m))));
    // Overlaps still produce manifolds, which StepBare reads, but nothing is pushed. IsTrigger
    // recognises triggers by this same flag.
    trigger->setCollisionFlags(trigger->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    trigger->setUserIndex(static_cast<int>(Kind::Trigger));
    trigger->setUserIndex2(m);
    w.world.addCollisionObject(trigger.get(), kGroupTrigger, btBroadphaseProxy::DefaultFilter | kGroupKinematic);
    w.triggers.push_back(std::move(trigger));
  }
}

// Writes the pose to the body, its interpolation state and its motion state, so no old copy
// survives the jump. Velocities and forces are cleared so that it starts at rest, and it is woken
// in case it had fallen asleep.
void Teleport(btRigidBody& body, const btVector3& position) {
  btTransform pose(btQuaternion::getIdentity(), position);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.getMotionState()->setWorldTransform(pose);
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  body.clearForces();
  body.activate(true);
}

// A touching pair of collision objects, smaller address first.
using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;

bool IsTrigger(const btCollisionObject* object) {
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// One iteration: respawns, platform paths and the push, the step, then the touching pairs (every
// manifold with a point) diffed against the step before. Kept out of line so that a profile
// counts the steps apart from building and tearing down the world (`callgrind_annotate
// --inclusive=yes`: workload::StepBare).
[[gnu::noinline]] void StepBare(World& w, const BareOptions& options, long s, std::vector<Pair>& previous,
                                std::vector<Pair>& current, Counters& counters) {
  if (w.sphere->getWorldTransform().getOrigin().y() < kRespawnBelowY) {
    Teleport(*w.sphere, btVector3(kSphereStart[0], kSphereStart[1], kSphereStart[2]));
    ++counters.sphereRespawns;
  }
  for (int c = 0; c < kCrates; ++c) {
    btRigidBody* crate = w.crates[static_cast<size_t>(c)];
    if (crate->getWorldTransform().getOrigin().y() < kRespawnBelowY) {
      // The platform has moved since the start, so the crate returns above where it is now, not
      // above its first place.
      const btVector3 top = w.platforms[static_cast<size_t>(2 * c)]->getWorldTransform().getOrigin();
      Teleport(*crate, btVector3(top.x(), kCrateRespawnY, top.z()));
      ++counters.crateRespawns;
    }
  }
  for (int k = 0; k < kPlatforms; ++k) {
    btTransform pose(btQuaternion::getIdentity(), btVector3(PlatformX(k, s), kPlatformY, PlatformZ(k)));
    // Goes through the motion state and not the body, because the step works out the platform's
    // velocity from the difference between the two.
    w.platforms[static_cast<size_t>(k)]->getMotionState()->setWorldTransform(pose);
  }
  // Bullet clears forces at the end of a step, so the push has to be applied again each time.
  w.sphere->applyCentralForce(btVector3(kPush[0], kPush[1], kPush[2]));
  // The elapsed time equals the fixed step, so each call runs exactly one substep and leaves no
  // remainder.
  w.world.stepSimulation(kStep, 1, kStep);

  current.clear();
  const int manifolds = w.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = w.dispatcher.getManifoldByIndexInternal(i);
    // A manifold can outlive its contact points while the bounding boxes still overlap; such a
    // pair is near but not touching.
    if (manifold->getNumContacts() == 0) continue;
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (!options.contacts && !IsTrigger(a) && !IsTrigger(b)) continue;
    current.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::sort(current.begin(), current.end());
  // Two objects may share several manifolds; sorting puts equal pairs side by side so that each
  // counts once.
  current.erase(std::unique(current.begin(), current.end()), current.end());
  auto count = [&](const Pair& pair, bool began) {
    const bool trigger = IsTrigger(pair.first) || IsTrigger(pair.second);
    if (trigger) {
      ++(began ? counters.trigEnter : counters.trigExit);
    } else {
      ++(began ? counters.contactBegin : counters.contactEnd);
    }
  };
  size_t p = 0;
  size_t q = 0;
  // Walks two sorted lists together. With previous {A, B} and current {B, C}, A is counted as
  // ended, B is passed over and C is counted as begun.
  while (p < previous.size() || q < current.size()) {
    if (q == current.size() || (p < previous.size() && previous[p] < current[q])) {
      count(previous[p++], false);
    } else if (p == previous.size() || current[q] < previous[p]) {
      count(current[q++], true);
    } else {
      ++p;
      ++q;
    }
  }
  // Hands this step's pairs to the next call and keeps both buffers' memory for reuse.
  std::swap(previous, current);
}

}  // namespace

void RunBareBullet(const BareOptions& options, Timing& timing, Counters& counters) {
  World w(options.tuned);
  Build(w);
  std::vector<Pair> previous;
  std::vector<Pair> current;
  previous.reserve(256);
  current.reserve(256);
  // Sized before the clock starts, so storing a time never allocates within the measured loop.
  timing.stepMicros.assign(static_cast<size_t>(options.steps), 0.0);
  // When tuned, Bullet skips updating the bounding boxes of inactive objects.
  w.world.setForceUpdateAllAabbs(!options.tuned);

  using Clock = std::chrono::steady_clock;
  timing.firstStepUnixMicros =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  const auto start = Clock::now();
  auto stepStart = start;
  // Starts at 1 because Build has already placed the platforms for step 0.
  for (long s = 1; s <= options.steps; ++s) {
    StepBare(w, options, s, previous, current, counters);
    const auto stepEnd = Clock::now();
    timing.stepMicros[static_cast<size_t>(s - 1)] =
        std::chrono::duration<double, std::micro>(stepEnd - stepStart).count();
    // One clock reading ends a step and begins the next, so the step times join without gaps.
    stepStart = stepEnd;
  }
  timing.totalMicros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  for (btRigidBody* crate : w.crates) counters.awakeCrates += crate->isActive() ? 1 : 0;
}

}  // namespace workload
