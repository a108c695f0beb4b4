// SPDX-License-Identifier: MIT
// The social service: sign-in through GameCenterScript, and the local leaderboard screen.
#include <string>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/screen.h"
#include "platform/services/leaderboard_overlay.h"
#include "platform/services/local_social_service.h"
#include "platform/ui/ui.h"
#include "runtime_fixture.h"
#include "services/game_center_script.h"

namespace tb::test {
namespace {

// Runs sign-in, score reporting and the leaderboard screen against a local social service. The
// fixture installs its service before the runtime fixture's SetUp and removes it after the
// TearDown, so the service outlives the runtime that uses it. Results are read from the log, from
// the service's own board and from the text on screen. The last two tests check how settings are
// parsed and turned into a starting board, and need no runtime.
class SocialTest : public RuntimeTest {
 public:
  void SetUp() override {
    social::SetService(&service);
    RuntimeTest::SetUp();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    social::SetService(nullptr);
  }
  // The screen's lines, one per row, "label<TAB>figure".
  std::string Entries() const {
    std::string text;
    for (const std::string& line : services::ShownLeaderboardLines(runtime->GetEngine())) {
      // The line break goes in front of each line but the first, so the joined text has none at
      // its end.
      text += (text.empty() ? "" : "\n") + line;
    }
    // A closed board gives its own text, so it cannot be mistaken for an open board without lines.
    return Shown(services::kLeaderboardObject) ? text : std::string("(not shown)");
  }
  social::LocalSocialService service{social::LocalSocialSettings{}};
};

TEST_F(SocialTest, SignInOnlyWritesItsOutcome) {
  struct Case {
    bool fails;
    const char* line;
  } cases[] = {{false, "Authenticated, checking achievements"}, {true, "Failed to authenticate"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    social::LocalSocialSettings settings;
    settings.failSignIn = c.fails;
    // A fresh service for each case, so the attempt count starts at zero and must end at exactly
    // one.
    social::LocalSocialService local(settings);
    social::SetService(&local);
    Start("Empty");
    Frames(1);
    // Opened after the scene has started, so that only what Auth writes is compared.
    LogLines log;
    GameCenterScript::Auth();
    EXPECT_EQ(log.All(), std::vector<std::string>{c.line});
    EXPECT_EQ(social::GetLocalUser().Authenticated(), !c.fails);
    EXPECT_EQ(local.SignInAttempts(), 1);
    Frames(5);
    EXPECT_EQ(runtime->GetEngine().ActiveSceneName(), "Empty") << "the game goes on unchanged";
    EXPECT_EQ(time::TimeScale(), 1.0f);
    // The local service ends with this pass of the loop, so the fixture's service is put back
    // before that.
    social::SetService(&service);
  }
}

TEST_F(SocialTest, ReportScoreSendsNothing) {
  Start("Empty");
  LogLines log;
  // Zero, a negative score and one too large for 32 bits.
  for (int64_t score : {int64_t{0}, int64_t{-5}, int64_t{9'000'000'000}}) GameCenterScript::ReportScore(score);
  EXPECT_TRUE(service.Leaderboard().empty());
  EXPECT_TRUE(log.All().empty());
}

TEST_F(SocialTest, TheLeaderboardButtonOpensTheBoardWhichListsRecordedScoresBestFirst) {
  Start("Leaderboard");
  Frames(1);
  ASSERT_TRUE(Click("LeaderboardBtn"));
  EXPECT_TRUE(Shown(services::kLeaderboardObject));
  EXPECT_EQ(Entries(), "No scores yet");
  EXPECT_FALSE(Click("LeaderboardBtn")) << "the board covers the game";

  service.RecordScore("Mika", 4200);
  service.RecordScore("Ren", 9100);
  service.RecordScore("Aoi", 4200);
  // The board covers its button, so the second opening goes through the service call.
  social::ShowLeaderboardUI();
  int boards = 0;
  for (const auto& object : runtime->GetEngine().Objects()) boards += object->Name() == services::kLeaderboardObject;
  EXPECT_EQ(boards, 1) << "opening it again shows the same screen";
  // Mika and Aoi tie at 4200: they keep the order in which they were recorded and still get
  // separate ranks, 2 and 3.
  EXPECT_EQ(Entries(), "1.  Ren\t9100\n2.  Mika\t4200\n3.  Aoi\t4200") << "no \"No scores yet\" above them";

  ASSERT_TRUE(Click(services::kLeaderboardCloseButton));
  // The board is gone only after a frame has run; then the button beneath takes presses again.
  Frames(1);
  EXPECT_FALSE(Shown(services::kLeaderboardObject));
  EXPECT_TRUE(Click("LeaderboardBtn"));
}

TEST_F(SocialTest, TheBoardFitsAPortraitOrALandscapeScreenAndRefitsWhenTheScreenTurns) {
  Start("Leaderboard");
  for (int stage = 1; stage <= 12; ++stage) service.RecordScore("Player" + std::to_string(stage), 100 * stage);
  Frames(1);
  ASSERT_TRUE(Click("LeaderboardBtn"));
  Frames(1);
  // Looks the object up on each call, so it gives the present height even after the board has been
  // laid out again.
  const auto height = [&](std::string_view name) { return Find(name)->GetComponent<RectTransform>()->Size().y; };
  const auto lineType = [&] {
    // The first text of the first row stands for the type size of all the rows.
    Transform* line = Find(services::kLeaderboardEntries)->GetTransform().Children().front();
    return line->Children().front()->Object().GetComponent<Text>()->fontSize;
  };
  // The portrait sizes are kept as the measure for both turns below.
  const float portraitPanel = height("LeaderboardPanel");
  const float portraitType = lineType();
  const float portraitButton = height(services::kLeaderboardCloseButton);
  // 0.68 of 1920 is 1305.6, with half a unit allowed for rounding.
  EXPECT_NEAR(portraitPanel, 0.68f * 1920.0f, 0.5f) << "portrait: 68 % of the screen, as it always was";

  struct Case {
    int width, height;
    float panelShare;  // of the canvas's height
  } turns[] = {{1920, 1080, 0.9f}, {1080, 1920, 0.68f}};
  // The second turn leads back to portrait, so the board has to refit in both directions while it
  // stays open.
  for (const Case& c : turns) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    screen::SetSize(c.width, c.height);
    Frames(2);
    // The share is taken of the canvas's own height, read after the turn, not of the pixels passed
    // to SetSize.
    const float canvasHeight = Canvas::Of(*Find(services::kLeaderboardObject)).Rect().Height();
    EXPECT_NEAR(height("LeaderboardPanel"), c.panelShare * canvasHeight, 0.5f);
    EXPECT_GE(height(services::kLeaderboardCloseButton), 0.74f * portraitButton)
        << "the button keeps room for its caption (at 68 % of a landscape screen it had 56 %)";
    // The lines may get smaller in landscape but must not outgrow the portrait size.
    EXPECT_LE(lineType(), portraitType);
  }
  EXPECT_EQ(lineType(), portraitType) << "back in portrait, the lines read as before";
  // The screen size does not belong to the fixture, so the headless size is restored for the tests
  // that follow.
  screen::SetSize(screen::kHeadlessWidth, screen::kHeadlessHeight);
}

TEST(LocalSocialSettings, BadSettingsNameTheKeyAndChangeNothing) {
  struct Case {
    const char* json;
    const char* mentions;
  } cases[] = {
      {R"({"failSignIn": 1})", "failSignIn"},
      {R"({"userName": false})", "userName"},
      {R"({"scores": [{"user": "a", "score": 1.5}]})", "item 0"},
      {R"({"scores": [{"user": "a"}]})", "item 0"},
      {R"({"friends": []})", "friends"},
      {R"(nope)", "JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    social::LocalSocialSettings settings;
    // A marker: a parse that wrote the name before it failed would lose it.
    settings.userName = "kept";
    std::string error;
    EXPECT_FALSE(social::ParseLocalSocialSettings(c.json, settings, error));
    // The message has to name the faulty key, or the index of the faulty score, counted from 0.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(settings.userName, "kept");
  }
}

TEST(LocalSocialSettings, StartingScoresAreSortedBestFirst) {
  social::LocalSocialSettings settings;
  std::string error;
  ASSERT_TRUE(social::ParseLocalSocialSettings(
      R"({"scores": [{"user": "a", "score": 1}, {"user": "b", "score": 3}, {"user": "c", "score": 2}]})", settings,
      error))
      << error;
  social::LocalSocialService local(settings);
  // The size is asserted first because the lines below index into the board.
  ASSERT_EQ(local.Leaderboard().size(), 3u);
  EXPECT_EQ(local.Leaderboard()[0].userName, "b");
  // The scores come in as 1, 3, 2, so b leads with 3 and a is last with 1.
  EXPECT_EQ(local.Leaderboard()[2].userName, "a");
}

}  // namespace
}  // namespace tb::test
