// SPDX-License-Identifier: MIT
// The ads SDK as the game uses it: initialise with the application identifier, then one
// interstitial ad object per ad-unit identifier, loaded with a request that names test devices.
//
//   tb::ads::Initialize(appId);
//   auto ad = std::make_unique<tb::ads::InterstitialAd>(adUnitId);
//   ad->LoadAd(tb::ads::AdRequestBuilder().AddTestDevice(tb::ads::kSimulatorTestDevice).Build());
//   ...                          // later, polled
//   if (ad->IsLoaded()) ad->Show();
//   ad->Destroy();
//
// Loading goes on by itself; its result is seen only through IsLoaded (there are no events).
// The calls go to the network in use (ad_network.h): the local network unless one is set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tb::ads {

class AdNetwork;

// The test-device identifier that stands for an emulator (or this desktop build).
inline constexpr std::string_view kSimulatorTestDevice = "SIMULATOR";

struct AdRequest {
  std::vector<std::string> testDevices;  // in the order they were added
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& AddTestDevice(std::string_view deviceId);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

// Starts the SDK for the application. Calling it again is harmless.
void Initialize(std::string_view applicationId);

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string_view adUnitId);
  // Lets go of the network's ad (without the explicit Destroy call).
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  // Starts loading; returns at once.
  void LoadAd(const AdRequest& request);
  // Whether an ad has finished loading and has not been shown yet.
  bool IsLoaded() const;
  // Shows the loaded ad full screen, over the game; an ad that is not loaded is not shown.
  void Show();
  // Ends the ad; it never loads or shows after this.
  void Destroy();

  const std::string& AdUnitId() const { return adUnitId_; }

 private:
  AdNetwork* network_;
  uint32_t id_;
  std::string adUnitId_;
};

}  // namespace tb::ads
