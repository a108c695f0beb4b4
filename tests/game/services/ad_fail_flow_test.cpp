// SPDX-License-Identifier: MIT
// The ad in the fail sequence of the test stage (tests/data/stage): asked for 2 s after the fail,
// shown once loaded, closed by the player, and replaced by each Continue.
#include <optional>

#include "platform/core/events.h"
#include "platform/services/ads_config.h"
#include "platform/services/interstitial_overlay.h"
#include "platform/services/local_ad_network.h"
#include "platform/ui/ui.h"
#include "services/admob_manager.h"
#include "stage/player.h"
#include "stage_fixture.h"

namespace tb::test {
namespace {

// Plays the test stage into failure with a local ad network installed, and follows the ad through
// the network's own counters. The fixture puts the config, the network and an event listener in
// place before the stage fixture's SetUp, and withdraws them after its TearDown. Each round of the
// main test goes from fail to ad, close and Continue, comparing counts read before and after. A
// second fixture repeats the fail with loads that do not succeed.
constexpr Vec3 kInFailZone{0.0f, -8.0f, 0.0f};

ads::DeploymentConfig FlowConfig() {
  ads::DeploymentConfig config;
  config.appID = "test-app";
  config.interstitialID = "test-app/interstitial";
  config.deviceID1 = "0123456789ABCDEF0123456789ABCDEF";
  config.deviceID2 = "FEDCBA9876543210FEDCBA9876543210";
  return config;
}

class AdFailFlowTest : public StageTest {
 public:
  void SetUp() override {
    ads::SetConfig(FlowConfig());
    // Built here and not together with the fixture, so that a derived SetUp can change the
    // settings first.
    network.emplace(settings);
    ads::SetNetwork(&*network);
    // The comparison adds 1 for an "ad" event and 0 for other kinds.
    listener = events::AddListener([this](std::string_view kind) { adEvents += kind == "ad"; });
    StageTest::SetUp();
  }
  void TearDown() override {
    // The stage goes first, while the network and the listener, which captures this fixture, are
    // still there.
    StageTest::TearDown();
    events::RemoveListener(listener);
    ads::SetNetwork(nullptr);
    ads::ReloadConfig();
  }
  // Drops the ball into the fail zone and plays on until the Continue offer shows.
  void FailUntilTheOffer() {
    PlaceBall(kInFailZone);
    // The cap of 400 frames, about 6.7 s, turns an offer that never comes into a failed assertion
    // instead of an endless loop.
    for (int frame = 0; frame < 400 && !Shown("ContinueButton"); ++frame) Frames(1);
    ASSERT_TRUE(Shown("ContinueButton"));
  }
  AdmobManager& Ads() const { return *AdmobManager::instance; }

  ads::LocalAdSettings settings;
  std::optional<ads::LocalAdNetwork> network;
  int adEvents = 0;
  int listener = 0;
};

TEST_F(AdFailFlowTest, TheAdShowsInTheFailSequenceAndEachContinueRequestsExactlyOneMore) {
  EnterAndStart("Stage1");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Read before the fail, so the same checks serve both rounds: 0 then 1 here, 1 then 2 once the
    // ad has shown.
    const int shows = network->GetCounts().shows;
    FailUntilTheOffer();
    EXPECT_EQ(network->GetCounts().shows, shows + 1);
    EXPECT_EQ(adEvents, shows + 1);
    ASSERT_TRUE(Shown(services::kInterstitialObject)) << "the ad covers the Continue offer";
    EXPECT_FALSE(ui::Click("ContinueButton")) << "nothing beneath the ad takes presses";

    for (int frame = 0; frame < 400 && !Shown(services::kInterstitialCloseButton); ++frame) Frames(1);
    Click(services::kInterstitialCloseButton);
    Frames(1);
    ASSERT_FALSE(Shown(services::kInterstitialObject));

    // Read after the ad is closed, so the differences below cover the Continue press alone.
    const int requests = Ads().RequestCount();
    const int loads = network->GetCounts().loads;
    Click("ContinueButton");
    EXPECT_EQ(Ads().RequestCount(), requests + 1) << "exactly one new ad per Continue";
    EXPECT_EQ(network->GetCounts().loads, loads + 1);
    // Counted from the start of the test: 1 after the first Continue, 2 after the second.
    EXPECT_EQ(network->GetCounts().destroys, round + 1);
    Frames(1);
    ASSERT_EQ(SceneName(), "Stage1");
    EnterAndStart("Stage1");
    // Entering the stage again must add no request to the one Continue made.
    EXPECT_EQ(Ads().RequestCount(), requests + 1);
  }
}

class FailedAdFlowTest : public AdFailFlowTest {
 public:
  void SetUp() override {
    // Has to precede the base SetUp, which builds the network from these settings.
    settings.failLoads = true;
    AdFailFlowTest::SetUp();
  }
};

TEST_F(FailedAdFlowTest, AFailedLoadNeverShowsAndNeverHoldsUpTheContinueOffer) {
  EnterAndStart("Stage1");
  FailUntilTheOffer();
  EXPECT_EQ(TimeScale(), 0.0f);
  // The request was made but cannot be met without a loaded ad; Continue withdraws it below.
  EXPECT_TRUE(Ads().ShowPending());
  EXPECT_EQ(network->GetCounts().shows, 0);
  EXPECT_FALSE(Shown(services::kInterstitialObject));
  Click("ContinueButton");
  EXPECT_FALSE(Ads().ShowPending());
  // Five more seconds, so that a show arriving late would still be counted.
  Frames(60 * 5);
  EXPECT_EQ(network->GetCounts().shows, 0);
  EXPECT_EQ(adEvents, 0);
}

}  // namespace
}  // namespace tb::test
