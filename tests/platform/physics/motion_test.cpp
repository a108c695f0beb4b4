// SPDX-License-Identifier: MIT
// How bodies move: checked against textbook mechanics, not against our own formulas.
#include <cmath>
#include <iterator>

#include "physics_fixture.h"

namespace tb::test {
namespace {

constexpr float kG = 9.81f;  // m/s^2

TEST_F(PhysicsTest, FreeFallCoversHalfGTSquaredInOneSecond) {
  GameObject& ball = Ball("ball", {0, 100, 0});
  ball.GetComponent<RigidBody>()->angularDamping = 0.0f;
  Steps(50);  // 1 s
  const float drop = 100.0f - ball.GetTransform().Position().y;
  // Stepping velocity before position overshoots 0.5 g t^2 by at most g t dt / 2 (about 0.1 m).
  EXPECT_NEAR(drop, 0.5f * kG, 0.5f * kG * 1.0f * kStep + 0.01f);
  EXPECT_NEAR(ball.GetComponent<RigidBody>()->Velocity().y, -kG, 0.01f);
}

struct ForceCase {
  float mass;  // kg
  Vec3 force;  // N, applied for one step
};

class ForcePerStep : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForcePerStep, ChangesVelocityByForceTimesStepOverMass) {
  const ForceCase c = GetParam();
  GameObject& ball = Ball("ball", {0, 5, 0}, 0.5f, c.mass);
  auto& body = *ball.GetComponent<RigidBody>();
  body.useGravity = false;
  Steps(1);
  body.AddForce(c.force * 0.25f);  // forces added before a step add up
  body.AddForce(c.force * 0.75f);
  Steps(1);
  const Vec3 expected = c.force * (kStep / c.mass);
  EXPECT_NEAR(body.Velocity().x, expected.x, 1e-4f);
  EXPECT_NEAR(body.Velocity().y, expected.y, 1e-4f);
  EXPECT_NEAR(body.Velocity().z, expected.z, 1e-4f);
  Steps(1);  // the force acted for one step only
  EXPECT_NEAR((body.Velocity() - expected).Length(), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, ForcePerStep,
                         ::testing::Values(ForceCase{1.0f, {10, 0, 0}}, ForceCase{2.5f, {0, 2000, 0}},
                                           ForceCase{0.5f, {3, -4, 12}}));

TEST_F(PhysicsTest, SphereRollsDownATenDegreeSlopeAtFiveSeventhsGSinTheta) {
  const float angle = 10.0f;  // degrees
  GameObject& slope = engine.CreateObject("slope");
  const Quat tilt = Quat::FromEuler({0, 0, angle});
  slope.GetTransform().SetRotation(tilt);
  slope.AddComponent<BoxCollider>().size = {60, 1, 10};
  const Vec3 normal = tilt.Up();
  const Vec3 downhill = (Vec3{0, -kG, 0} - normal * Dot(Vec3{0, -kG, 0}, normal)).Normalized();
  // Resting on the surface, uphill of the slope's middle.
  GameObject& ball = Ball("ball", normal * (0.5f + 0.5f) - downhill * 20.0f);
  auto& body = *ball.GetComponent<RigidBody>();
  body.angularDamping = 0.0f;

  Steps(25);  // settle into rolling
  const float v0 = Dot(body.Velocity(), downhill);
  Steps(50);
  const float v1 = Dot(body.Velocity(), downhill);
  const float measured = (v1 - v0) / (50 * kStep);
  const float expected = 5.0f / 7.0f * kG * std::sin(angle * kDegToRad);
  EXPECT_NEAR(measured, expected, 0.05f * expected);
}

struct FastBallCase {
  float radius;  // m
};

class FastBall : public PhysicsTest, public ::testing::WithParamInterface<FastBallCase> {};

TEST_P(FastBall, At40MetresPerSecondDoesNotPassAThinFloorWithContinuousCollision) {
  const float radius = GetParam().radius;
  const float thickness = 0.2f;
  // Without a swept test the ball would jump over the floor in a single step.
  ASSERT_GT(40.0f * kStep, 2 * radius + thickness);
  Floor("floor", {0, 0, 0}, {10, thickness, 10});
  GameObject& ball = Ball("ball", {0, 3, 0}, radius);
  auto& body = *ball.GetComponent<RigidBody>();
  body.continuousCollision = true;
  body.velocity = {0, -40, 0};
  Steps(30);
  EXPECT_GT(ball.GetTransform().Position().y, 0.0f) << "the ball went through the floor";
  EXPECT_LT(ball.GetTransform().Position().y, 2 * radius) << "the ball should rest on the floor";
}

INSTANTIATE_TEST_SUITE_P(Table, FastBall, ::testing::Values(FastBallCase{0.1f}, FastBallCase{0.25f}));

struct BounceCase {
  const char* what;
  float floorBounciness;
  const char* combine;  // the floor's bounceCombine; the ball keeps bounciness 0, "average"
  float lowestShare;    // of the drop height regained at the top of the first bounce
  float highestShare;
};

class Bounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(Bounce, ReturnsTheShareOfTheDropHeightItsMaterialsGive) {
  const BounceCase c = GetParam();
  GameObject& floor = Floor("floor", {0, 0, 0});
  auto& floorBox = *floor.GetComponent<BoxCollider>();
  floorBox.bounciness = c.floorBounciness;
  floorBox.bounceCombine = c.combine;
  const float dropHeight = 2.0f;  // m, from the ball's bottom to the floor
  GameObject& ball = Ball("ball", {0, 0.5f + dropHeight, 0});
  ball.GetComponent<RigidBody>()->angularDamping = 0.0f;

