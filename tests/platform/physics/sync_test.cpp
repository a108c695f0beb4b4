// SPDX-License-Identifier: MIT
// Transforms and the physics: writes by game code, the poses written back, interpolation, and
// the body's state as the tools dump it.
#include <nlohmann/json.hpp>

#include <cmath>

#include "physics_fixture.h"
#include "platform/core/reflection.h"
#include "platform/scene/scene_data.h"

namespace tb::test {
namespace {

TEST_F(PhysicsTest, WritingABodysPositionTeleportsItAndKeepsItsVelocity) {
  GameObject& ball = Ball("ball", {0, 10, 0});
  auto& body = *ball.GetComponent<RigidBody>();
  body.useGravity = false;
  body.velocity = {1, 0, 0};
  Steps(5);
  ball.GetTransform().SetPosition({-20, 3, 0});
  Steps(1);
  EXPECT_NEAR(ball.GetTransform().Position().x, -20.0f + 1.0f * kStep, 1e-4f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovingAStaticFloorByItsTransformMovesWhatItTouches) {
  GameObject& floor = Floor("floor", {0, 0, 0});
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  Steps(30);  // the ball comes to rest and may fall asleep
  floor.SetActive(true);
  floor.GetTransform().SetPosition({0, -5, 0});
  Steps(30);
  EXPECT_LT(ball.GetTransform().Position().y, -1.0f) << "the ball did not notice the floor go down";
  floor.GetTransform().SetPosition({0, -20, 0});
  ball.GetTransform().SetPosition({0, -19.0f, 0});
  Steps(60);
  EXPECT_NEAR(ball.GetTransform().Position().y, -19.9f + 0.5f, 0.02f) << "the floor's new place does not hold the ball";
}

// Static pieces are looked at only after one of their transforms changed; a change however
// made, after any number of quiet steps, still moves the piece.
TEST_F(PhysicsTest, AStaticPieceMovedAfterQuietStepsMovesHoweverItsTransformChanged) {
  struct Case {
    const char* how;
    bool throughParent;  // the floor's parent object is moved, not the floor itself
  };
  for (const Case c : {Case{"its own transform", false}, Case{"its parent's transform", true}}) {
    SCOPED_TRACE(c.how);
    GameObject& holder = engine.CreateObject(std::string("holder ") + c.how);
    GameObject& floor = Floor(std::string("floor ") + c.how, {0, 0, 0});
    floor.GetTransform().SetParent(&holder.GetTransform());
    GameObject& ball = Ball(std::string("ball ") + c.how, {0, 0.5f, 0});
    Steps(100);
    ASSERT_GT(ball.GetTransform().Position().y, 0.3f);
    (c.throughParent ? holder : floor).GetTransform().SetPosition({0, -5, 0});
    Steps(30);
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f) << "the ball did not notice the floor go down";
    engine.Destroy(holder);
    engine.Destroy(ball);
    Steps(1);
  }
}

TEST_F(PhysicsTest, InterpolatedBodyShowsABlendBetweenStepsAndKeepsTheTruePose) {
  GameObject& ball = Ball("ball", {0, 10, 0});
  auto& body = *ball.GetComponent<RigidBody>();
  body.interpolate = true;
  body.useGravity = false;
  body.velocity = {1, 0, 0};
  Steps(3);
  const float truth = body.Position().x;
  physics.AfterPhysics(0.25f);
  // A quarter of the way from the step before to the last one.
  EXPECT_NEAR(ball.GetTransform().Position().x, truth - 0.75f * 1.0f * kStep, 1e-5f);
  EXPECT_NEAR(body.Position().x, truth, 1e-6f);
  physics.BeforePhysics();
  EXPECT_NEAR(ball.GetTransform().Position().x, truth, 1e-6f);
}

// A pose written back is skipped while the body rests and its rotation is kept while its basis
// does not change; neither may hide game code's writes or a body woken again.
TEST_F(PhysicsTest, ASleepingBodyWokenOrMovedByGameCodeIsWrittenBackAndReported) {
  Floor("floor", {0, 0, 0});
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  Listen(ball);
  auto& body = *ball.GetComponent<RigidBody>();
  Transform& transform = ball.GetTransform();
  int steps = 0;
  while (!body.IsSleeping() && steps < 400) {
    Steps(1);
    ++steps;
  }
  ASSERT_TRUE(body.IsSleeping()) << "the resting ball never fell asleep";
  const uint64_t asleep = transform.ChangeCount();
  Steps(10);
  EXPECT_EQ(transform.ChangeCount(), asleep) << "a sleeping body's unchanged pose was written again";

  transform.SetPosition({1, 3, 0});  // lifted by game code: a teleport that wakes it
  reports.clear();
  Steps(1);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_NEAR(transform.Position().x, 1.0f, 1e-5f);
  EXPECT_LT(transform.Position().y, 3.0f) << "the lifted ball did not fall";
  EXPECT_EQ(transform.Position(), body.Position());
  ASSERT_FALSE(ReportsTo("ball").empty());
  EXPECT_EQ(ReportsTo("ball").back().event, Engine::ContactEvent::End) << "lifted off the floor, no end report";
  Steps(100);
  ASSERT_FALSE(ReportsTo("ball").empty());
  EXPECT_NEAR(transform.Position().y, 0.5f, 0.02f) << "the ball did not land again";
  EXPECT_EQ(ReportsTo("ball")[1].event, Engine::ContactEvent::Begin) << "landing again, no begin report";

  while (!body.IsSleeping() && steps < 1000) {
    Steps(1);
    ++steps;
  }
  ASSERT_TRUE(body.IsSleeping());
  body.AddForce({0, 0, 300});  // woken by a push
  Steps(5);
  EXPECT_GT(transform.Position().z, 0.05f) << "the pushed ball's pose was not written back";
  EXPECT_EQ(transform.Position(), body.Position());
}

TEST_F(PhysicsTest, ABodyThatOnlySlidesStillShowsTheRotationGameCodeOrBulletGaveIt) {
  GameObject& plank = engine.CreateObject("plank");
  plank.GetTransform().SetRotation(Quat::FromEuler({0, 30, 0}));
  auto& body = plank.AddComponent<RigidBody>();
  body.isKinematic = true;
  plank.AddComponent<BoxCollider>().size = {2, 0.2f, 1};
  auto sameRotation = [&] {
    const Quat shown = plank.GetTransform().Rotation();
    const Quat truth = body.Rotation();
    return std::abs(shown.x - truth.x) < 1e-6f && std::abs(shown.y - truth.y) < 1e-6f &&
           std::abs(shown.z - truth.z) < 1e-6f && std::abs(shown.w - truth.w) < 1e-6f;
  };
  for (int step = 1; step <= 5; ++step) {
    body.MovePosition({0.1f * static_cast<float>(step), 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(plank.GetTransform().Position().x, 0.5f, 1e-6f);
  EXPECT_TRUE(sameRotation());

  // The same turn written as the other quaternion is no move; the next pose written back shows
  // Bullet's again, although the body's basis did not change.
  const Quat q = plank.GetTransform().Rotation();
  plank.GetTransform().SetRotation({-q.x, -q.y, -q.z, -q.w});
  body.MovePosition({0.6f, 0, 0});
  Steps(1);
  EXPECT_TRUE(sameRotation()) << "the transform kept game code's rotation over the one written back";

  plank.GetTransform().SetRotation(Quat::FromEuler({0, 75, 0}));  // a real turn
  body.MovePosition({0.7f, 0, 0});
  Steps(1);
  EXPECT_NEAR(plank.GetTransform().EulerAngles().y, 75.0f, 1e-3f);
  EXPECT_TRUE(sameRotation());
  EXPECT_NEAR(plank.GetTransform().Position().x, 0.7f, 1e-6f);
}

struct Trajectory {
  std::vector<Vec3> truePositions;
  bool showedBlend = false;
};

// A ball rolling across a floor at 60 frames a second, in a world of its own.
Trajectory RollAtSixtyFps(bool interpolate) {
  PhysicsSystem physics;
  Engine engine;
  engine.AddSystem(&physics);
  GameObject& floor = engine.CreateObject("floor");
  floor.GetTransform().SetPosition({0, -0.1f, 0});
  floor.AddComponent<BoxCollider>().size = {100, 0.2f, 100};
  GameObject& ball = engine.CreateObject("ball");
  ball.GetTransform().SetPosition({0, 3, 0});
  auto& body = ball.AddComponent<RigidBody>();
  body.interpolate = interpolate;
  body.velocity = {2, 0, 1};
  ball.AddComponent<SphereCollider>();
  Trajectory result;
  for (int frame = 0; frame < 120; ++frame) {
    engine.RunFrame(1.0 / 60.0);
    result.truePositions.push_back(body.Position());
    result.showedBlend |= !(ball.GetTransform().Position() == body.Position());
  }
  return result;
}

TEST(PhysicsInterpolation, SixtyFramesASecondGiveTheSameMotionWithOrWithoutIt) {
  const Trajectory plain = RollAtSixtyFps(false);
  const Trajectory smooth = RollAtSixtyFps(true);
  EXPECT_EQ(plain.truePositions, smooth.truePositions);
  EXPECT_FALSE(plain.showedBlend);
  EXPECT_TRUE(smooth.showedBlend) << "the interpolated ball never showed an in-between pose";
}

TEST_F(PhysicsTest, StateDumpShowsVelocityAngularVelocityAndKinematicFlag) {
  GameObject& ball = Ball("ball", {0, 10, 0});
  auto& body = *ball.GetComponent<RigidBody>();
  body.angularVelocity = {0, 2, 0};
  Steps(10);
  const TypeInfo& type = body.Type();
  Json dump = Json::object();
  for (const char* name : {"velocity", "angularVelocity", "isKinematic"}) {
    const FieldInfo* field = type.FindField(name);
    ASSERT_TRUE(field) << name;
    field->dump(body, dump[name]);
  }
  EXPECT_NEAR(dump["velocity"][1].get<float>(), -9.81f * 10 * kStep, 1e-3f);
  EXPECT_NEAR(dump["angularVelocity"][1].get<float>(), body.AngularVelocity().y, 1e-6f);
  EXPECT_GT(dump["angularVelocity"][1].get<float>(), 1.5f);
  EXPECT_EQ(dump["isKinematic"], false);
}

TEST_F(PhysicsTest, SceneFileSetsUpBodiesAndColliders) {
  std::vector<std::string> errors;
  auto data = ParseSceneText(R"({"objects":[
      {"id":"floor","tag":"Floor","position":[0,-0.25,0],"scale":[10,0.5,10],
       "components":[{"type":"BoxCollider","friction":1.0}]},
      {"id":"Player","tag":"Player","position":[0,3,0],
       "components":[{"type":"RigidBody","mass":2,"angularDamping":0,"interpolate":true},
                     {"type":"SphereCollider","radius":0.5}]},
      {"id":"ramp","position":[5,0,0],
       "components":[{"type":"MeshCollider","vertices":[[0,0,0],[2,0,0],[2,1,2],[0,1,2]],
                      "indices":[0,2,1,0,3,2]}]}]})",
                             "scenes/Inline.json", "Inline", errors);
  ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
  ASSERT_EQ(engine.LoadSceneNow(*data), "");
  Steps(100);
  GameObject* ball = engine.Find("Player");
  ASSERT_TRUE(ball);
  // Scaled by its object, the 1 m box is a 0.5 m slab with its top at 0.
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_EQ(ball->GetComponent<RigidBody>()->Mass(), 2.0f);
  EXPECT_EQ(physics.Stats().staticColliders, 2);
  EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

}  // namespace
}  // namespace tb::test
