// SPDX-License-Identifier: MIT
// The frame-rate overlay and the tilt marker, on real scene files run headless.
#include <cstdlib>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "diagnostics/acceleration_checker.h"
#include "diagnostics/fps_display.h"
#include "diagnostics_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui.h"
#include "stage/stage_state.h"

namespace tb::test {
namespace {

// Drives the frame-rate overlay and the tilt marker through real scenes and compares them with
// hand-worked numbers. The overlay logs each sample it draws, so most of the rate tests open a
// LogLines, run a known number of frames and read the samples back with Numbers; others look at
// the draw list or count heap allocations. The tilt test sets the acceleration and the shared
// stage tilt offset, runs one frame and reads the marker's position. Log capture has to begin
// after any frames whose samples should not count.
class FpsOverlayTest : public DiagnosticsTest {
 public:
  // Walks all live objects because overlays survive scene loads and can share a name. The pointers
  // are good only while those objects exist.
  std::vector<FpsDisplay*> Overlays() const {
    std::vector<FpsDisplay*> found;
    for (const auto& object : runtime->GetEngine().Objects()) {
      if (auto* fps = object->GetComponent<FpsDisplay>()) found.push_back(fps);
    }
    return found;
  }
  static std::vector<float> Numbers(const LogLines& log) {
    std::vector<float> values;
    for (const std::string& line : log.All()) values.push_back(std::strtof(line.c_str(), nullptr));
    return values;
  }
};

TEST_F(FpsOverlayTest, AnOverlayCreatedLateTakesItsFirstSampleFromTheStartOfTheRun) {
  Start("Empty");
  // The two sixtieths of a second held back here are used up by Enter and the single frame after
  // it, which brings the clock to exactly 10 s at the first sample.
  runtime->Step(10.0 - 2.0 / 60);  // the game has run for almost 10 s of real time
  Enter("Fps");
  LogLines log;
  Frames(1);
  ASSERT_DOUBLE_EQ(RealTime(), 10.0);
  FpsDisplay* fps = Get<FpsDisplay>("FpsDisplay");
  ASSERT_TRUE(fps);
  EXPECT_NEAR(fps->Fps(), 0.1f, 1e-6f) << "one frame over the 10 s since start";
  EXPECT_STREQ(fps->FpsText(), "0.1");
  ASSERT_EQ(log.All(), std::vector<std::string>{"0.1"}) << "each sample is logged as drawn";

  // Sixty frames are one second, so two half-second samples join the first one.
  Frames(60);
  const std::vector<float> samples = Numbers(log);
  ASSERT_EQ(samples.size(), 3u) << "then one sample per half second";
  for (size_t i = 1; i < samples.size(); ++i) EXPECT_NEAR(samples[i], 60.0f, 0.5f);
  EXPECT_EQ(log.All().back(), fps->FpsText());
}

TEST_F(FpsOverlayTest, CountsOnWhileTheGameIsFrozen) {
  Start("Fps");
  // These frames run before the log is opened, so the samples they produce are not counted below.
  Frames(31);
  LogLines log;
  // With game time stopped, two samples near 60 in one second of frames show that the overlay
  // measures real time.
  runtime->GetEngine().SetTimeScale(0.0f);
  Frames(60);
  const std::vector<float> samples = Numbers(log);
  ASSERT_EQ(samples.size(), 2u);
  for (float sample : samples) EXPECT_NEAR(sample, 60.0f, 0.5f);
}

TEST_F(FpsOverlayTest, StaysAcrossLoadsAndEachSceneThatHoldsOneAddsAnother) {
  Start("Fps");
  Frames(2);
  Enter("Empty");
  ASSERT_EQ(Overlays().size(), 1u) << "the overlay outlives its scene";
  Enter("Fps");
  Frames(1);
  ASSERT_EQ(Overlays().size(), 2u) << "there is no check for an overlay already there";
  LogLines log;
  // One second gives two samples from each of the two overlays, hence the four lines expected.
  Frames(60);
  EXPECT_EQ(log.All().size(), 4u) << "both overlays sample and log";
  for (FpsDisplay* fps : Overlays()) EXPECT_NEAR(fps->Fps(), 60.0f, 0.5f);
}

TEST_F(FpsOverlayTest, DrawsTheRateInLargeTypeAtTheTopLeft) {
  Start("Fps");
  Frames(40);
  EXPECT_EQ(gui::DefaultSkin().label.fontSize, FpsDisplay::kLabelFontSize)
      << "set on the shared label style, so later labels use it too";
  // The starting values lie beyond any quad on the screen, so the first glyph replaces them. With
  // no glyphs at all, the count and the left and top checks fail.
  float top = 1e9f, bottom = 0.0f, left = 1e9f;
  int glyphs = 0;
  for (const ui::DrawQuad& quad : ui::CurrentDrawList().quads) {
    // Glyphs are told from other quads by their alpha-only image. The count is then compared with
    // the length of the text, one quad per character.
    if (!quad.image || !quad.image->alphaOnly) continue;
    ++glyphs;
    top = std::min(top, quad.y0);
    bottom = std::max(bottom, quad.y1);
    left = std::min(left, quad.x0);
  }
  EXPECT_EQ(glyphs, static_cast<int>(std::string(Get<FpsDisplay>("FpsDisplay")->FpsText()).size()));
  EXPECT_LT(left, 20.0f);
  EXPECT_LT(top, 40.0f);
  EXPECT_GT(bottom - top, 50.0f) << "digits of a 100-point label";
  EXPECT_LT(bottom, 140.0f);
}

TEST_F(FpsOverlayTest, SteadyFramesWithTheOverlaysAllocateNothingOfTheirOwn) {
  Start("LogShow");  // the log overlay shows every line the rate overlay writes
  auto& engine = runtime->GetEngine();
  // The canvas and the log display are carried into the Fps scene, so both overlays run together
  // and every sample also changes the log text.
  engine.KeepAcrossLoads(*Find("Canvas"));
  engine.KeepAcrossLoads(*Find("LogDisplay"));
  Enter("Fps");
  int samples = 0;
  // This counter is a log listener itself, so it is added before the cost of one line is measured
  // and stays until the counting is over.
  const int counter = log::AddHandler([&samples](log::Level, std::string_view) { ++samples; });
  // Two seconds of frames let allocations that happen once, on first use, fall outside the
  // measurement.
  Frames(120);
  // What the log's own delivery of one line costs with these listeners.
  const size_t beforeLine = HeapAllocationCount();
  log::Write("60");
  const size_t perLine = HeapAllocationCount() - beforeLine;
  // Drops the samples of the warm-up and the line written by hand, both of which the counter has
  // seen.
  samples = 0;

  const size_t before = HeapAllocationCount();
  Frames(300);
  const size_t allocations = HeapAllocationCount() - before;
  log::RemoveHandler(counter);
  // 300 frames are 5 s, and two samples a second make 10. The allowance below is then ten times
  // the cost of one line.
  ASSERT_EQ(samples, 10);
  EXPECT_EQ(allocations, static_cast<size_t>(samples) * perLine) << "anything beyond the log's delivery is ours";
  RecordProperty("allocations_in_300_frames", static_cast<int>(allocations));
  RecordProperty("allocations_per_log_line", static_cast<int>(perLine));
}

TEST_F(DiagnosticsTest, TheTiltMarkerFollowsTheTiltAndStaysWithinItsReach) {
  // The expected marker is x = accel.x x 90 and y = (accel.y + offset) x 90, each held within -23
  // and 23. In the last case -0.1 gives -9, and -0.5 + 0.6 = 0.1 gives 9. The z values vary
  // without affecting the result.
  struct Case {
    Vec3 accel;
    float tiltOffset;
    Vec2 marker;
  } cases[] = {
      {{0, 0, -1}, 0.6f, {0, 23}},  // 0.6 x 90 = 54, held at 23
      {{0, 0, -1}, 0.0f, {0, 0}},
      {{0.2f, 0, -1}, 0.0f, {18, 0}},
      {{0.26f, 0, -1}, 0.0f, {23, 0}},  // just past 23 / 90
      {{-0.5f, -0.9f, 0}, 0.0f, {-23, -23}},
      {{0, -0.6f, -0.8f}, 0.6f, {0, 0}},  // a phone held at rest, once a ball has started
      {{-0.1f, -0.5f, -0.8f}, 0.6f, {-9, 9}},
  };
  Start("Tilt");
  auto* marker = Get<RectTransform>("TiltMarker");
  ASSERT_TRUE(marker);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "accel " << c.accel.x << "," << c.accel.y << " offset " << c.tiltOffset);
    // Both inputs are set before the frame that moves the marker. One frame must be enough to
    // reach the new place, whatever the previous case left behind.
    input.accel = c.accel;
    stage::SetTiltOffset(c.tiltOffset);
    Frames(1);
    const Vec3 local = marker->LocalPosition();
    EXPECT_NEAR(local.x, c.marker.x, 1e-4f);
    EXPECT_NEAR(local.y, c.marker.y, 1e-4f);
    const Vec3 frame = Get<RectTransform>("TiltFrame")->WorldPosition();
    EXPECT_NEAR(marker->WorldPosition().x - frame.x, c.marker.x, 1e-3f) << "measured from the frame's centre";
  }
}

}  // namespace
}  // namespace tb::test
