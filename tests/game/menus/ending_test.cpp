// SPDX-License-Identifier: MIT
// The ending: the last stage fades into the end roll, which fades back to the title menu.
#include <cstdlib>
#include <string>
#include <vector>

#include "game_test_support.h"
#include "menus/ending_fade_out.h"
#include "menus/endroll_fade_out_panel.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"
#include "stage/player.h"
#include "stage/stage_state.h"

namespace tb::test {
namespace {

// Collects game log lines (the end roll writes one per frame) without echoing them.
class LogLines {
 public:
  LogLines() {
    log::SetEchoToStderr(false);
    // The handler captures this, so the object must stay alive and in place while registered; the
    // id is kept so the destructor can remove it. Lines of other levels are dropped, which keeps
    // the line count below exact.
    id_ = log::AddHandler([this](log::Level level, std::string_view line) {
      if (level == log::Level::Info) lines.emplace_back(line);
    });
  }
  ~LogLines() {
    log::RemoveHandler(id_);
    log::SetEchoToStderr(true);
  }
  std::vector<std::string> lines;

 private:
  int id_ = 0;
};

class Ending : public GameScenario {};

TEST_F(Ending, TheLastStageFadesFromThreeSecondsAfterTheFlagAndLoadsTheEndingOnThe402ndStep) {
  Boot("Stage25");
  Step(30);
  const Color authored{0.2f, 0.4f, 0.6f, 0.7f};
  EXPECT_EQ(Get<Image>("EndingFade").color, authored) << "nothing happens before the goal";

  stage::BeginEnding();
  // At 60 steps a second, 180 steps are the 3 seconds of delay, so the next step is the first to
  // draw.
  Step(180);  // the ticks of the first 3 seconds schedule, nothing draws yet
  EXPECT_EQ(Get<Image>("EndingFade").color, authored);

  Step();
  EXPECT_EQ(Get<Image>("EndingFade").color, (Color{0.2f, 0.4f, 0.6f, 0.0f})) << "the first step draws alpha 0";
  Step(200);
  EXPECT_LT(Get<Image>("EndingFade").color.a, 1.0f) << "201 steps: alpha has not passed 1 yet";
  Step();
  EXPECT_GE(Get<Image>("EndingFade").color.a, 1.0f) << "opaque from the 202nd step on";
  // From here the count runs 202 + 199 = 401 drawn steps, and the one after loads the scene: the
  // image stays opaque for 200 steps before the change.
  Step(199);
  EXPECT_EQ(SceneName(), "Stage25") << "401 steps drawn";
  Step();
  EXPECT_EQ(SceneName(), "Ending");
}

TEST_F(Ending, TheEndRollFadesOnlyWhileItsTextStandsAt4000AndReturnsToTheTitleWithTrackOne) {
  LogLines log;
  Boot("Ending");
  Step();
  ASSERT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Music().Clip()->Name(), "sounds/stage.wav") << "track 2";
  // Moves the text to a chosen height while keeping its x, so the test need not wait for the roll
  // to scroll there.
  auto raise = [&](float height) {
    Transform& panel = Object("TextPanel").GetTransform();
    panel.SetPosition({panel.Position().x, height, 0});
  };
  const Color authored{1, 1, 1, 0.5f};

  raise(3999.5f);
  // Lines from the boot and the first step are dropped, so the three steps below must account for
  // exactly three lines.
  log.lines.clear();
  Step(3);
  EXPECT_EQ(Get<Image>("EndrollFade").color, authored) << "just below 4000: no fade step";
  ASSERT_EQ(log.lines.size(), 3u) << "one line per frame";
  EXPECT_EQ(log.lines.back(), "3999.5");

  raise(4000);
  Step();
  EXPECT_EQ(Get<Image>("EndrollFade").color, (Color{1, 1, 1, 0})) << "exactly 4000: one step, drawing alpha 0";
  // Alfa is read after one fade step and compared for exact equality after five frames at 3000, so
  // even one stray fade step would show.
  const float alfa = Get<EndrollFadeOutPanel>("EndrollFade").Alfa();

  raise(3000);
  Step(5);
  EXPECT_EQ(Get<EndrollFadeOutPanel>("EndrollFade").Alfa(), alfa) << "the fade waits while the text is low";

  // The fade resumes where it stopped: the single step at 4000 plus these 500 make 501, and the
  // 502nd loads the title. The height is above 4000 here, so the fade runs beyond that mark as
  // well as on it.
  raise(4200);
  Step(500);  // steps 2 to 501
  EXPECT_EQ(SceneName(), "Ending");
  Step();
  EXPECT_EQ(SceneName(), "Title");
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Music().Clip()->Name(), "sounds/menu.wav") << "track 1, as the title plays it";
}

}  // namespace
}  // namespace tb::test
