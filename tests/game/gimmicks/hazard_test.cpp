// SPDX-License-Identifier: MIT
// Bridges, falling floors, blowers and position limits, on a stage run headless.
#include <string>
#include <vector>

#include "common/names.h"
#include "gimmick_stage.h"
#include "gimmicks/blower_area_script.h"
#include "gimmicks/bridge.h"
#include "gimmicks/button_on_off.h"
#include "gimmicks/move_limit_controller.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"

namespace tb::test {

// Notes the game-clock time of the ball's first touch (to time the falling floor against).
class TouchClock : public Component {
 public:
  float touchedAt = -1.0f;  // s, game clock; -1 before the first touch
  static void Describe(TypeBuilder<TouchClock>&) {}
  // Only the first contact with a player-tagged object is kept. Later bounces find touchedAt at
  // zero or above and leave it alone, so the falling-floor test measures from a fixed moment.
  void OnContactBegin(const Contact& contact) override {
    if (touchedAt < 0 && contact.other->CompareTag(tags::kPlayer)) touchedAt = time::GameTime();
  }
};
// Makes the class available to scene JSON under the type name that the tile object uses.
TILTBALL_COMPONENT(TouchClock);

namespace {

// Each string has to be one complete JSON object without a trailing comma, because the commas are
// added here. An empty list gives an empty objects array.
std::string Scene(const std::vector<std::string>& objects) {
  std::string json = R"({"objects":[)";
  for (size_t i = 0; i < objects.size(); ++i) json += (i ? "," : "") + objects[i];
  return json + "]}";
}

// The box is 1 high and centred at -0.5, so its top face lies at y = 0.
const std::string kFloor = R"({"id":"floor","name":"Floor","tag":"Floor","position":[0,-0.5,0],
    "components":[{"type":"BoxCollider","size":[40,1,40]}]})";

class Hazards : public GimmickStage {};

// The plank is 0.2 high and centred at 0.1, so it lies on the floor with its top at 0.2. The crate
// waits at x = 10, clear of the plank, until the test places it. The plank is kinematic in the
// scene, so finding it free after one frame proves that the component wrote the state and did not
// just inherit it.
TEST_F(Hazards, BridgePieceIsHeldWhileABoxRestsOnItAndFreeOtherwise) {
  Load(Scene({kFloor,
              R"({"id":"plank","name":"Plank","tag":"WoodBridge","position":[0,0.1,0],"components":[
                  {"type":"RigidBody","mass":2,"isKinematic":true},{"type":"BoxCollider","size":[2,0.2,4]},{"type":"Bridge"}]})",
              R"({"id":"crate","name":"Crate","tag":"Box","position":[10,0.5,0],"components":[
                  {"type":"RigidBody","mass":1},{"type":"BoxCollider"}]})"}));
  auto& bridge = Get<Bridge>("Plank");
  Frames(1);
  EXPECT_FALSE(bridge.rb->IsKinematic()) << "the first tick frees it, whatever the scene set";

  Place("Crate", {0, 0.7f, 0});
  Frames(5);
  EXPECT_TRUE(bridge.onBox);
  EXPECT_TRUE(bridge.rb->IsKinematic()) << "held while the box rests on it";

  Place("Crate", {10, 0.5f, 0});
  // The crate is moved away by hand, and the end of the contact has to reach the bridge before
  // onBox clears; two frames allow for that.
  Frames(2);
  EXPECT_FALSE(bridge.onBox);
  EXPECT_FALSE(bridge.rb->IsKinematic()) << "free again once the box has gone";
}

