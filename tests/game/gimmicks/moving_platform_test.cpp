// SPDX-License-Identifier: MIT
// Moving platforms: the ping-pong and one-way laws, which clock each member runs on, and what one
// switch does to several platforms.
#include <cmath>
#include <string>
#include <vector>

#include "gimmick_stage.h"
#include "gimmicks/button_on_off.h"
#include "gimmicks/move_object_script.h"
#include "gimmicks/move_rigidbody_object.h"
#include "gimmicks/move_transform_object.h"
#include "gimmicks/slide_law.h"
#include "gimmicks/sliding_platform.h"
#include "platform/core/time.h"

namespace tb::test {
namespace {

using Event = Engine::ContactEvent;
using gimmicks::LoopCoordinate;
using gimmicks::OneWayCoordinate;

// Checks platforms that slide along one axis, first through the pure position formulas and then in
// small scenes built from JSON strings. Switch and Platform write the objects, Scene joins them,
// and a test then alternates Frames with a press, either reported directly or made by the ball
// resting on the switch. Expected positions are mostly computed from the same formulas with either
// the game clock or the pressed time, since telling those two apart is a main concern here. The
// game clock carries on across Load and starts again with Restart, so a test that depends on
// absolute time has to allow for what ran before it. This tolerance covers float rounding in
// positions.
constexpr float kTolerance = 1e-4f;

// A latching or hold switch far from everything, pressed by Report or by the ball.
std::string Switch(bool stay, Vec3 p = {0, 0, 0}) {
  // The trigger is 0.6 high and centred 0.3 above the object, so it reaches from the switch's own
  // height up to 0.6. A ball centred at 0.5 above the same spot is inside it, and one moved 4
  // along x is well outside the half-width of 0.6.
  return R"({"id":"sw","name":"Switch","tag":"RedButton","position":[)" + std::to_string(p.x) + "," +
         std::to_string(p.y) + "," + std::to_string(p.z) + R"(],
    "components":[{"type":"MeshRenderer","mesh":"cylinder"},
                  {"type":"BoxCollider","isTrigger":true,"size":[1.2,0.6,1.2],"center":[0,0.3,0]},
                  {"type":"ButtonOnOff","stay":)" +
         (stay ? "true" : "false") + "}]}";
}

// A platform object with `component` and its settings, e.g. "\"moveValueX\":2,\"movSpeed\":1".
std::string Platform(const std::string& name, const std::string& component, Vec3 p, const std::string& settings) {
  // Only this component gets a RigidBody here. Gravity is off, so that any movement comes from the
  // component and not from falling.
  const bool rigid = component == "MoveRigidbodyObject";
  // The settings are pasted in after a comma and closed by the braces at the end, so they must be
  // non-empty and must not end in a comma or a brace.
  return R"({"id":")" + name + R"(","name":")" + name + R"(","tag":"MoveFloor","position":[)" + std::to_string(p.x) +
         "," + std::to_string(p.y) + "," + std::to_string(p.z) + R"(],"components":[
    {"type":"BoxCollider","size":[2,0.4,2]},)" +
         (rigid ? R"({"type":"RigidBody","useGravity":false},)" : "") + R"({"type":")" + component + R"(",)" +
         settings + "}]}";
}

// The objects keep the order of the list, with a comma before each one but the first.
std::string Scene(const std::vector<std::string>& objects) {
  std::string json = R"({"objects":[)";
  for (size_t i = 0; i < objects.size(); ++i) json += (i ? "," : "") + objects[i];
  return json + "]}";
}

// Report names Player as the other object, so a ball has to exist even when it plays no part. This
// one starts 20 up and 30 away, clear of the switch and the platforms.
const std::string kBallAway = Ball({0, 20, 30});

class MovingPlatforms : public GimmickStage {};

TEST(SlideLaw, PingPongAndOneWayTargets) {
  struct Row {
    float travel, t, speed, offset;  // offset of the loop target from the start
  };
  // The distance t × speed is folded back and forth over the length of the travel, and its sign is
  // put back afterwards. For travel -3 at t 4.5, the distance 4.5 folds at 3 to 1.5, giving -1.5.
  // For travel 2 at t 8.5, two full periods of 4 drop out and 0.5 is left.
  const Row loop[] = {
      {2, 0, 1, 0}, {2, 1, 1, 1},         {2, 2, 1, 2},   {2, 3, 1, 1},         {2, 4, 1, 0},  {2, 6, 1, 2},
      {2, 1, 2, 2}, {-3, 1.5f, 1, -1.5f}, {-3, 3, 1, -3}, {-3, 4.5f, 1, -1.5f}, {-3, 6, 1, 0}, {2, 8.5f, 1, 0.5f},
  };
  for (const Row& row : loop) {
    EXPECT_NEAR(LoopCoordinate(10, row.travel, row.t, row.speed), 10 + row.offset, kTolerance)
        << "travel " << row.travel << " at t " << row.t << " speed " << row.speed;
  }
  // One-way: the whole travel in 1 / speed seconds, whatever its length; not clamped at the end.
  EXPECT_NEAR(OneWayCoordinate(1, 8, 0.5f, 1), 5, kTolerance);
  EXPECT_NEAR(OneWayCoordinate(1, -2, 0.5f, 1), 0, kTolerance);
  EXPECT_NEAR(OneWayCoordinate(1, 2, 1.5f, 1), 4, kTolerance);
  // The first argument is the distance covered and the second the travel. The comparison follows
  // the sign of the travel, and landing exactly on the end counts as being there.
  EXPECT_FALSE(gimmicks::OneWayAtEnd(1.99f, 2));
  EXPECT_TRUE(gimmicks::OneWayAtEnd(2, 2));
  EXPECT_TRUE(gimmicks::OneWayAtEnd(-3.1f, -3));
  EXPECT_FALSE(gimmicks::OneWayAtEnd(-2.9f, -3));
}

TEST_F(MovingPlatforms, SelfStartedLoopFollowsTheGameClockOnItsFirstNonZeroAxis) {
  // A has travel on both X and Y, to show that only the first is used. Down leaves X out, so its Y
  // travel becomes the active axis.
  Load(Scene(
      {Platform("A", "MoveObjectScript", {1, 2, 3},
                R"("moveValueX":2,"moveValueY":5,"movSpeed":1,"awake":true,"loopOnOff":true)"),
       Platform("B", "MoveTransformObject", {1, 6, 3}, R"("moveValueX":2,"movSpeed":1,"awake":true,"loopOnOff":true)"),
       Platform("Down", "MoveObjectScript", {8, 2, 3},
                R"("moveValueY":-3,"movSpeed":1,"awake":true,"loopOnOff":true)")}));
  float lowest = 2;
  // 250 steps are 5 s. That covers a full 4 s period of A and B and takes Down past its turning
  // point at 3 s.
  for (int frame = 1; frame <= 250; ++frame) {
    Frames(1);
    const float clock = time::GameTime();
    const Vec3 a = Pos("A");
    // Computed from the clock as read after the step and not from the frame number, so it holds
    // wherever the clock stood when the scene was loaded.
    ASSERT_NEAR(a.x, 1 + gimmicks::PingPong(clock, 2), kTolerance) << "frame " << frame;
    ASSERT_EQ(a.y, 2.0f) << "moveValueY is never read while X moves";
    ASSERT_EQ(a.z, 3.0f);
    ASSERT_NEAR(Pos("B").x, a.x, kTolerance) << "equal platforms move in step";
    const float down = Pos("Down").y;
    ASSERT_LE(down, 2 + kTolerance);
    ASSERT_GE(down, -1 - kTolerance);
    lowest = std::min(lowest, down);
  }
  // Down starts at 2 and travels -3, so its turning point is -1. It moves 0.02 a step and need not
  // land on that point exactly, hence the wider margin.
  EXPECT_NEAR(lowest, -1, 0.05f) << "negative travel swings below the start";
}

// Which time each member and mode runs on: idle for 1 s of game clock, then pressed for 0.5 s.
TEST_F(MovingPlatforms, TimeBaseOfEachMemberAndMode) {
  // Game is the running game clock. Elapsed is the time added up while the switch is pressed.
  enum class Clock { Game, Elapsed };
  struct Row {
    const char* component;
    bool awake, loop;
    Clock clock;
  };
  // Self-started rows use the game clock and switch-started one-way rows use pressed time. The
  // components differ in the switch-started loop: MoveRigidbodyObject counts pressed time, the
  // other two read the game clock.
  const Row table[] = {
      {"MoveObjectScript", true, true, Clock::Game},        {"MoveObjectScript", true, false, Clock::Game},
      {"MoveObjectScript", false, true, Clock::Game},       {"MoveObjectScript", false, false, Clock::Elapsed},
      {"MoveTransformObject", true, true, Clock::Game},     {"MoveTransformObject", true, false, Clock::Game},
      {"MoveTransformObject", false, true, Clock::Game},    {"MoveTransformObject", false, false, Clock::Elapsed},
      {"MoveRigidbodyObject", true, true, Clock::Game},     {"MoveRigidbodyObject", true, false, Clock::Game},
      {"MoveRigidbodyObject", false, true, Clock::Elapsed}, {"MoveRigidbodyObject", false, false, Clock::Elapsed},
  };
  // The idle second is what separates the clocks: at the end the game clock reads 1.5 s and the
  // pressed time 0.5 s. A one-way platform would be at 5.6 on the first and at 5.2 on the second,
  // so using the wrong one is caught.
  const int kIdle = 50, kPressed = 25;  // frames, one step each
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.component) + (row.awake ? " self-started" : " switch-started") +
                 (row.loop ? " loop" : " one-way"));
    // At speed 0.1 a one-way trip takes 10 s, so none of the rows reaches its end within the 1.5
    // s.
    const std::string settings = std::string(R"("moveValueX":4,"movSpeed":0.1,"buttonObj":"sw","awake":)") +
                                 (row.awake ? "true" : "false") + R"(,"loopOnOff":)" + (row.loop ? "true" : "false");
    Restart();  // each row starts its clock with the application
    Load(Scene({Switch(false), kBallAway, Platform("P", row.component, {5, 1, 0}, settings)}));
    Frames(kIdle);
    if (!row.awake) {
      EXPECT_EQ(Pos("P").x, 5.0f) << "a switch-started platform waits for its switch";
    }
    Report("Switch", Event::TriggerEnter, "Player");
    Frames(kPressed);