  bool touched = false;
  float highest = 0.0f;  // of the ball's bottom after the first touch
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    const float bottom = ball.GetTransform().Position().y - 0.5f;
    if (bottom < 0.05f) touched = true;
    if (touched) highest = std::max(highest, bottom);
  }
  ASSERT_TRUE(touched);
  EXPECT_GE(highest, c.lowestShare * dropHeight) << c.what;
  EXPECT_LE(highest, c.highestShare * dropHeight) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Bounce,
                         ::testing::Values(BounceCase{"bounciness 1, maximum", 1.0f, "maximum", 0.8f, 1.05f},
                                           BounceCase{"bounciness 0", 0.0f, "average", 0.0f, 0.02f},
                                           // average of 1 and the ball's 0: half the speed, a quarter of the height
                                           BounceCase{"bounciness 1, average", 1.0f, "average", 0.17f, 0.33f}));

// A body of two colliders with different materials: each contact takes the material of the
// collider that touches, whichever of the two it is.
TEST_F(PhysicsTest, EachColliderOfABodyBouncesWithItsOwnMaterial) {
  Floor("floor", {0, 0, 0}, {40, 0.2f, 40});
  auto drop = [&](const std::string& name, float x, bool bouncyBelow) {
    GameObject& body = engine.CreateObject(name);
    body.GetTransform().SetPosition({x, 2.5f, 0});
    auto& rb = body.AddComponent<RigidBody>();
    rb.freezeRotationX = rb.freezeRotationY = rb.freezeRotationZ = true;  // lands flat
    auto part = [&](const char* partName, float y, bool bouncy) {
      GameObject& child = engine.CreateObject(name + partName);
      child.GetTransform().SetParent(&body.GetTransform(), false);
      child.GetTransform().SetLocalPosition({0, y, 0});
      auto& box = child.AddComponent<BoxCollider>();
      box.bounciness = bouncy ? 1.0f : 0.0f;
      box.bounceCombine = "maximum";
    };
    part("High", 3.0f, !bouncyBelow);  // first, so that the body's own material is not the lander's
    part("Low", -0.5f, bouncyBelow);   // the one that lands, 2 m above the floor
    return &body;
  };
  GameObject* bouncing = drop("bouncing", -8, true);
  GameObject* dead = drop("dead", 8, false);
  auto& b = *bouncing->GetComponent<RigidBody>();
  auto& d = *dead->GetComponent<RigidBody>();
  float bounceSpeed = 0.0f, deadSpeed = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    bounceSpeed = std::max(bounceSpeed, b.Velocity().y);
    deadSpeed = std::max(deadSpeed, d.Velocity().y);
  }
  EXPECT_GT(bounceSpeed, 4.0f) << "the bouncy collider landed (about 6.3 m/s down)";
  EXPECT_LT(deadSpeed, 1.0f) << "the dead collider landed (what is left is the floor pushing it out)";
}

