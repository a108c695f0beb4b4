// SPDX-License-Identifier: MIT
// The ads manager against the local network: what it asks the SDK, and when a requested ad shows.
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "platform/core/engine.h"
#include "services/admob_manager.h"

namespace tb::test {
namespace {

// Drives the ads manager through scenes and frames, and judges it by the counters of the local
// network and by the ad it holds. Creating the manager requests the first ad. viewInterstitial
// only marks a show as pending; a later GUI pass carries it out once the held ad has loaded.
// DestroyInterstitial drops both the ad and the pending show and requests a fresh ad, so a show
// has to be asked for again afterwards. The derived fixtures change the load time or make loads
// fail.
constexpr int kFramesPastLoad = 100;  // 1.67 s: past the 1.5 s load

TEST_F(AdsTest, CreationInitialisesTheSdkAndLoadsAnAdForTheTestDevices) {
  Start("Ads");
  ASSERT_NE(AdmobManager::instance, nullptr);
  EXPECT_TRUE(Manager().Object().IsPersistent());
  EXPECT_EQ(network->ApplicationId(), "test-app");
  EXPECT_EQ(Counts().initializations, 1);
  EXPECT_EQ(Counts().created, 1);
  EXPECT_EQ(Counts().loads, 1);
  EXPECT_EQ(Manager().HeldAd()->AdUnitId(), "test-app/interstitial");
  // The vectors are compared in order: the simulator entry first, then the two configured devices.
  const std::vector<std::string> devices{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF",
                                         "FEDCBA9876543210FEDCBA9876543210"};
  EXPECT_EQ(network->LastRequest().testDevices, devices);
  EXPECT_FALSE(Manager().ShowPending());
}

// Every scene carries the persistent prefab: its copy of the manager asks the SDK nothing (the
// first manager already initialised it and holds an ad) and removes itself. Only a Continue
// (DestroyInterstitial) requests the next ad, and exactly one.
TEST_F(AdsTest, ACopyInALaterSceneAsksTheSdkNothingAndRemovesItself) {
  Start("Ads");
  AdmobManager* first = AdmobManager::instance;
  for (int load = 0; load < 3; ++load) {
    SCOPED_TRACE(load);
    Enter("Ads");
    EXPECT_EQ(AdmobManager::instance, first);
    EXPECT_EQ(Counts().initializations, 1) << "the SDK is initialised once for the whole run";
    EXPECT_EQ(Counts().created, 1);
    EXPECT_EQ(Counts().loads, 1) << "a copy requests no ad of its own";
    // One frame lets the copy's removal take effect before the managers are counted.
    Frames(1);
    int managers = 0;
    for (const auto& object : runtime->GetEngine().Objects())
      managers += object->GetComponent<AdmobManager>() != nullptr;
    EXPECT_EQ(managers, 1);
  }
  first->DestroyInterstitial();  // what Continue does, before its reload takes over
  Enter("Ads");
  // One load from the manager's creation and one from DestroyInterstitial.
  EXPECT_EQ(Counts().loads, 2) << "one request per Continue, the reload adds none";
  EXPECT_EQ(first->RequestCount(), 2);
}

TEST_F(AdsTest, ALoadedAdIsShownByTheNextGuiPassExactlyOnce) {
  Start("Ads");
  Frames(kFramesPastLoad);
  ASSERT_TRUE(Manager().HeldAd()->IsLoaded());
  Manager().viewInterstitial();
  Manager().viewInterstitial();  // a second request while one is pending changes nothing
  EXPECT_EQ(Counts().shows, 0) << "nothing shows before a GUI pass";
  Frames(1);
  EXPECT_EQ(Counts().shows, 1);
  EXPECT_EQ(adEvents, 1);
  EXPECT_FALSE(Manager().ShowPending());
  EXPECT_TRUE(AdOnScreen());
  // Two more seconds of GUI passes, in which a request that had not been cleared would show the ad
  // again.
  Frames(120);
  EXPECT_EQ(Counts().shows, 1);
  EXPECT_EQ(adEvents, 1);
}

TEST_F(AdsTest, AShownAdIsUsedUpUntilTheNextReplacement) {
  Start("Ads");
  Frames(kFramesPastLoad);
  Manager().viewInterstitial();
  Frames(1);
  ASSERT_EQ(Counts().shows, 1);
  // The held ad has already been shown, so this request stays pending however long the frames run.
  Manager().viewInterstitial();
  Frames(kFramesPastLoad);
  EXPECT_EQ(Counts().shows, 1) << "the same ad object does not show twice";
  EXPECT_EQ(Counts().loads, 1) << "and no new ad is requested by itself";
  EXPECT_TRUE(Manager().ShowPending());
  Manager().DestroyInterstitial();
  // The replacement also cleared the earlier request, so the show is asked for anew. The fresh ad
  // needs 1.5 s, or 90 frames, and the 100 below cover that.
  Manager().viewInterstitial();
  Frames(kFramesPastLoad);
  EXPECT_EQ(Counts().shows, 2);
}

class SlowAdsTest : public AdsTest {
 public:
  // Set in the constructor, which runs before SetUp. At 60 frames a second the load takes about
  // 360 frames.
  SlowAdsTest() { settings.loadSeconds = 6.0; }
};

TEST_F(SlowAdsTest, AShowAskedBeforeTheLoadEndsIsHonouredWhenItEnds) {
  Start("Ads");
  Frames(1);
  Manager().viewInterstitial();
  int frames = 0;
  // The limit of 600 frames is 10 s, well past the 6 s load, and ends the loop if no show ever
  // comes.
  while (Counts().shows == 0 && frames < 600) {
    Frames(1);
    ++frames;
    if (Counts().shows == 0) {
      // Checked after each frame without a show: the ad must appear in the same frame in which it
      // is first seen loaded, not one later.
      ASSERT_FALSE(Manager().HeldAd()->IsLoaded()) << "a loaded ad waited past a GUI pass at frame " << frames;
      ASSERT_TRUE(Manager().ShowPending());
    }
  }
  EXPECT_EQ(Counts().shows, 1);
  EXPECT_GE(RealTime(), settings.loadSeconds) << "the request was made before the first frame";
  EXPECT_FALSE(Manager().ShowPending());
}

TEST_F(SlowAdsTest, DestroyingBeforeTheLoadEndsCancelsTheShow) {
  Start("Ads");
  Frames(1);
  Manager().viewInterstitial();
  // One second into the six-second load, so the ad destroyed next is still loading.
  Frames(60);
  Manager().DestroyInterstitial();
  EXPECT_FALSE(Manager().ShowPending());
  EXPECT_EQ(Counts().destroys, 1);
  EXPECT_EQ(Counts().loads, 2) << "a fresh ad is requested at once";
  Frames(60 * 8);  // the fresh ad has loaded by now
  EXPECT_TRUE(Manager().HeldAd()->IsLoaded());
  // The fresh ad is ready, yet nothing shows, because the request went away with the ad it was
  // made for.
  EXPECT_EQ(Counts().shows, 0);
  EXPECT_EQ(adEvents, 0);
}

TEST_F(SlowAdsTest, APendingShowSurvivesASceneLoad) {
  Start("Ads");
  Frames(1);
  Manager().viewInterstitial();
  Enter("Empty");
  // These 360 frames equal the 6 s load, and the frame run before the request adds the margin.
  Frames(60 * 6);
  EXPECT_EQ(Counts().shows, 1);
  EXPECT_TRUE(AdOnScreen());
}

TEST_F(AdsTest, SplashReplacesTheAdTheManagerAskedForAMomentEarlier) {
  Start("Splash");
  // Kept only to compare addresses. The ad behind it is let go during the next frame, so it must
  // not be dereferenced after that.
  const ads::InterstitialAd* managersOwn = Manager().HeldAd();
  EXPECT_EQ(Counts().loads, 1);
  // The manager's own request was made during Start; the splash makes the second one in this
  // frame.
  Frames(1);
  EXPECT_EQ(Counts().loads, 2);
  EXPECT_EQ(Counts().created, 2);
  EXPECT_EQ(Counts().destroys, 0) << "the earlier ad is replaced, not destroyed";
  EXPECT_NE(Manager().HeldAd(), managersOwn);
  EXPECT_EQ(network->LiveAds(), 1u) << "the replaced ad is let go";
}

class FailingAdsTest : public AdsTest {
 public:
  FailingAdsTest() { settings.failLoads = true; }
};

TEST_F(FailingAdsTest, AnAdThatFailsToLoadNeverShowsAndTheRequestWaits) {
  Start("Ads");
  Manager().viewInterstitial();
  Frames(60 * 10);
  EXPECT_EQ(Counts().shows, 0);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_TRUE(Manager().ShowPending()) << "never retried, never dropped";
  EXPECT_EQ(Counts().loads, 1);
  // A failed load leaves the request standing; replacing the ad is what clears it.
  Manager().DestroyInterstitial();
  EXPECT_FALSE(Manager().ShowPending());
}

TEST_F(AdsTest, WithoutIdentifiersNoAdLoads) {
  // Must come before Start, because the manager requests its first ad as soon as it is created.
  ads::SetConfig({});
  Start("Ads");
  Manager().viewInterstitial();
  // 200 frames are 3.3 s, over twice the time a normal load takes.
  Frames(kFramesPastLoad * 2);
  EXPECT_FALSE(Manager().HeldAd()->IsLoaded());
  EXPECT_EQ(Counts().shows, 0);
}

}  // namespace
}  // namespace tb::test
