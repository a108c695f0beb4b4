// SPDX-License-Identifier: MIT
// The object sounds: a roller following its speed on the floor, at 0.3 in the air and gone in a
// destroy zone; a dolly following its speed; all of them muted, never stopped, while paused.
#include "game_test_support.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "stage/dolly_sound.h"
#include "stage/game_controller.h"
#include "stage/roller_sound.h"
#include "stage/stage_state.h"

namespace tb::test {
namespace {

// Checks how moving objects turn their motion into sound. A typical test steps the game, pushes or
// teleports a body, steps again and then reads the volume, pitch or mute state of the object's
// audio output. The steps in between matter, because contacts and sound levels are brought up to
// date by frames and not by the change itself. The floor contact test is the exception and calls
// the roller's contact handlers directly, in an order that physics would not reliably produce.
class ObjectSounds : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    Boot("ObjectSounds");
    stage::Release();  // a stage in play
  }
  AudioOutput& Sound(const char* object) { return Get<AudioOutput>(object); }
  RigidBody& Body(const char* object) { return Get<RigidBody>(object); }
  // Sets the position only and gives the body no new velocity. Contacts and zones notice the move
  // in later frames, so callers step before they look.
  void Teleport(const char* object, Vec3 position) { Object(object).GetTransform().SetPosition(position); }
};

TEST_F(ObjectSounds, ARollerAtRestOnTheFloorIsSilent) {
  Step(60);
  ASSERT_TRUE(Get<RollerSound>("Roller").OnFloor());
  EXPECT_TRUE(Sound("Roller").IsPlaying());
  EXPECT_NEAR(Sound("Roller").Volume(), 0.0f, 1e-3f);
  EXPECT_NEAR(Sound("Roller").Pitch(), 0.0f, 1e-4f);
}

TEST_F(ObjectSounds, ARollingRollerFollowsItsSpeedAndKeepsItsPitchInTheAir) {
  Step(30);
  Body("Roller").SetVelocity({3, 0, 0});
  Step(10);
  // The speed is read back after the steps because the floor may have changed it from 3. It has to
  // stay above 1, or the volume check could not tell an unclamped value from a clamped one.
  const float speed = Body("Roller").Velocity().Length();
  ASSERT_GT(speed, 1.0f);
  EXPECT_FLOAT_EQ(Sound("Roller").Volume(), speed) << "no clamp: the output plays it at full volume";
  EXPECT_FLOAT_EQ(Sound("Roller").Pitch(), speed * 0.1f);

  // Taken before the teleport, since in the air the volume becomes a fixed 0.3 while the pitch
  // keeps this last value.
  const float pitchOnLeaving = Sound("Roller").Pitch();
  Teleport("Roller", {0, 6, 0});
  Step(3);
  EXPECT_FALSE(Get<RollerSound>("Roller").OnFloor());
  EXPECT_FLOAT_EQ(Sound("Roller").Volume(), 0.3f);
  EXPECT_FLOAT_EQ(Sound("Roller").Pitch(), pitchOnLeaving);
}

TEST_F(ObjectSounds, ARollerIsRemovedInADestroyZone) {
  Step(5);
  Teleport("Roller", {0, 0.5f, -30});
  Step(3);
  EXPECT_FALSE(GetEngine().Find("Roller"));
  EXPECT_TRUE(GetEngine().Find("Dolly")) << "only the roller itself goes";
}

TEST_F(ObjectSounds, OnlyFloorContactsMoveTheRollersGround) {
  Step();
  RollerSound& roller = Get<RollerSound>("Roller");
  GameObject& floorA = Object("Floor");
  GameObject& floorB = Object("Ledge");
  GameObject& box = GetEngine().CreateObject("Crate");
  box.SetTag("Box");
  const Contact onA{.other = &floorA}, onB{.other = &floorB}, onBox{.other = &box};

  // The first step may have left the roller touching a floor, so both contacts are ended to start
  // from a known state.
  roller.OnContactEnd(onA);
  roller.OnContactEnd(onB);
  ASSERT_FALSE(roller.OnFloor());
  roller.OnContactContinue(onBox);
  EXPECT_FALSE(roller.OnFloor()) << "a box is not a floor";
  roller.OnContactContinue(onA);
  roller.OnContactContinue(onB);
  EXPECT_TRUE(roller.OnFloor());
  // Leaving one of two floors counts as off the floor until the other one's next report.
  roller.OnContactEnd(onA);
  EXPECT_FALSE(roller.OnFloor());
  roller.OnContactEnd(onBox);
  EXPECT_FALSE(roller.OnFloor());
  roller.OnContactContinue(onB);
  EXPECT_TRUE(roller.OnFloor());
}

TEST_F(ObjectSounds, ADollyFollowsItsSpeedWithoutLimits) {
  Step();
  EXPECT_TRUE(Sound("Dolly").IsPlaying());
  Body("Dolly").SetVelocity({3, 0, 4});
  Step(3);
  // The velocity (3, 0, 4) has length 5. The volume of 9 that follows from it is far above 1, so a
  // clamp would show here.
  EXPECT_NEAR(Sound("Dolly").Volume(), 9.0f, 1e-4f);
  EXPECT_NEAR(Sound("Dolly").Pitch(), 0.75f, 1e-5f);
}

TEST_F(ObjectSounds, AllAreMutedWhilePausedAndPlayOnFromWhereTheyWere) {
  Step(10);
  EXPECT_FLOAT_EQ(Sound("Blower").Volume(), 0.2f);
  const char* objects[] = {"Roller", "Dolly", "Blower"};
  for (const char* name : objects) {
    EXPECT_TRUE(Sound(name).IsPlaying()) << name;
    EXPECT_FALSE(Sound(name).IsMuted()) << name;
  }
  stage::Pause();
  Step();
  // Muted but still playing is the point: a sound that was stopped would lose its position and
  // could not play on after the pause.
  for (const char* name : objects) {
    EXPECT_TRUE(Sound(name).IsMuted()) << name;
    EXPECT_TRUE(Sound(name).IsPlaying()) << name << " keeps its place";
  }
  Step(5);
  stage::Resume();
  Step();
  for (const char* name : objects) {
    EXPECT_FALSE(Sound(name).IsMuted()) << name;
    EXPECT_TRUE(Sound(name).IsPlaying()) << name;
  }
}

}  // namespace
}  // namespace tb::test