    const float elapsed = kPressed * static_cast<float>(kStep);
    const float t = row.clock == Clock::Game ? time::GameTime() : elapsed;
    const float expected = row.loop ? LoopCoordinate(5, 4, t, 0.1f) : OneWayCoordinate(5, 4, t, 0.1f);
    EXPECT_NEAR(Pos("P").x, expected, kTolerance);
    // On the game clock timeElapsed has to stay at zero even though the switch is pressed.
    const bool accumulates = !row.awake && (row.clock == Clock::Elapsed);
    // The cast to the shared base lets one check read timeElapsed from all three component types.
    auto& platform = *dynamic_cast<SlidingPlatform*>(Obj("P").GetComponent(row.component));
    EXPECT_NEAR(platform.timeElapsed, accumulates ? elapsed : 0.0f, kTolerance);
    EXPECT_EQ(Pos("P").y, 1.0f);
  }
}

TEST_F(MovingPlatforms, SelfStartedOneWayCountsTheClockFromTheApplicationsStart) {
  const std::string oneWay = R"("moveValueX":3,"movSpeed":1,"awake":true)";
  Load(Scene({Platform("P", "MoveObjectScript", {0, 1, 0}, oneWay)}));
  Frames(1);
  // One step puts the clock at 0.02 s, and at speed 1 that is 0.02 of the travel of 3, or 0.06.
  EXPECT_NEAR(Pos("P").x, 0.02f * 3, kTolerance) << "that fraction of the way along";

  Frames(99);  // 2 s since the start; a stage loaded now finds the clock past 1 / movSpeed
  Load(Scene({Platform("P", "MoveObjectScript", {0, 1, 0}, oneWay)}));
  Frames(1);
  const float first = Pos("P").x;
  // The clock reads about 2.02 s, so the platform lands near 6.06 although its travel is 3.
  // One-way positions are not clamped, and the end test stops the platform only after it has
  // moved.
  EXPECT_NEAR(first, time::GameTime() * 3, kTolerance) << "the first step lands beyond the end";
  Frames(10);
  EXPECT_EQ(Pos("P").x, first) << "and it moves no further";
}

