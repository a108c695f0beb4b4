// SPDX-License-Identifier: MIT
// The local ad network: serves house ads on this machine, with no account and no connection.
// A load becomes loaded after LocalAdSettings::loadSeconds of real time (or never, when loads are
// set to fail); showing a loaded ad opens a full-screen interstitial over the game (the house-ad
// picture, and a close button after a short countdown) while the game runs on beneath it, and
// tells the platform's event listeners "ad". A shown ad is used up: it no longer counts as loaded.
//
// Real time, not game time: an ad keeps loading while the game is frozen (time scale 0), as a
// network would. In headless runs that is the virtual clock, so runs stay repeatable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/services/ad_network.h"
#include "platform/services/ads_config.h"

namespace tb::ads {

class LocalAdNetwork : public AdNetwork {
 public:
  // Follows the deployment configuration's "localNetwork" settings.
  LocalAdNetwork() = default;
  // Uses these settings whatever the configuration says.
  explicit LocalAdNetwork(const LocalAdSettings& settings) : fixed_(settings) {}

  void Initialize(std::string_view applicationId) override;
  uint32_t CreateInterstitial(std::string_view adUnitId) override;
  void Load(uint32_t ad, const AdRequest& request) override;
  bool IsLoaded(uint32_t ad) override;
  void Show(uint32_t ad) override;
  void Destroy(uint32_t ad) override;
  void Release(uint32_t ad) override;

  const LocalAdSettings& Settings() const;

  // What the network has been asked so far (tests and tools read it).
  struct Counts {
    int initializations = 0;
    int created = 0;
    int loads = 0;
    int shows = 0;
    int destroys = 0;
  };
  const Counts& GetCounts() const { return counts_; }
  const std::string& ApplicationId() const { return applicationId_; }
  // The request of the latest load.
  const AdRequest& LastRequest() const { return lastRequest_; }
  // Ads the network still holds (created, not released).
  size_t LiveAds() const { return ads_.size(); }

 private:
  enum class AdState { Idle, Loading, Loaded, Shown, Destroyed };
  struct Ad {
    std::string adUnitId;
    AdState state = AdState::Idle;
    double loadStartedAt = 0.0;  // real seconds since start
    bool willFail = false;
  };
  Ad* Find(uint32_t ad);

  std::optional<LocalAdSettings> fixed_;
  std::unordered_map<uint32_t, Ad> ads_;
  uint32_t nextId_ = 1;
  Counts counts_;
  std::string applicationId_;
  AdRequest lastRequest_;
};

// The process's local network (what Network() gives unless another is set).
LocalAdNetwork& DefaultLocalNetwork();

}  // namespace tb::ads
