// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "test_components.h"

namespace tb::test {
namespace {

class AsyncLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    root = std::filesystem::temp_directory_path() / ("tiltball-async-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream out(root / "scenes" / "Big.json");
    out << R"({"objects":[)";
    // With 300 objects, the load has enough work to spread over several frames; the last one,
    // O299, later proves that all of it arrived.
    for (int i = 0; i < 300; ++i) {
      out << (i ? "," : "") << R"({"id":"o)" << i << R"(","name":"O)" << i
          << R"(","components":[{"type":"Recorder"}]})";
    }
    out << "]}";
    // Closed by hand so that the whole file is on disk before a test reads it.
    out.close();
    std::ofstream(root / "scenes" / "Small.json") << R"({"objects":[{"id":"s","name":"S"}]})";
    saved = assets::Roots();
    assets::SetRoots({root});
  }
  void TearDown() override {
    assets::SetRoots(saved);
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  std::vector<std::filesystem::path> saved;
};

TEST_F(AsyncLoad, ProgressIsReportedOverSeveralFramesBeforeTheSceneTakesOver) {
  Engine engine;
  ASSERT_EQ(engine.LoadSceneNow("Small"), "");
  AsyncSceneLoad load = scene::LoadAsync("Big");
  std::vector<float> progress;
  // The reader thread may be slow on a loaded machine: frames go on (a millisecond apart) until it is.
  for (int frame = 0; frame < 20000 && !load.IsDone(); ++frame) {
    // Sampled before the frame runs, so the last sample is from before the switch. That is why the
    // list must stay at or below 0.9 although Progress() is 1 once the load is done.
    progress.push_back(load.Progress());
    EXPECT_EQ(engine.ActiveSceneName(), "Small");
    engine.RunFrame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(load.IsDone());
  EXPECT_EQ(engine.ActiveSceneName(), "Big");
  EXPECT_EQ(load.Progress(), 1.0f);
  EXPECT_TRUE(engine.Find("O299"));
  EXPECT_FALSE(engine.Find("S"));
  std::set<float> distinct(progress.begin(), progress.end());
  EXPECT_GE(distinct.size(), 4u) << "the bar moves in steps rather than jumping";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LE(progress.back(), 0.9f);
}

TEST_F(AsyncLoad, AMissingSceneFailsAndTheCurrentSceneStays) {
  Engine engine;
  ASSERT_EQ(engine.LoadSceneNow("Small"), "");
  AsyncSceneLoad load = scene::LoadAsync("Nowhere");
  // The limit ends the test if the failure is never reported: 20000 frames at a millisecond or
  // more each, so at least 20 seconds.
  for (int frame = 0; frame < 20000 && !load.Failed(); ++frame) {
    engine.RunFrame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(load.Failed());
  // A failed load does not count as done, so code that waits on IsDone() alone would wait forever.
  EXPECT_FALSE(load.IsDone());
  EXPECT_NE(load.Error().find("Nowhere"), std::string::npos) << load.Error();
  EXPECT_EQ(engine.ActiveSceneName(), "Small");
}

}  // namespace
}  // namespace tb::test