TEST_F(MovingPlatforms, SwitchStartedLoopPhaseComesFromTheClockOrFromPressedTime) {
  const std::string settings = R"("moveValueX":2,"movSpeed":1,"loopOnOff":true,"buttonObj":"sw")";
  Load(Scene({Switch(false), kBallAway, Platform("Direct", "MoveObjectScript", {0, 1, 5}, settings),
              Platform("Body", "MoveRigidbodyObject", {0, 1, 10}, settings)}));
  Frames(75);  // 1.5 s on the clock
  Report("Switch", Event::TriggerEnter, "Player");
  Frames(1);
  // After 76 steps the clock reads 1.52 s, so Direct leaves its start and appears at 1.52 in one
  // step, while Body has moved only 0.02.
  EXPECT_NEAR(Pos("Direct").x, gimmicks::PingPong(time::GameTime(), 2), kTolerance) << "jumps to where the clock says";
  EXPECT_NEAR(Pos("Body").x, gimmicks::PingPong(0.02f, 2), kTolerance) << "starts from its start";
}

TEST_F(MovingPlatforms, HoldSwitchFreezesAOneWayPlatformHalfWayAndPressingAgainResumesIt) {
  // The ball sits in the hold switch's volume; moving it away releases the switch.
  Load(Scene({R"({"id":"floor","name":"Floor","tag":"Floor","position":[0,-0.5,0],
                  "components":[{"type":"BoxCollider","size":[10,1,10]}]})",
              Switch(true), Ball({0, 0.5f, 0}),
              Platform("P", "MoveObjectScript", {0, 1, 20}, R"("moveValueZ":2,"movSpeed":1,"buttonObj":"sw")")}));
  // 27 steps are 0.54 s, which at 2 units a second is about 1.08. The range around 1 leaves room
  // for the steps it takes before the resting ball is noticed.
  Frames(27);
  const float halfWay = Pos("P").z - 20;
  EXPECT_GT(halfWay, 0.8f);
  EXPECT_LT(halfWay, 1.2f);

  Place("Player", {4, 0.5f, 0});
  // The release is noticed through the physics step, so the platform may still move before the
  // position is sampled. Sampling at once would make the exact comparison below fail.
  Frames(2);
  const float stopped = Pos("P").z;
  Frames(30);
  EXPECT_EQ(Pos("P").z, stopped) << "released: it stays where it is, no time accumulates";
  EXPECT_FALSE(Get<ButtonOnOff>("Switch").buttonStay);

  Place("Player", {0, 0.5f, 0});
  // 1.2 s is more than the half-second or so still to go, so the platform has arrived and stopped
  // by then.
  Frames(60);
  const float travelled = Pos("P").z - 20;
  EXPECT_GE(travelled, 2.0f) << "resumed to its end";
  // The end is noticed only after a step has reached or passed it, and a step here covers 0.02 × 1
  // × 2 = 0.04.
  EXPECT_LE(travelled, 2.0f + 0.02f * 1 * 2 + kTolerance) << "at most one step's travel past the end";
  Frames(20);
  EXPECT_EQ(Pos("P").z - 20, travelled) << "and stays there while the ball holds the switch";
}

