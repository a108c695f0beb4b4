// SPDX-License-Identifier: MIT
// The small gimmick stage (tests/data/gimmicks/scenes/GimmickTest.json), built from the prefabs,
// run for a few seconds: every gimmick does its job there as it would in a real stage.
#include <algorithm>
#include <cmath>

#include "gimmick_stage.h"
#include "gimmicks/bridge.h"
#include "gimmicks/button_on_off.h"
#include "gimmicks/move_limit_controller.h"
#include "gimmicks/rotation_rigidbody_object.h"
#include "platform/core/assets.h"
#include "platform/render/mesh_renderer.h"

namespace tb::test {
namespace {

// One test loads the whole gimmick scene and advances it in two stretches, checking the early
// state, the motion along the way and the final state. The fixture puts the test data ahead of the
// normal asset roots for the life of the test and puts the saved roots back afterwards. Checks
// depend on elapsed frames: 25 frames are half a second, so the 225 in all make 4.5 seconds.
class GimmickTestStage : public GimmickStage {
 protected:
  // The roots are saved and extended before the base setup, so everything it does already sees the
  // test data.
  void SetUp() override {
    roots_ = assets::Roots();
    auto roots = roots_;
    roots.insert(roots.begin(), TILTBALL_TEST_DATA "/gimmicks");
    assets::SetRoots(roots);
    GimmickStage::SetUp();
  }
  // The base teardown goes first, so it still runs with the roots its setup had.
  void TearDown() override {
    GimmickStage::TearDown();
    assets::SetRoots(roots_);
  }
  std::vector<std::filesystem::path> roots_;
};

TEST_F(GimmickTestStage, EveryGimmickWorksOnTheStage) {
  LoadScene("GimmickTest");
  auto& red = Get<ButtonOnOff>("RedSwitch");
  auto& blue = Get<ButtonOnOff>("BlueSwitch");
  GameObject& tile = Obj("FallFloor");
  const float tileStart = tile.GetTransform().Position().y;

  Frames(25);  // half a second
  EXPECT_TRUE(red.buttonOnOff);
  EXPECT_EQ(Get<MeshRenderer>("RedSwitch").GetColor(Material::kEmissionColor), Color::Red());
  EXPECT_TRUE(blue.buttonStay);
  EXPECT_EQ(Get<MeshRenderer>("BlueSwitch").GetColor(Material::kEmissionColor), Color::Blue());
  EXPECT_NEAR(Get<RotationRigidbodyObject>("TurningPlatform").rb->AngularVelocity().y, 2.0f, 1e-3f);
  EXPECT_EQ(tile.GetTransform().Position().y, tileStart) << "the falling floor waits for its second";

  // The extremes start far outside the scene, so the first sampled frame replaces both. Sampling
  // after every frame catches the turning points at 7 and 10, which a single look at the end would
  // miss.
  float lowest = 1e9f, highest = -1e9f;
  for (int frame = 0; frame < 200; ++frame) {  // 4.5 s in all
    Frames(1);
    lowest = std::min(lowest, Pos("LoopingPlatform").x);
    highest = std::max(highest, Pos("LoopingPlatform").x);
    // objPos is the reference the offset is measured from; the extra 1e-4 allows for float
    // rounding at the limit.
    const Vec3 box = Pos("LimitedBox") - Get<MoveLimitController>("LimitedBox").objPos;
    ASSERT_LE(std::fabs(box.x), 1.0f + 1e-4f) << "the limited box rides the platform only 1 m either way";
  }
  EXPECT_NEAR(lowest, 7.0f, 0.05f) << "the looping platform swings over its whole travel";
  EXPECT_NEAR(highest, 10.0f, 0.05f);
  EXPECT_LT(tile.GetTransform().Position().y, tileStart - 1.0f) << "and then drops";
  EXPECT_FALSE(red.buttonOnOff) << "the one-way platform reached its end and released the red switch";

  EXPECT_NEAR(Pos("OneWayPlatform").x, -3.0f, 0.05f) << "one travel of 3 m";
  EXPECT_TRUE(Get<Bridge>("HeldPlank").rb->IsKinematic()) << "the crate holds its plank";
  EXPECT_FALSE(Get<Bridge>("FreePlank").rb->IsKinematic());

  const float hover = Pos("Player").y;
  // The wide band only asks that the ball neither sinks to the ground nor is blown away, not that
  // it settles at one height.
  EXPECT_GT(hover, 0.8f) << "the blower keeps the ball up";
  EXPECT_LT(hover, 6.0f);
}

}  // namespace
}  // namespace tb::test
