// SPDX-License-Identifier: MIT
// The tables and thresholds that carry the feel of the game.
#include <gtest/gtest.h>

#include <string>

#include "common/quat.h"
#include "stage/ball_contact_rules.h"
#include "stage/ball_drive.h"
#include "stage/stage_music.h"

namespace tb::stage {
namespace {

// Pins down the pure rules of play, with no scene, fixture or frames: the music track for a scene
// name, the drive tier for a speed, the steering vector for a tilt and a camera, and the reactions
// to a contact tag. The functions are called directly with literal inputs, and the table tests
// print the failing row's input. The expected values are written out here and not taken from the
// game's constants, so a deliberate change of a threshold or tag needs its rows changed too.
TEST(StageMusic, BlocksOfFiveStagesCycleThroughTheThreeTracks) {
  // The five blocks give BGM2, BGM3, BGM4, BGM2 and BGM4, so the last block does not continue the
  // order of the first three.
  const struct {
    const char* scene;
    StageTrack track;
  } cases[] = {
      {"Stage1", StageTrack::BGM2},
      {"Stage5", StageTrack::BGM2},
      {"Stage6", StageTrack::BGM3},
      {"Stage10", StageTrack::BGM3},
      {"Stage11", StageTrack::BGM4},
      {"Stage15", StageTrack::BGM4},
      {"Stage16", StageTrack::BGM2},
      {"Stage20", StageTrack::BGM2},
      {"Stage21", StageTrack::BGM4},
      {"Stage25", StageTrack::BGM4},
      // Anything but an exact stage name leaves the music as it is.
      {"Stage26", StageTrack::Unchanged},
      {"Stage0", StageTrack::Unchanged},
      {"stage1", StageTrack::Unchanged},
      {"Stage01", StageTrack::Unchanged},
      {"Stage1 ", StageTrack::Unchanged},
      {"Title", StageTrack::Unchanged},
      {"Ending", StageTrack::Unchanged},
      {"", StageTrack::Unchanged},
  };
  for (const auto& c : cases) EXPECT_EQ(TrackForScene(c.scene), c.track) << c.scene;
}

TEST(DriveTiers, EachThresholdBelongsToTheTierAboveIt) {
  // The speeds sit in pairs around each threshold: 2.19 still gets a factor of 1.0 while 2.2 gets
  // 1.2, 2.49 and 2.5 part 1.2 from 2.0, and at exactly 10.0 the drive ends.
  const struct {
    float speed;
    bool drives;
    float sideways;
    float factor;
  } cases[] = {
      {0.0f, true, 0.1f, 1.0f}, {2.19f, true, 0.1f, 1.0f}, {2.2f, true, 0.3f, 1.2f},   {2.49f, true, 0.3f, 1.2f},
      {2.5f, true, 0.4f, 2.0f}, {9.99f, true, 0.4f, 2.0f}, {10.0f, false, 0.0f, 0.0f}, {25.0f, false, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    const DriveTier tier = GroundDriveTier(c.speed);
    EXPECT_EQ(tier.drives, c.drives) << c.speed;
    // A tier that does not drive has no meaningful strengths; the zeros in those rows are fillers
    // and are not compared.
    if (!c.drives) continue;
    EXPECT_FLOAT_EQ(tier.sidewaysStrength, c.sideways) << c.speed;
    EXPECT_FLOAT_EQ(tier.forceFactor, c.factor) << c.speed;
  }
}

// Rotations built from Euler angles carry rounding errors, so vectors are compared with a
// tolerance, and by component so that a failure names the axis.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Steering, ACameraLookingStraightDownGivesNoForwardPartButStillSteersSideways) {
  const Quat down = Quat::FromEuler(90, 0, 0);
  // Confirms the pitch sign first: if 90 degrees did not look down, the test would not reach the
  // case where the flattened heading has almost no length to normalise.
  ASSERT_NEAR(down.Forward().y, -1.0f, 1e-5f);
  const Vec3 tilt{0.5f, 0.4f, -0.8f};  // right edge down, top edge tipped forward
  // The lengthwise tilt is 0.4 + 0.6 = 1.0, yet none of it may appear; only 0.5 x 0.4 = 0.2 along
  // the camera's right remains.
  ExpectNear(SteeringVector(tilt, 0.6f, down.Forward(), down.Right(), 0.4f), down.Right() * (0.5f * 0.4f));
}

TEST(Steering, ForwardUsesTheFlattenedHeadingAndOnlyTheSidewaysPartIsScaled) {
  const Quat camera = Quat::FromEuler(24, 90, 0);  // pitched down, heading along +X
  const Vec3 tilt{0.25f, -0.2f, -0.8f};
  // Lengthwise -0.2 + 0.6 = 0.4 along the flat heading; sideways 0.25 x 0.1 along the camera's right.
  const Vec3 expected = Vec3{1, 0, 0} * 0.4f + camera.Right() * (0.25f * 0.1f);
  // Without flattening, the forward part would shrink by the cosine of 24 degrees, from 0.4 to
  // about 0.365 along X, and gain a downward part.
  ExpectNear(SteeringVector(tilt, 0.6f, camera.Forward(), camera.Right(), 0.1f), expected);
}

TEST(Steering, TheNeutralPoseSteersNowhere) {
  const Quat camera = Quat::FromEuler(24, 0, 0);
  // Lengthwise -0.6 + 0.6 gives 0 and the sideways reading is 0 as well, so the result is zero
  // whatever the camera's pitch.
  ExpectNear(SteeringVector({0.0f, -0.6f, -0.8f}, 0.6f, camera.Forward(), camera.Right(), 0.4f), {});
}

TEST(ContactTags, EachTagGetsItsReaction) {
  // Four independent lookups share each row, since a tag may count in one and not in another.
  // JumpArea and HighJumpArea both bounce, but only JumpArea is a ground trigger; WoodBridge is
  // ground without an impact sound. Matching is exact: "floor" and "Goal " with a trailing space
  // get no reaction.
  const struct {
    const char* tag;
    ContactSound begin;
    bool groundContact;
    TriggerReaction entered;
    bool groundTrigger;
  } cases[] = {
      {"Floor", ContactSound::Impact, true, TriggerReaction::None, false},
      {"MoveFloor", ContactSound::Impact, true, TriggerReaction::None, false},
      {"RotationObject", ContactSound::Impact, true, TriggerReaction::None, false},
      {"Box", ContactSound::Impact, true, TriggerReaction::None, false},
      {"WoodBridge", ContactSound::None, true, TriggerReaction::WoodBridge, false},
      {"Bouncy", ContactSound::Bounce, false, TriggerReaction::None, false},
      {"JumpArea", ContactSound::Bounce, false, TriggerReaction::Jump, true},
      {"HighJumpArea", ContactSound::Bounce, false, TriggerReaction::HighJump, false},
      {"RedButton", ContactSound::None, false, TriggerReaction::Switch, true},
      {"BlueButton", ContactSound::None, false, TriggerReaction::Switch, true},
      {"Goal", ContactSound::None, false, TriggerReaction::Goal, false},
      {"GameOver", ContactSound::None, false, TriggerReaction::Fail, false},
      {"RollerDestroyArea", ContactSound::None, false, TriggerReaction::None, false},
      {"Untagged", ContactSound::None, false, TriggerReaction::None, false},
      {"floor", ContactSound::None, false, TriggerReaction::None, false},
      {"Goal ", ContactSound::None, false, TriggerReaction::None, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SoundOnContactBegin(c.tag), c.begin) << c.tag;
    EXPECT_EQ(IsGroundContact(c.tag), c.groundContact) << c.tag;
    EXPECT_EQ(ReactionOnTriggerEntered(c.tag), c.entered) << c.tag;
    EXPECT_EQ(IsGroundTrigger(c.tag), c.groundTrigger) << c.tag;
  }
}

}  // namespace
}  // namespace tb::stage