TEST_F(Hazards, FallingFloorDropsFallTimeScaledSecondsAfterTheFirstTouch) {
  // Both runs must release the tile at the same game-clock delay. The 40 frozen frames add nothing
  // to that clock, so a countdown in frames or real time would release too early in the second
  // run.
  for (int pausedFrames : {0, 40}) {
    SCOPED_TRACE("paused for " + std::to_string(pausedFrames) + " frames");
    Load(Scene({R"({"id":"tile","name":"Tile","tag":"Floor","position":[0,-0.25,0],"components":[
                    {"type":"RigidBody","isKinematic":true},{"type":"BoxCollider","size":[3,0.5,3]},
                    {"type":"FallFloor","fallTime":2},{"type":"TouchClock"}]})",
                Ball({0, 1.5f, 0})}));
    auto& touch = Get<TouchClock>("Tile");
    auto& body = Get<RigidBody>("Tile");
    while (touch.touchedAt < 0 && time::GameTime() < 5) Frames(1);
    // The loop above gives up after 5 s of game time, so a ball that misses the tile ends in this
    // failure and not in an endless wait.
    ASSERT_GE(touch.touchedAt, 0) << "the ball lands on the tile";

    // At 0.02 s a step this is 0.5 s, which puts the pause well inside the 2 s wait.
    Frames(25);
    GetEngine().SetTimeScale(0);
    Frames(pausedFrames);
    // Time has to run again before the next loop, whose exit limit is on the game clock; with the
    // scale at zero that limit would never be reached.
    GetEngine().SetTimeScale(1);
    // Normally ends when the body is freed. The assertion inside fails if the tile is still held
    // once 2 s are up, and the check after the loop catches one that was freed too early.
    while (body.IsKinematic() && time::GameTime() < touch.touchedAt + 3) {
      ASSERT_LT(time::GameTime(), touch.touchedAt + 2 - 1e-3f) << "held until fallTime has passed";
      Frames(1);
    }
    EXPECT_NEAR(time::GameTime(), touch.touchedAt + 2, 1e-3f) << "free at fallTime on the game clock";
    const float top = Pos("Tile").y;
    Frames(30);
    // Free fall for 30 steps, or 0.6 s, covers about 1.8 m, so half a metre leaves a wide margin.
    EXPECT_LT(Pos("Tile").y, top - 0.5f) << "and falls under gravity";
  }
}

TEST_F(Hazards, BlowerAddsItsForceOverEachStepWhileTheBallIsInside) {
  // Cleared before loading, so that entries left by earlier scenes do not count towards the
  // blower's lines.
  ClearLog();
  Load(Scene({Ball({0, 5, 0}, 2.0f),
              R"({"id":"blower","name":"Blower","position":[0,5,0],"components":[
                  {"type":"BoxCollider","isTrigger":true,"size":[4,8,4]},{"type":"BlowerAreaScript","yForce":15}]})",
              R"({"id":"crate","name":"Crate","tag":"Box","position":[1,5,0],"components":[
                  {"type":"RigidBody","mass":1,"useGravity":false},{"type":"BoxCollider","size":[0.2,0.2,0.2]}]})"}));
  auto& ball = Get<RigidBody>("Player");
  Frames(3);  // the first report arrives after the first step, its push acts in the next
  EXPECT_EQ(Get<BlowerAreaScript>("Blower").playerRb, &ball);
  // Taken as a baseline, because the number of reports during the first three frames is not what
  // is being tested.
  const int before = LogCount("Blower Enter");
  EXPECT_GE(before, 1);
  // The ball's mass is 2, so the push gives 7.5 m/s² against gravity's 9.81. The sum is -2.31
  // m/s², or -0.0462 m/s a step: the ball still sinks, only more slowly, and stays inside the 8 m
  // high volume for the ten steps.
  const float expected = (15.0f / 2.0f - 9.81f) * 0.02f;  // m/s per step: push over mass, and gravity
  for (int step = 0; step < 10; ++step) {
    const float vy = ball.Velocity().y;
    Frames(1);
    ASSERT_NEAR(ball.Velocity().y - vy, expected, 1e-4f) << "step " << step;
  }
  // The crate sits inside the same volume the whole time, so counting it as well would give 20 new
  // lines.
  EXPECT_EQ(LogCount("Blower Enter"), before + 10) << "once per step for the ball, never for the box";
  // The crate has no gravity and touches nothing, so any vertical speed could only come from the
  // blower.
  EXPECT_NEAR(Get<RigidBody>("Crate").Velocity().y, 0.0f, 1e-6f) << "only the ball is pushed";
}