TEST_F(MovingPlatforms, OneLatchingSwitchDrivingTwoOneWayPlatformsStopsTheSlowerWhenTheFasterArrives) {
  // The slow one steps before the fast one, so each new press moves it by one step.
  Load(Scene({Switch(false), kBallAway,
              Platform("Slow", "MoveRigidbodyObject", {0, 1, 10}, R"("moveValueX":2,"movSpeed":0.5,"buttonObj":"sw")"),
              Platform("Fast", "MoveObjectScript", {0, 1, 5}, R"("moveValueX":2,"movSpeed":1,"buttonObj":"sw")"),
              R"({"id":"turn","name":"Turner","components":[{"type":"RotationObject","rotateValueY":2,"rotateSpeed":1,
                  "loopOnOff":true,"buttonObj":"sw"}]})"}));
  auto& button = Get<ButtonOnOff>("Switch");
  Frames(1);
  Report("Switch", Event::TriggerEnter, "Player");
  // The fast platform arrives after 50 steps and clears the shared switch. By then the slow one
  // has moved 50 × 0.02 × 0.5 × 2 = 1.0, half its travel.
  Frames(60);  // the fast one needs 1 s, the slow one 2 s of pressed time

  EXPECT_GE(Pos("Fast").x, 2.0f);
  EXPECT_FALSE(button.buttonOnOff) << "the platform at its end released the switch";
  const float slow = Pos("Slow").x;
  EXPECT_NEAR(slow, 1.0f, 0.05f) << "stopped where it was, about half-way";
  const Quat turned = Obj("Turner").GetTransform().Rotation();
  Frames(10);
  EXPECT_EQ(Pos("Slow").x, slow);
  EXPECT_EQ(Obj("Turner").GetTransform().Rotation(), turned) << "a rotating platform on the switch stops too";

  // Each entry latches the switch again. The slow platform runs first and takes its step, then the
  // fast one, still at its end, clears the switch. The turner depends on the same switch.
  for (int entry = 0; entry < 3; ++entry) {
    const float before = Pos("Slow").x;
    Report("Switch", Event::TriggerEnter, "Player");
    // Checked before any frame runs, because the next step already clears the latch.
    EXPECT_TRUE(button.buttonOnOff);
    Frames(5);
    EXPECT_FALSE(button.buttonOnOff) << "cleared again by the platform at its end";
    // Five frames pass but only one step of 0.02 is made. If the fast platform ran first, the
    // switch would be cleared before the slow one could move at all.
    EXPECT_NEAR(Pos("Slow").x - before, 0.02f * 0.5f * 2, kTolerance) << "one step per entry";
  }
}

