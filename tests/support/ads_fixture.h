// SPDX-License-Identifier: MIT
// Scenes with the ads manager, served by a local ad network of the test's own with known
// identifiers; "ad" events are counted.
#pragma once

#include <optional>

#include "platform/services/ads_config.h"
#include "platform/services/local_ad_network.h"
#include "runtime_fixture.h"

namespace tb {
class AdmobManager;
}

namespace tb::test {

ads::DeploymentConfig TestAdsConfig();

class AdsTest : public RuntimeTest {
 public:
  void SetUp() override;
  void TearDown() override;

  AdmobManager& Manager() const;
  const ads::LocalAdNetwork::Counts& Counts() const { return network->GetCounts(); }
  // Whether the ad's screen is open.
  bool AdOnScreen() const;

  ads::LocalAdSettings settings;  // a fixture may change these in its constructor
  std::optional<ads::LocalAdNetwork> network;
  int adEvents = 0;

 private:
  int listener_ = 0;
};

}  // namespace tb::test
