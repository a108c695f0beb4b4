// SPDX-License-Identifier: MIT
#include "ads_fixture.h"

#include "platform/core/events.h"
#include "platform/services/interstitial_overlay.h"
#include "services/admob_manager.h"

namespace tb::test {

// Wraps RuntimeTest's set-up and tear-down in the ads state that outlives a single test: manager
// instance, configuration, network and event listener are ready before the base set-up and undone
// after the base tear-down.
ads::DeploymentConfig TestAdsConfig() {
  ads::DeploymentConfig config;
  config.appID = "test-app";
  config.interstitialID = "test-app/interstitial";
  config.deviceID1 = "0123456789ABCDEF0123456789ABCDEF";
  config.deviceID2 = "FEDCBA9876543210FEDCBA9876543210";
  return config;
}

void AdsTest::SetUp() {
  AdmobManager::instance = nullptr;
  ads::SetConfig(TestAdsConfig());
  network.emplace(settings);
  ads::SetNetwork(&*network);
  // Adds 1 for "ad", 0 for other kinds.
  listener_ = events::AddListener([this](std::string_view kind) { adEvents += kind == "ad"; });
  RuntimeTest::SetUp();
}

void AdsTest::TearDown() {
  RuntimeTest::TearDown();  // the scene and its ads go first
  events::RemoveListener(listener_);
  // The network is a member of this fixture, so the global pointer must not outlive it.
  ads::SetNetwork(nullptr);
  ads::ReloadConfig();
  AdmobManager::instance = nullptr;
}

AdmobManager& AdsTest::Manager() const { return *AdmobManager::instance; }

bool AdsTest::AdOnScreen() const { return Shown(services::kInterstitialObject); }

}  // namespace tb::test