struct CarryCase {
  const char* what;
  Vec3 platformVelocity;  // m/s, handed over as kinematic moves
  // Of the platform's travel, what the ball covers: a solid sphere that a surface starts moving
  // under it ends up rolling at 2/7 of the surface's speed; lifted, it goes all the way.
  float share;
};

class KinematicCarry : public PhysicsTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(KinematicCarry, PlatformMovedByKinematicMovesCarriesABallRestingOnIt) {
  const CarryCase c = GetParam();
  GameObject& platform = engine.CreateObject("platform");
  platform.GetTransform().SetPosition({0, 0, 0});
  auto& platformBody = platform.AddComponent<RigidBody>();
  platformBody.isKinematic = true;
  platform.AddComponent<BoxCollider>().size = {4, 0.5f, 4};
  GameObject& ball = Ball("ball", {0, 0.25f + 0.5f, 0});
  Steps(25);  // settle
  const Vec3 ballStart = ball.GetTransform().Position();

  const int steps = 50;
  for (int s = 1; s <= steps; ++s) {
    platformBody.MovePosition(c.platformVelocity * (s * kStep));
    Steps(1);
  }
  const Vec3 moved = ball.GetTransform().Position() - ballStart;
  const Vec3 travel = c.platformVelocity * (steps * kStep);
  EXPECT_NEAR(platform.GetTransform().Position().x, travel.x, 1e-4f) << c.what;
  EXPECT_NEAR(platform.GetTransform().Position().y, travel.y, 1e-4f) << c.what;
  EXPECT_LT((moved - travel * c.share).Length(), 0.1f * travel.Length()) << c.what;
  // Still resting on top.
  EXPECT_NEAR(ball.GetTransform().Position().y, platform.GetTransform().Position().y + 0.25f + 0.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Table, KinematicCarry,
                         ::testing::Values(CarryCase{"sideways", {1, 0, 0}, 2.0f / 7.0f},
                                           CarryCase{"upwards", {0, 0.8f, 0}, 1.0f}));

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityForcesAndVelocityUntilReleased) {
  GameObject& ball = Ball("ball", {0, 10, 0});
  auto& body = *ball.GetComponent<RigidBody>();
  body.SetKinematic(true);
  Steps(1);
  body.AddForce({0, 1000, 0});
  body.SetVelocity({5, 0, 0});
  body.SetAngularVelocity({0, 3, 0});
  Steps(10);
  EXPECT_EQ(ball.GetTransform().Position(), (Vec3{0, 10, 0}));
  EXPECT_TRUE(body.IsKinematic());

  body.SetKinematic(false);
  Steps(10);
  EXPECT_LT(ball.GetTransform().Position().y, 10.0f);
  EXPECT_LT(body.Velocity().y, 0.0f);
}

TEST_F(PhysicsTest, FrozenAxesKeepTheirPositionAndTurn) {
  GameObject& ball = Ball("ball", {0, 10, 0});
  auto& body = *ball.GetComponent<RigidBody>();
  body.freezePositionX = true;
  body.freezePositionY = true;
  body.freezeRotationY = true;
  Steps(1);
  body.SetVelocity({3, 3, 3});
  body.SetAngularVelocity({1, 1, 1});
  Steps(10);
  const Vec3 p = ball.GetTransform().Position();
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.y, 10.0f);
  EXPECT_GT(p.z, 0.5f);
  EXPECT_NEAR(body.AngularVelocity().y, 0.0f, 1e-6f);
  EXPECT_GT(body.AngularVelocity().x, 0.5f);
}

