// SPDX-License-Identifier: MIT
// The local network's ad screen: over the game, taking every press, closable after its countdown.
#include "platform/services/interstitial_overlay.h"
#include "ads_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/ui.h"
#include "services/admob_manager.h"

namespace tb::test {
namespace {

class OverlayTest : public AdsTest {
 public:
  OverlayTest() {
    settings.loadSeconds = 0.5;
    settings.closeAfterSeconds = 3.0;
  }
  // Starts the scene with a game button under where the ad will be, and shows the ad.
  void ShowAd() {
    Start("Ads");
    Frames(40);
    Manager().viewInterstitial();
    Frames(1);
    ASSERT_TRUE(AdOnScreen());
  }
  std::string Countdown() const {
    GameObject* text = Find("AdCountdown");
    return text ? text->GetComponent<Text>()->text : std::string("(hidden)");
  }
};

TEST_F(OverlayTest, TheCloseButtonAppearsWhenTheCountdownEnds) {
  ShowAd();
  EXPECT_EQ(Countdown(), "Close in 3");
  EXPECT_FALSE(Shown(services::kInterstitialCloseButton));
  Frames(61);
  EXPECT_EQ(Countdown(), "Close in 2");
  Frames(60 * 2);
  EXPECT_EQ(Countdown(), "(hidden)");
  EXPECT_TRUE(Shown(services::kInterstitialCloseButton));
  EXPECT_TRUE(Click(services::kInterstitialCloseButton));
  Frames(1);
  EXPECT_FALSE(AdOnScreen());
}

TEST_F(OverlayTest, TheCountdownRunsWhileTheGameIsFrozen) {
  ShowAd();
  time::SetTimeScale(0.0f);
  Frames(60 * 3 + 1);
  EXPECT_TRUE(Shown(services::kInterstitialCloseButton));
  time::SetTimeScale(1.0f);
}

TEST_F(OverlayTest, NothingBeneathTakesPressesWhileItIsOpen) {
  Start("Ads");
  int gamePresses = 0;
  Find("GameBtn")->GetComponent<Button>()->AddClickListener([&] { ++gamePresses; });
  ASSERT_TRUE(Click("GameBtn"));
  ASSERT_EQ(gamePresses, 1);
  Frames(40);
  Manager().viewInterstitial();
  Frames(1);
  ASSERT_TRUE(AdOnScreen());
  EXPECT_FALSE(Click("GameBtn"));
  Tap({540, 960});  // the middle of the screen, where the game button lies
  EXPECT_EQ(gamePresses, 1);

  Frames(60 * 3);
  ASSERT_TRUE(Click(services::kInterstitialCloseButton));
  Frames(1);
  EXPECT_TRUE(Click("GameBtn"));
  EXPECT_EQ(gamePresses, 2);
}

TEST_F(OverlayTest, TheGameRunsOnBeneathAndTheAdStaysOverASceneLoad) {
  ShowAd();
  const float before = time::GameTime();
  Frames(30);
  EXPECT_GT(time::GameTime(), before);
  Enter("Empty");
  EXPECT_TRUE(AdOnScreen());
  Frames(60 * 3);
  EXPECT_TRUE(Click(services::kInterstitialCloseButton));
}

TEST_F(OverlayTest, TheAdIsDrawnOverTheGame) {
  ShowAd();
  Frames(1);
  const ui::DrawList& list = ui::CurrentDrawList();
  ASSERT_FALSE(list.quads.empty());
  // The game button's quad comes first; the ad's dimmed full-screen backdrop is drawn after it.
  const Color gameButton{0.3f, 0.6f, 0.3f, 1.0f};
  size_t gameQuad = list.quads.size(), backdrop = list.quads.size();
  for (size_t i = 0; i < list.quads.size(); ++i) {
    const ui::DrawQuad& q = list.quads[i];
    if (q.color == gameButton && gameQuad == list.quads.size()) gameQuad = i;
    if (q.x0 <= 0 && q.y0 <= 0 && q.x1 >= 1080 && q.y1 >= 1920 && q.color.r == 0.0f && q.color.a > 0.5f) backdrop = i;
  }
  ASSERT_LT(gameQuad, list.quads.size());
  ASSERT_LT(backdrop, list.quads.size());
  EXPECT_LT(gameQuad, backdrop);
}

}  // namespace
}  // namespace tb::test