TEST_F(MovingPlatforms, PlatformsWithoutASwitchSayHowOften) {
  struct Row {
    const char* component;
    bool awake;
    const char* stepLine;  // logged every step, or null
  };
  const Row table[] = {{"MoveObjectScript", true, nullptr},
                       {"MoveObjectScript", false, "obj is null"},
                       {"MoveTransformObject", false, "obj is null"},
                       {"MoveRigidbodyObject", false, "Button is null"},
                       {"RotationObject", false, nullptr},
                       {"RotationRigidbodyObject", false, nullptr}};
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.component) + (row.awake ? " self-started" : " switch-started"));
    // True when the name begins with Rotation. The rotating components read differently named
    // fields, so the travel settings have to match the type.
    const bool turns = std::string(row.component).rfind("Rotation", 0) == 0;
    const std::string travel = turns ? R"("rotateValueX":1,"rotateSpeed":1)" : R"("moveValueX":1,"movSpeed":1)";
    ClearLog();
    // The object always has a RigidBody without gravity, so a missing body cannot add log lines
    // and falling cannot change the position.
    Load(Scene({R"({"id":"p","name":"P","components":[{"type":"RigidBody","useGravity":false},{"type":")" +
                std::string(row.component) + R"(",)" + travel + R"(,"awake":)" + (row.awake ? "true" : "false") +
                "}]}"}));
    EXPECT_EQ(LogCount("obj is null"), 1) << "once from the creation hook";
    // Drops the line written at creation, so that the count below holds only what the steps log.
    ClearLog();
    Frames(10);
    if (row.stepLine) {
      EXPECT_EQ(LogCount(row.stepLine), 10);
      EXPECT_EQ(Pos("P").x, 0.0f) << "and never moves";
    } else {
      // These rows must log nothing at all in ten steps, which is stricter than checking for one
      // particular message.
      EXPECT_TRUE(Log().empty());
    }
  }
}

}  // namespace
}  // namespace tb::test
