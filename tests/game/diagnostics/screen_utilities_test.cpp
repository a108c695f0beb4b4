// SPDX-License-Identifier: MIT
// Safe-area fitting, the showcase camera and the sky switcher, on real scene files run headless.
#include <cmath>
#include <optional>
#include <string>

#include "common/quat.h"
#include "diagnostics/examplescene.h"
#include "diagnostics/rotate_camera.h"
#include "diagnostics/safe_area_bounds.h"
#include "diagnostics_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/sky.h"
#include "platform/ui/ui.h"

namespace tb::test {
namespace {

// Runs the safe-area fit, the orbiting camera and the sky buttons against loaded scenes, comparing
// what ends up on the scene objects with values worked out by hand. A scene test sets up the
// screen or log handler first, calls Start with a scene name, advances time with Frames and then
// reads objects back through Get or Find. That order matters, because anchors are fitted and
// warnings can be raised as soon as the scene starts. The camera and sky fixtures already run one
// frame in SetUp, so their tests begin after the first update. Vectors are compared per component
// with an absolute tolerance.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// ---------------------------------------------------------------- safe area

TEST_F(DiagnosticsTest, AnchorsAreClampedIntoTheSafeAreaAtCreation) {
  // The expected anchors are the safe rectangle divided by the screen size. With bars above and
  // below, 50 / 1000 = 0.05 and (50 + 900) / 1000 = 0.95. TopBar spans 0.97 to 1, wholly above
  // that limit, so both of its edges clamp to 0.95 and it ends up with no height. With the side
  // notch, 100 / 2000 = 0.05 and 1900 / 2000 = 0.95 on x, and y is untouched.
  struct Case {
    const char* what;
    int width, height;
    screen::Rect safeArea;
    Vec2 fullMin, fullMax;  // FullPanel: anchors (0, 0) .. (1, 1)
    Vec2 barMin, barMax;    // TopBar: anchors (0, 0.97) .. (1, 1)
  } cases[] = {
      {"the whole screen is safe", 600, 1000, {0, 0, 600, 1000}, {0, 0}, {1, 1}, {0, 0.97f}, {1, 1}},
      {"bars above and below", 600, 1000, {0, 50, 600, 900}, {0, 0.05f}, {1, 0.95f}, {0, 0.95f}, {1, 0.95f}},
      {"a notch at the side", 2000, 1000, {100, 0, 1800, 1000}, {0.05f, 0}, {0.95f, 1}, {0.05f, 0.97f}, {0.95f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Size and override have to be in place before Start, since the fit is taken when the scene is
    // created.
    screen::SetSize(c.width, c.height);
    screen::SetSafeAreaOverride(c.safeArea);
    Start("SafeArea");
    auto* full = Get<RectTransform>("FullPanel");
    auto* bar = Get<RectTransform>("TopBar");
    ASSERT_TRUE(full && bar);
    for (auto [rect, min, max] : {std::tuple{full, c.fullMin, c.fullMax}, std::tuple{bar, c.barMin, c.barMax}}) {
      EXPECT_NEAR(rect->anchorMin.x, min.x, 1e-6f);
      EXPECT_NEAR(rect->anchorMin.y, min.y, 1e-6f);
      EXPECT_NEAR(rect->anchorMax.x, max.x, 1e-6f);
      EXPECT_NEAR(rect->anchorMax.y, max.y, 1e-6f);
    }
  }
}

// A second fit against the new rectangle would move the lower anchor to 200 / 1000 = 0.2. It stays
// at 0.05, from the rectangle that was set before Start.
TEST_F(DiagnosticsTest, TheFitIsNotRedoneWhenTheScreenChangesLater) {
  screen::SetSize(600, 1000);
  screen::SetSafeAreaOverride(screen::Rect{0, 50, 600, 900});
  Start("SafeArea");
  Frames(1);
  screen::SetSafeAreaOverride(screen::Rect{0, 200, 600, 600});
  Frames(3);
  EXPECT_NEAR(Get<RectTransform>("FullPanel")->anchorMin.y, 0.05f, 1e-6f);
}

// A screen of zero width and height gives no ratio to clamp to, so Fit has to return the anchors
// exactly as they came in, hence the exact comparison.
TEST(SafeAreaFit, AScreenWithNoSizeLeavesTheAnchorsAlone) {
  const SafeAreaBounds::Anchors anchors{{0.1f, 0.2f}, {0.9f, 0.8f}};
  const auto fitted = SafeAreaBounds::Fit(anchors, {0, 0, 0, 0}, {0, 0});
  EXPECT_EQ(fitted.min, anchors.min);
  EXPECT_EQ(fitted.max, anchors.max);
}

// ---------------------------------------------------------------- showcase camera

class ShowcaseCameraTest : public DiagnosticsTest {
 public:
  // The single frame lets the camera take its place beside the player, so offsets measured by the
  // tests already include one orbit step.
  void SetUp() override {
    DiagnosticsTest::SetUp();
    Start("Orbit");
    Frames(1);
    player = &Find("Player")->GetTransform();
    camera = &Find("Showcase Camera")->GetTransform();
  }
  // Measured from the player, so it changes with the orbit but not when both move together.
  Vec3 Offset() const { return camera->Position() - player->Position(); }
  // At 60 frames a second a full circle in 24 s takes 1440 frames, which makes this 360 / 1440 =
  // 0.25 degrees.
  static constexpr float kStepDegrees = RotateCamera::kOrbitSpeed / 60.0f;  // one frame at 60 fps
  Transform* player = nullptr;
  Transform* camera = nullptr;
};

TEST_F(ShowcaseCameraTest, StartsAboveAndBehindThePlayerLookingDown) {
  // The first frame places the camera, then takes its first orbit step.
  const Quat turn = Quat::AngleAxis(kStepDegrees, Vec3::Up());
  // The player stands at (1, 0.5, 2). The camera starts 4 above and 6 behind, and the turn about
  // the up axis changes only the horizontal part of that offset.
  ExpectNear(camera->Position(), Vec3{1, 0.5f, 2} + turn * Vec3{0, 4, -6}, 1e-4f, "position");
  const Vec3 forward = camera->Rotation().Forward();
  // The pitch is applied first and the orbit turn second, about world up. In the other order the
  // tilt would stay tied to the world's X axis instead of following the camera round.
  ExpectNear(forward, turn * Quat::FromEuler(26, 0, 0).Forward(), 1e-5f, "orientation");
  EXPECT_NEAR(forward.y, -std::sin(26.0f * kDegToRad), 1e-5f) << "tilted 26 degrees down";
}

TEST_F(ShowcaseCameraTest, FollowsTheMoveOfItsTargetInTheSameFrameThenOrbits) {
  Frames(10);
  const Vec3 before = Offset();
  player->SetPosition(player->Position() + Vec3{2, 0, 0});
  Frames(1);
  // If the camera followed one frame late, the offset would be out by the 2 units the player just
  // moved. A match with the old offset turned by one step shows that following and orbiting both
  // happened in this frame.
  ExpectNear(Offset(), Quat::AngleAxis(kStepDegrees, Vec3::Up()) * before, 1e-4f, "offset after the move");
  EXPECT_NEAR(camera->Position().y, player->Position().y + 4, 1e-4f);
}

TEST_F(ShowcaseCameraTest, CirclesOnceIn24SecondsFacingThePlayer) {
  const Vec3 start = Offset();
  for (int second = 1; second <= 24; ++second) {
    Frames(60);
    const Vec3 offset = Offset();
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 6.0f, 1e-3f);
    const Vec3 ahead = camera->Rotation().Forward();
    // Looking at the player's column: the view's ground direction points from the camera to it.
    EXPECT_NEAR(ahead.x * -offset.z - ahead.z * -offset.x, 0.0f, 1e-3f) << "after " << second << " s";
    // The product above is also zero when the camera looks directly away from the player. A
    // positive dot product rules that out.
    EXPECT_GT(ahead.x * -offset.x + ahead.z * -offset.z, 0.0f);
    // Six seconds are 360 frames of 0.25 degrees, which makes 90. The tolerance is wider than for
    // a single step because rounding adds up over the frames.
    if (second == 6) ExpectNear(offset, Quat::AngleAxis(90, Vec3::Up()) * start, 2e-3f, "a quarter turn in 6 s");
  }
  ExpectNear(Offset(), start, 5e-3f, "a full circle");
}

TEST_F(ShowcaseCameraTest, StopsCirclingWhileFrozenButStillFollows) {
  // A time scale of zero makes the orbit step zero, while following depends on the target's
  // position and not on time.
  runtime->GetEngine().SetTimeScale(0.0f);
  const Vec3 before = Offset();
  const Quat facing = camera->Rotation();
  player->SetPosition(player->Position() + Vec3{0, 0, 3});
  Frames(30);
  // The player moved 3 along z after the offset was taken, so an unchanged offset means the camera
  // moved by 3 as well.
  ExpectNear(Offset(), before, 1e-5f, "offset");
  EXPECT_EQ(camera->Rotation(), facing);
}

TEST_F(DiagnosticsTest, WithoutAPlayerTheCameraWarnsOnceAndStaysPut) {
  std::vector<std::string> warnings;
  // The handler is added before Start so that warnings raised during loading are caught too. It
  // captures the local vector by reference and must be removed before the test returns.
  const int id = log::AddHandler([&](log::Level level, std::string_view text) {
    if (level == log::Level::Warning) warnings.emplace_back(text);
  });
  Start("NoPlayer");
  Frames(30);
  log::RemoveHandler(id);
  ExpectNear(Find("Showcase Camera")->GetTransform().Position(), {3, 2, 1}, 0.0f, "position");
  // The assertion stops the test on any other count, so that reading the first element below is
  // valid.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"Player\""), std::string::npos) << warnings[0];
}

// ---------------------------------------------------------------- sky switcher

class SkySwitcherTest : public DiagnosticsTest {
 public:
  void SetUp() override {
    DiagnosticsTest::SetUp();
    Start("Skies");
    Frames(1);
  }
  // A tap at the middle of the row at `y` (screen points from the top) of the button column.
  void TapRow(float y) { Tap({examplescene::kButtonX + examplescene::kButtonWidth / 2, y}); }
  // A missing material becomes a plain string, so the case with no sky can be compared like the
  // others.
  static std::string SkyName() { return SkyMaterial() ? SkyMaterial()->name : "(none)"; }
};

TEST_F(SkySwitcherTest, StartsWithTheThirdSkyAndEachButtonSetsItsOwn) {
  EXPECT_EQ(SkyName(), "Skybox3");
  // The cases share one scene and run in order, so each starts from the sky the previous one left.
  // The taps at 85 and 350 expect Skybox5 only because the tap at 225 has just set it; moving a
  // row changes what its neighbours must expect.
  struct Case {
    float y;
    const char* sky;
  } cases[] = {{65, "Skybox1"},  {105, "Skybox2"}, {145, "Skybox3"},
               {185, "Skybox4"}, {225, "Skybox5"}, {85, "Skybox5"},  // between two buttons: nothing
               {350, "Skybox5"},                                     // below the column: nothing
               {265, "(none)"}};  // "Skybox6" is not among the test skies: no sky at all
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    TapRow(c.y);
    EXPECT_EQ(SkyName(), c.sky);
  }
}

TEST_F(SkySwitcherTest, ClickingTheSkyAlreadyShownSetsTheSameOneAgain) {
  const auto shown = SkyMaterial();
  ASSERT_TRUE(shown);
  TapRow(145);
  // Compares the material itself and not its name, so a fresh copy of Skybox3 would fail here.
  EXPECT_EQ(SkyMaterial(), shown);
}

}  // namespace
}  // namespace tb::test
