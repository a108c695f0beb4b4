// SPDX-License-Identifier: MIT
// The log overlay: the latest line of the game thread in a text element, Japanese included.
#include <string>
#include <thread>

#include "diagnostics/log_display.h"
#include "diagnostics_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/scene/scene_data.h"
#include "platform/ui/ui.h"

namespace tb::test {
namespace {

// Follows log lines from log::Write and log::Warning into the text element that LogDisplay fills.
// The fixture starts the LogShow scene and runs a frame, after which a line written on the test's
// thread must be readable through Shown at once, with no further frame. The later tests take away
// one side of the link at a time: the display, its text, or the reference between them.
class LogDisplayTest : public DiagnosticsTest {
 public:
  void SetUp() override {
    DiagnosticsTest::SetUp();
    Start("LogShow");
    Frames(1);
  }
  std::string Shown() const { return Get<Text>("LogText")->text; }
};

TEST_F(LogDisplayTest, ShowsOnlyTheLatestLineOnceTheFirstArrives) {
  EXPECT_EQ(Shown(), "waiting for the log") << "the scene's text stays until a line is written";
  // The last line is empty and must still replace the one before it.
  for (const char* line : {"アプリがバックグラウンドに移行した", "Admobが表示されました", "59.98 fps", ""}) {
    log::Write(line);
    EXPECT_EQ(Shown(), line);
  }
  log::Warning("sounds/missing.wav: no such file");
  EXPECT_EQ(Shown(), "sounds/missing.wav: no such file") << "every kind of message is shown";
}

TEST_F(LogDisplayTest, LeavesOutLinesWrittenOnOtherThreads) {
  log::Write("from the game");
  std::thread loader([] { log::Write("from a loader thread"); });
  // Joining first means the other thread's line has been fully written before the text is read, so
  // an unchanged text shows that it was ignored and not merely late.
  loader.join();
  EXPECT_EQ(Shown(), "from the game");
}

TEST_F(LogDisplayTest, StopsListeningWhenDestroyed) {
  log::Write("last words");
  scene::Destroy(*Find("LogDisplay"));
  Frames(1);
  ASSERT_FALSE(Find("LogDisplay"));
  log::Write("after the display is gone");
  EXPECT_EQ(Shown(), "last words");
}

TEST_F(LogDisplayTest, ALineAfterItsTextWasDestroyedChangesNothing) {
  // Only the display is carried into the Empty scene. Its text goes with the old scene, which
  // leaves the display holding a reference to a destroyed element.
  scene::KeepAcrossLoads(*Find("LogDisplay"));
  Enter("Empty");
  ASSERT_TRUE(Find("LogDisplay"));
  ASSERT_FALSE(Find("LogText"));
  log::Write("nobody to show this to");  // must not write into the destroyed text (ASan sees it)
  Frames(1);
  EXPECT_TRUE(Find("LogDisplay")) << "the display carries on";
}

TEST_F(DiagnosticsTest, ADisplayWithoutItsTextSaysSoAndCarriesOn) {
  Start("Empty");
  std::vector<std::string> errors;
  auto data = ParseSceneText(R"({"objects":[{"id":"d","name":"LogDisplay","components":[{"type":"LogDisplay"}]}]})",
                             "bare.json", "Bare", errors);
  ASSERT_TRUE(data);
  std::vector<std::string> warnings;
  // Added before the scene is loaded so that a warning given during loading is caught too. The
  // handler refers to the local vector and is therefore removed before the test ends.
  const int id = log::AddHandler([&](log::Level level, std::string_view text) {
    if (level == log::Level::Warning) warnings.emplace_back(text);
  });
  // An empty string is the loader's sign of success; other text would be printed by the failed
  // assertion.
  ASSERT_EQ(runtime->GetEngine().LoadSceneNow(*data), "");
  log::Write("a line with nowhere to go");
  Frames(2);
  log::RemoveHandler(id);
  // One warning in all, although a line was written and two frames ran.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("message is null"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace tb::test