// Wiring faults of the scene (a switch object that is no switch, a gimmick without the body it
// moves, a blower with no ball) are warned about once and the stage plays on.
TEST_F(Hazards, MiswiredGimmicksWarnOnceAndStandStill) {
  // Bodiless accounts for four of the seven warnings: two movers, a bridge and a falling floor,
  // none with a RigidBody. The other three come from the sign used as a switch, the switch with no
  // renderer and the blower. The ball keeps the Player tag but is named Ball, unlike in the other
  // tests.
  Load(Scene(
      {R"({"id":"sign","name":"NotASwitch","position":[0,-20,0]})",
       R"({"id":"p","name":"Platform","components":[{"type":"MoveObjectScript","moveValueX":2,"movSpeed":1,
                  "loopOnOff":true,"buttonObj":"sign"}]})",
       R"({"id":"q","name":"Bodiless","position":[5,0,0],"components":[{"type":"MoveRigidbodyObject","moveValueX":2,
                  "movSpeed":1,"awake":true,"loopOnOff":true},{"type":"RotationRigidbodyObject","rotateValueY":1,
                  "rotateSpeed":1,"awake":true,"loopOnOff":true},{"type":"Bridge"},{"type":"FallFloor"}]})",
       R"({"id":"sw","name":"Dark","tag":"RedButton","position":[0,-40,0],"components":[
                  {"type":"BoxCollider","isTrigger":true},{"type":"ButtonOnOff"}]})",
       R"({"id":"blower","name":"Blower","components":[{"type":"BoxCollider","isTrigger":true},
                  {"type":"BlowerAreaScript","yForce":15}]})",
       R"({"id":"ball","name":"Ball","tag":"Player","components":[{"type":"RigidBody","useGravity":false},
                  {"type":"SphereCollider"}]})"}));
  Frames(10);
  // Dark lies 40 below the ball, so the press is delivered by hand instead of through a real
  // overlap.
  Report("Dark", Engine::ContactEvent::TriggerEnter, "Ball");
  Report("Bodiless", Engine::ContactEvent::Begin, "Ball");
  // The second run of frames gives each fault time to warn again, so a total of seven also shows
  // that none repeats.
  Frames(10);
  EXPECT_EQ(Pos("Platform"), Vec3{}) << "a switch without ButtonOnOff never counts as pressed";
  EXPECT_EQ(Pos("Bodiless"), (Vec3{5, 0, 0}));
  EXPECT_TRUE(Get<ButtonOnOff>("Dark").buttonOnOff) << "a switch without a renderer presses but cannot light";
  EXPECT_GT(LogCount("Blower Enter"), 0) << "the ball is in the blower, which has nobody to push";
  EXPECT_EQ(Warnings().size(), 7u) << "one for each fault: switch, 2 bodies, bridge, fall, renderer, blower";
}

TEST_F(Hazards, PositionLimitsAroundTheStart) {
  struct Row {
    Vec3 minPos, maxPos;
    Vec3 pushedTo, expected;  // relative to the start
  };
  // Zero limits on y and z pin those axes, so a push of (5, 1, -1) ends at (2, 0, 0). In the
  // crossed rows the lower limit of 1 is tested first and only one limit acts: 0.5 is below 1 and
  // goes to 1, while 1 is not below itself but is above -1 and goes to -1.
  const Row table[] = {
      {{-2, 0, 0}, {2, 0, 0}, {5, 1, -1}, {2, 0, 0}},
      {{-2, 0, 0}, {2, 0, 0}, {-3, 0, 0}, {-2, 0, 0}},
      {{-2, 0, 0}, {2, 0, 0}, {1.5f, 0, 0}, {1.5f, 0, 0}},
      // Lower limit above the upper: below the lower goes to the lower, anything else to the upper.
      {{1, 0, 0}, {-1, 0, 0}, {-3, 0, 0}, {1, 0, 0}},
      {{1, 0, 0}, {-1, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}},
      {{1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
      {{1, 0, 0}, {-1, 0, 0}, {5, 0, 0}, {-1, 0, 0}},
  };
  // No component is zero, so limits taken from the world origin instead of the start would give
  // wrong positions.
  const Vec3 start{10, 2, -4};
  for (const Row& row : table) {
    // snprintf never writes past the buffer but cuts longer text short, so a longer scene needs a
    // larger array.
    char json[400];
    std::snprintf(json, sizeof json,
                  R"({"objects":[{"id":"p","name":"P","position":[10,2,-4],"components":[{"type":"MoveLimitController",
                     "minPos":[%g,%g,%g],"maxPos":[%g,%g,%g]}]}]})",
                  row.minPos.x, row.minPos.y, row.minPos.z, row.maxPos.x, row.maxPos.y, row.maxPos.z);
    Load(json);
    Frames(1);
    // The start must be recorded before Place moves the object, because the limits are measured
    // from it.
    EXPECT_EQ(Get<MoveLimitController>("P").objPos, start);
    Place("P", start + row.pushedTo);
    Frames(1);
    const Vec3 p = Pos("P") - start;
    EXPECT_NEAR(p.x, row.expected.x, 1e-5f) << "pushed to x " << row.pushedTo.x;
    EXPECT_NEAR(p.y, row.expected.y, 1e-5f);
    EXPECT_NEAR(p.z, row.expected.z, 1e-5f);
  }
}

}  // namespace
}  // namespace tb::test