// A turntable is a free body held in place, set into the floor around it. Bullet gives a contact
// between it and a static collider no push (neither side can move along any axis), so the pair
// is not kept at all: no reports from the floor, the spin its script sets is kept exactly, and a
// ball still lands on it and is carried round.
TEST_F(PhysicsTest, APinnedTurntableMeetsBallsButNotTheFloorItIsSetInto) {
  GameObject& floor = Floor("floor", {0, 0, 0}, {20, 0.2f, 20});
  floor.GetComponent<BoxCollider>()->friction = 1.0f;
  GameObject& table = engine.CreateObject("turntable");
  table.GetTransform().SetPosition({0, 0.02f, 0});  // its bottom sinks 3 cm into the floor
  table.GetTransform().SetLocalScale({4, 0.1f, 4});
  table.AddComponent<CylinderCollider>();
  auto& body = table.AddComponent<RigidBody>();
  body.mass = 50;
  body.useGravity = false;
  body.angularDamping = 0;
  body.freezePositionX = body.freezePositionY = body.freezePositionZ = true;
  body.freezeRotationX = body.freezeRotationZ = true;
  Listen(table);
  GameObject& ball = Ball("ball", {1.2f, 1.0f, 0});

  const Quat start = table.GetTransform().Rotation();
  for (int i = 0; i < 50; ++i) {
    body.SetAngularVelocity({0, 1, 0});  // 1 rad/s, set every step as a spinning script does
    Steps(1);
  }
  EXPECT_NEAR(AngleBetween(start, table.GetTransform().Rotation()), 50 * kStep * kRadToDeg, 0.05f);
  bool heardFloor = false, heardBall = false;
  for (const Report& r : ReportsTo("turntable")) {
    heardFloor = heardFloor || r.other == "floor";
    heardBall = heardBall || r.other == "ball";
  }
  EXPECT_FALSE(heardFloor);
  EXPECT_TRUE(heardBall);
  const Vec3 p = ball.GetTransform().Position();
  EXPECT_NEAR(p.y, 0.12f + 0.5f, 0.05f) << "the ball rests on the turntable";
  EXPECT_GT(std::abs(p.z), 0.1f) << "the turntable carries the ball round";
}

// A body sleeps only when it has truly come to rest: slow coasting and slow spinning go on, a
// ball lying still on a floor does fall asleep (and so costs nothing per step).
TEST_F(PhysicsTest, SlowMotionGoesOnAndOnlyRestFallsAsleep) {
  Floor("floor", {0, 0, 0}, {200, 0.2f, 200});
  struct Row {
    const char* what;
    Vec3 velocity;         // m/s
    Vec3 angularVelocity;  // rad/s
  };
  const Row rows[] = {
      {"rolling at 0.25 m/s", {0, 0, 0.25f}, {0.25f / 0.5f, 0, 0}},
      {"rolling at 0.1 m/s", {0, 0, 0.1f}, {0.1f / 0.5f, 0, 0}},
      {"spinning in place at 0.3 rad/s", {}, {0, 0.3f, 0}},
  };
  std::vector<RigidBody*> moving;
  for (size_t i = 0; i < std::size(rows); ++i) {
    auto& body = *Ball(rows[i].what, {-40.0f + 10.0f * i, 0.5f, 0}).GetComponent<RigidBody>();
    body.angularDamping = 0.0f;
    body.velocity = rows[i].velocity;
    body.angularVelocity = rows[i].angularVelocity;
    moving.push_back(&body);
  }
  auto& resting = *Ball("resting", {40, 0.5f, 0}).GetComponent<RigidBody>();
  Steps(200);  // 4 s, twice the time a body needs to fall asleep
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_FALSE(moving[i]->IsSleeping()) << rows[i].what;
    EXPECT_NEAR(moving[i]->Velocity().z, rows[i].velocity.z, 0.02f) << rows[i].what;
    EXPECT_NEAR(moving[i]->AngularVelocity().y, rows[i].angularVelocity.y, 0.02f) << rows[i].what;
  }
  EXPECT_TRUE(resting.IsSleeping()) << "a ball lying still should sleep";
}

TEST_F(PhysicsTest, BodyWithoutGravityFloats) {
  GameObject& ball = Ball("ball", {0, 10, 0});
  ball.GetComponent<RigidBody>()->useGravity = false;
  Steps(20);
  EXPECT_EQ(ball.GetTransform().Position(), (Vec3{0, 10, 0}));
}

}  // namespace
}  // namespace tb::test
