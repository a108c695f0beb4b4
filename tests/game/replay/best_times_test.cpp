// SPDX-License-Identifier: MIT
// Best times: how they read, that the store only ever gets a better one, and where the player
// sees them.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/leaderboard_overlay.h"
#include "platform/ui/text.h"
#include "replay/best_time_labels.h"
#include "replay/run_tracker.h"
#include "run_tool.h"

namespace tb::replay {
namespace {

// Both formatters round to the nearest hundredth before splitting off the minutes, so 59.996 s
// carries over into "1:00.00" instead of reading "0:60.00". Zero and negative values mean no time
// and give empty text, while a tiny positive time such as 0.004 s still reads "0:00.00".
TEST(BestTimes, ReadAsMinutesSecondsAndHundredths) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{21.183, "0:21.18"}, {59.996, "1:00.00"}, {61.5, "1:01.50"}, {0.004, "0:00.00"}, {0.0, ""}, {-1.0, ""}};
  for (const auto& c : cases) EXPECT_EQ(FormatClearTime(c.seconds), c.text) << c.seconds;
  // Whole milliseconds make an exact half possible, which a double of 9.825 cannot hold: 9825
  // rounds up to 9.83 and 9824 down to 9.82.
  const struct {
    long long milliseconds;
    const char* text;
  } board[] = {{9825, "0:09.83"}, {9824, "0:09.82"}, {59995, "1:00.00"}, {61500, "1:01.50"}, {4, "0:00.00"}, {0, ""}};
  for (const auto& c : board) EXPECT_EQ(FormatClearTimeMs(c.milliseconds), c.text) << c.milliseconds;
}

TEST(BestTimes, TheStoreOnlyEverGetsABetterTime) {
  auto store = PrefsStore::InMemory();
  // The prefs functions work on a process-wide current store, set here through a raw pointer; the
  // local `store` keeps ownership and has to outlive that use.
  prefs::SetCurrent(store.get());
  store->SetInt("Stage2ClearKEY", 1);
  // Stage 3 has no time yet, so 30.0 is taken; 31.0 is slower and refused; 29.5 replaces 30.0 and
  // is what the store must hold, as 29500 milliseconds.
  EXPECT_TRUE(OfferBestTime(3, 30.0));
  EXPECT_FALSE(OfferBestTime(3, 31.0));
  EXPECT_TRUE(OfferBestTime(3, 29.5));
  EXPECT_FALSE(OfferBestTime(0, 1.0)) << "not a stage";
  EXPECT_FALSE(OfferBestTime(26, 1.0)) << "not a stage";
  EXPECT_FALSE(OfferBestTime(4, 0.0)) << "no time";
  EXPECT_EQ(store->GetInt("Stage3BestTime", -1), 29500);
  EXPECT_DOUBLE_EQ(BestTime(3), 29.5);
  // -1.0 stands for no stored time, so this also shows that the refused offer of 0.0 left nothing
  // behind for stage 4.
  EXPECT_DOUBLE_EQ(BestTime(4), -1.0);
  EXPECT_EQ(store->GetInt("Stage2ClearKEY", 0), 1) << "other keys untouched";
  const std::vector<services::LeaderboardLine> lines = BestTimeLines();
  // One heading and one stage: stage 2 has a clear flag but no time, so it gets no line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].heading);
  EXPECT_EQ(lines[0].label, "Your best times");
  EXPECT_EQ(lines[1].label, "Stage 3");
  EXPECT_EQ(lines[1].value, "0:29.50");
  prefs::SetCurrent(nullptr);
}

TEST(BestTimes, TheLeaderboardScreenListsThemUnderItsEntries) {
  auto store = PrefsStore::InMemory();
  prefs::SetCurrent(store.get());
  // Written straight to the store, with a different time per stage (11.00 s for stage 1 up to
  // 25.00 s for stage 15), so a line in the wrong place would show.
  for (int stage = 1; stage <= 15; ++stage) store->SetInt(BestTimeKey(stage), 10000 + stage * 1000);
  Engine engine;
  const social::ScoreEntry entries[] = {{"Mika", 4200}};
  GameObject& root = services::OpenLeaderboardOverlay(engine, "Best Scores", entries);
  const std::vector<std::string> shown = services::ShownLeaderboardLines(engine);
  ASSERT_EQ(shown.size(), 2u + 1u + 15u) << "a heading per part, the entry, the 15 times";
  EXPECT_EQ(shown[0], "Scores");
  EXPECT_EQ(shown[1], "1.  Mika\t4200") << "the board's own entries first";
  EXPECT_EQ(shown[2], "Your best times");
  EXPECT_EQ(shown[3], "Stage 1\t0:11.00");
  EXPECT_EQ(shown.back(), "Stage 15\t0:25.00");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string(services::kLeaderboardEmpty)), 0)
      << "never \"No scores yet\" over a list";
  (void)root;

  // An empty board with best times: the times alone, under their heading.
  services::OpenLeaderboardOverlay(engine, "Best Scores", {});
  // The same engine has now opened the screen twice; 16 lines rather than 18 + 16 show that the
  // first listing no longer counts.
  const std::vector<std::string> alone = services::ShownLeaderboardLines(engine);
  ASSERT_EQ(alone.size(), 1u + 15u);
  EXPECT_EQ(alone[0], "Your best times");
  EXPECT_EQ(std::count(alone.begin(), alone.end(), std::string(services::kLeaderboardEmpty)), 0);
  prefs::SetCurrent(nullptr);
}

