// SPDX-License-Identifier: MIT
// The orders a step keeps that decide its results: which of a pair's repeated touches is reported
// (the one std::sort puts first, also when the step before's order is reused), and the order in
// which Bullet steps the free bodies (kept as before although kinematic bodies are off its list).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/physics/bullet_world.h"
#include "platform/physics/touch_tracker.h"

namespace tb::physics_detail {
namespace {

struct Added {
  int x, y;  // colliders
  float point;
};

// What the tracker reported before it reused orders: std::sort by creation order, then the first
// of each run of the same pair.
std::vector<float> SortedPoints(const std::vector<Added>& adds, std::vector<ColliderState>& colliders) {
  std::vector<Touch> touches;
  for (const Added& a : adds) {
    Touch t;
    t.a = &colliders[static_cast<size_t>(std::min(a.x, a.y))];
    t.b = &colliders[static_cast<size_t>(std::max(a.x, a.y))];
    t.aSerial = t.a->serial;
    t.bSerial = t.b->serial;
    t.point = {a.point, 0, 0};
    touches.push_back(t);
  }
  std::sort(touches.begin(), touches.end(), [](const Touch& l, const Touch& r) {
    return l.aSerial != r.aSerial ? l.aSerial < r.aSerial : l.bSerial < r.bSerial;
  });
  touches.erase(std::unique(touches.begin(), touches.end(),
                            [](const Touch& l, const Touch& r) { return l.a == r.a && l.b == r.b; }),
                touches.end());
  std::vector<float> points;
  for (const Touch& t : touches) points.push_back(t.point.x);
  return points;
}

TEST(TouchOrder, RepeatedPairsKeepThePointStdSortKeepsWhetherOrNotTheOrderIsReused) {
  std::vector<ColliderState> colliders(6);
  for (size_t i = 0; i < colliders.size(); ++i) colliders[i].serial = 10 + i;
  // Enough adds for std::sort to partition, with a pair repeated across the whole sequence.
  std::vector<Added> adds;
  for (int i = 0; i < 40; ++i) adds.push_back({(i * 7) % 6, (i * 7 + 1 + i % 4) % 6, static_cast<float>(i)});
  adds.erase(std::remove_if(adds.begin(), adds.end(), [](const Added& a) { return a.x == a.y; }), adds.end());

  TouchTracker tracker;
  for (int step = 0; step < 3; ++step) {  // the second and third reuse the first's order
    SCOPED_TRACE(step);
    for (Added& a : adds) a.point += 100.0f;  // new points, same pairs in the same order
    tracker.BeginStep();
    for (const Added& a : adds) {
      tracker.Add(&colliders[static_cast<size_t>(a.x)], &colliders[static_cast<size_t>(a.y)], {a.point, 0, 0}, {});
    }
    tracker.FinishStep();
    std::vector<float> points;
    for (const Touch& t : tracker.Touching()) {
      points.push_back(t.point.x);
      EXPECT_EQ(t.began, step == 0);
    }
    EXPECT_EQ(points, SortedPoints(adds, colliders));
    EXPECT_TRUE(tracker.Ended().empty());
  }
}

TEST(TouchOrder, APairForgottenBetweenStepsBeginsAgainEvenInTheSameOrder) {
  std::vector<ColliderState> colliders(3);
  for (size_t i = 0; i < colliders.size(); ++i) colliders[i].serial = 1 + i;
  TouchTracker tracker;
  auto step = [&] {
    tracker.BeginStep();
    tracker.Add(&colliders[0], &colliders[1], {}, {});
    tracker.Add(&colliders[2], &colliders[1], {}, {});
    tracker.FinishStep();
  };
  step();
  step();
  std::vector<Touch> gone;
  tracker.Forget(&colliders[2], gone);
  ASSERT_EQ(gone.size(), 1u);
  step();
  ASSERT_EQ(tracker.Touching().size(), 2u);
  EXPECT_FALSE(tracker.Touching()[0].began);
  EXPECT_TRUE(tracker.Touching()[1].began) << "the forgotten pair was reported as going on";
  EXPECT_TRUE(tracker.Ended().empty());
}

// Bullet's list of moving bodies, read through a world of each kind.
template <class World>
struct Seen : World {
  using World::World;
  std::vector<btRigidBody*> Moving() const {
    std::vector<btRigidBody*> out;
    for (int i = 0; i < this->m_nonStaticRigidBodies.size(); ++i) out.push_back(this->m_nonStaticRigidBodies[i]);
    return out;
  }
};

template <class World>
struct BareWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  Seen<World> world{&dispatcher, &broadphase, &solver, &configuration};
  btSphereShape shape{0.5f};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit BareWorld(int count) {
    for (int i = 0; i < count; ++i) {
      bodies.push_back(std::make_unique<btRigidBody>(1.0f, nullptr, &shape, btVector3(1, 1, 1)));
      bodies.back()->setUserIndex(i);
    }
  }
  ~BareWorld() {
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
      world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }
  // Kinematic as the engine made it before (flag alone) or now (with the static flag).
  void SetKinematic(int i, bool kinematic, bool withStaticFlag) {
    btRigidBody& body = *bodies[static_cast<size_t>(i)];
    body.setMassProps(kinematic ? 0.0f : 1.0f, kinematic ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
    const int flags =
        btCollisionObject::CF_KINEMATIC_OBJECT | (withStaticFlag ? btCollisionObject::CF_STATIC_OBJECT : 0);
    body.setCollisionFlags(kinematic ? flags : 0);
  }
  std::vector<int> FreeOrder() const {
    std::vector<int> order;
    for (btRigidBody* body : world.Moving()) {
      if (!body->isKinematicObject()) order.push_back(body->getUserIndex());
    }
    return order;
  }
};

TEST(BodyOrder, FreeBodiesKeepTheirOrderAsKinematicOnesComeAndGo) {
  constexpr int kBodies = 7;
  BareWorld<btDiscreteDynamicsWorld> before(kBodies);  // kinematic bodies on Bullet's list
  BareWorld<BodyOrderWorld> now(kBodies);
  struct Change {
    int body;
    enum { Add, Remove } what;
    bool kinematic;
  };
  const std::vector<Change> changes = {
      {0, Change::Add, false},    {1, Change::Add, true},     {2, Change::Add, false},    {3, Change::Add, true},
      {4, Change::Add, false},    {5, Change::Add, false},    {1, Change::Remove, false},  // a platform goes
      {3, Change::Remove, false}, {3, Change::Add, false},                                 // a held ball is let go
      {6, Change::Add, true},     {2, Change::Remove, false}, {6, Change::Remove, false}, {6, Change::Add, false},
      {0, Change::Remove, false}, {1, Change::Add, true},
  };
  for (const Change& c : changes) {
    if (c.what == Change::Add) {
      before.SetKinematic(c.body, c.kinematic, false);
      now.SetKinematic(c.body, c.kinematic, true);
      before.world.addRigidBody(before.bodies[static_cast<size_t>(c.body)].get(), 1, -1);
      now.world.addRigidBody(now.bodies[static_cast<size_t>(c.body)].get(), 1, -1);
    } else {
      before.world.removeRigidBody(before.bodies[static_cast<size_t>(c.body)].get());
      now.world.removeRigidBody(now.bodies[static_cast<size_t>(c.body)].get());
    }
    EXPECT_EQ(now.FreeOrder(), before.FreeOrder()) << "after a change to body " << c.body;
    for (btRigidBody* body : now.world.Moving())
      EXPECT_FALSE(body->isKinematicObject()) << "a kinematic body is stepped";
  }
}

}  // namespace
}  // namespace tb::physics_detail
