// SPDX-License-Identifier: MIT
// The game's showcase scene, run headless from the game's own assets: every overlay and utility
// in it does its job together.
#include <cmath>

#include "diagnostics/fps_display.h"
#include "diagnostics_fixture.h"
#include "persistent_managers.h"
#include "platform/core/assets.h"
#include "platform/render/sky.h"
#include "platform/ui/ui.h"

namespace tb::test {
namespace {

class ShowcaseSceneTest : public DiagnosticsTest {
 public:
  ShowcaseSceneTest() { roots = assets::DefaultRoots(); }
  void TearDown() override {
    DiagnosticsTest::TearDown();
    // The persistent prefab's single instances belong to this test's engine.
    test::ForgetPersistentManagers();
  }
};

TEST_F(ShowcaseSceneTest, RunsEveryOverlayTogether) {
  screen::SetSafeAreaOverride(screen::Rect{0, 80, 1080, 1760});
  Start("Showcase");
  input.accel = {0.1f, -0.6f, -0.8f};
  Frames(45);
  ASSERT_TRUE(SkyMaterial());
  EXPECT_EQ(SkyMaterial()->name, "Skybox3");

  const auto* fps = Get<FpsDisplay>("FpsDisplay");
  ASSERT_TRUE(fps);
  EXPECT_EQ(Get<Text>("LogText")->text, fps->FpsText()) << "the log line shows the latest sample";

  const Vec3 offset = Find("Showcase Camera")->GetTransform().Position() - Find("Player")->GetTransform().Position();
  EXPECT_NEAR(offset.y, 4.0f, 1e-4f);
  EXPECT_NEAR(std::hypot(offset.x, offset.z), 6.0f, 1e-3f);

  EXPECT_NEAR(Get<RectTransform>("SafeFrame")->anchorMin.y, 80.0f / 1920, 1e-6f);
  EXPECT_NEAR(Get<RectTransform>("TiltMarker")->LocalPosition().x, 9.0f, 1e-4f);
}

}  // namespace
}  // namespace tb::test