TEST(BestTimes, StageSelectShowsThemForOpenStagesOnly) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("tiltball-best-" + std::to_string(::getpid()));
  // The process id keeps parallel runs apart, but ids get reused, so a leftover folder is cleared
  // first.
  fs::remove_all(data);
  // Only stage 1 is cleared. Stages 2 and 3 both have a time, so what separates them on screen is
  // whether the stage before was cleared.
  const std::pair<const char*, const char*> stored[] = {
      {"Stage1ClearKEY", "1"}, {"Stage1BestTime", "21183"}, {"Stage2BestTime", "29000"}, {"Stage3BestTime", "40000"}};
  for (const auto& [key, value] : stored) {
    ASSERT_EQ(test::RunTool({"prefs", "set", key, value, "--data-dir", data.string()}).exitCode, 0);
  }
  const test::ToolResult run =
      test::RunTool({"sim", "--scene", "StageSelect", "--frames", "2", "--data-dir", data.string(), "--trace", "-",
                     "--watch", "BestTime1", "--watch", "BestTime2", "--watch", "BestTime3", "--watch", "Text2"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::map<std::string, std::string> shown;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    // With exceptions turned off, a line that is not JSON parses to a discarded value, which fails
    // is_object() and is skipped.
    const auto doc = nlohmann::json::parse(line, nullptr, false);
    if (doc.is_object() && doc.contains("dump") && doc["frame"] == 2) {
      shown[doc["dump"]] = doc["components"]["Text"]["text"];
    }
  }
  EXPECT_EQ(shown["BestTime1"], "0:21.18");
  EXPECT_EQ(shown["BestTime2"], "0:29.00") << "stage 2 is open once stage 1 is cleared";
  EXPECT_EQ(shown["BestTime3"], "") << "stage 3 is still locked";
  EXPECT_EQ(shown["Text2"], "2") << "the screen's own label is as before";
  fs::remove_all(data);
}

// The stage's own screens: the HUD's best time while playing, and at the goal the clear time with
// "NEW BEST!" or the time still standing. Stage1's solution clears in 22.567 s.
TEST(BestTimes, TheStageHudAndResultScreenShowTheRunAgainstTheBestTime) {
  namespace fs = std::filesystem;
  const fs::path solution = fs::path(TILTBALL_SOLUTIONS) / "Stage1.replay";
  if (!fs::exists(solution)) GTEST_SKIP() << "no Stage1 solution yet";
  // The solution's 22.567 s is set against no time, a slower 30.000 s and a faster 19.400 s. The
  // HUD shows the stored time in each case; only the faster one still stands at the goal.
  const struct {
    const char* stored;  // Stage1BestTime before the run, nullptr: none
    const char* hudBest;
    const char* resultBest;
  } cases[] = {{nullptr, "BEST --:--.--", "NEW BEST!"},
               {"30000", "BEST 0:30.00", "NEW BEST!"},
               {"19400", "BEST 0:19.40", "BEST 0:19.40"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    const fs::path data = fs::temp_directory_path() / ("tiltball-result-" + std::to_string(::getpid()));
    // All cases use the same folder name, so a time saved by one run must not reach the next.
    fs::remove_all(data);
    if (c.stored) {
      ASSERT_EQ(test::RunTool({"prefs", "set", "Stage1BestTime", c.stored, "--data-dir", data.string()}).exitCode, 0);
    }
    const test::ToolResult run =
        test::RunTool({"sim", "--replay", solution.string(), "--data-dir", data.string(), "--trace", "-", "--watch",
                       "HudBest", "--watch", "HudTime", "--watch", "ResultTime", "--watch", "ResultBest"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::map<std::string, std::string> last;
    std::string hudBestAtStart;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      const auto doc = nlohmann::json::parse(line, nullptr, false);
      // Indexing a const JSON object with a missing key is undefined behaviour, so both keys are
      // checked before they are read.
      if (!doc.is_object() || !doc.contains("dump") || !doc.contains("components")) continue;
      const std::string text = doc["components"]["Text"]["text"];
      // Keeps the first non-empty HUD text, from before the goal can change it, while `last` is
      // overwritten by each dump and ends up with the final text of every watched object.
      if (doc["dump"] == "HudBest" && hudBestAtStart.empty()) hudBestAtStart = text;
      last[doc["dump"]] = text;
    }
    EXPECT_EQ(hudBestAtStart, c.hudBest);
    EXPECT_EQ(last["HudTime"], "0:22.57") << "the clock stopped at the goal";
    EXPECT_EQ(last["ResultTime"], "TIME 0:22.57");
    EXPECT_EQ(last["ResultBest"], c.resultBest);
    fs::remove_all(data);
  }
}

}  // namespace
}  // namespace tb::replay
