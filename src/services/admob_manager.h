// SPDX-License-Identifier: MIT
// AdmobManager: keeps one interstitial ad loaded, shows it after a failed stage, and replaces it
// after the player continues. One manager lives for the whole run (the first one created keeps
// its object across scene loads; later copies remove themselves); callers reach it through
// `instance`.
//
// It polls the ads SDK and registers no ad events: each GUI pass checks whether a show request is
// pending and the ad has loaded. An ad that never loads is never shown and never retried; the
// request then waits for DestroyInterstitial, and the stage flow never waits for the ad.
//
// The identifiers come from the deployment configuration (platform/services/ads_config.h), not
// from scene data.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/services/ads.h"

namespace tb {

class AdmobManager : public Component {
 public:
  // The surviving manager; never cleared by the game (tests may reset it).
  inline static AdmobManager* instance = nullptr;

  static void Describe(TypeBuilder<AdmobManager>& t);

  // `instance`, or null after one warning when no scene has brought a manager yet.
  static AdmobManager* Get();

  // ---- operations ----
  // Replaces the held ad with a new one and starts loading it.
  void RequestInterstitial();
  // Asks for the loaded ad to be shown as soon as one is available; returns at once.
  void viewInterstitial();
  // Cancels a pending show request, destroys the held ad and requests a fresh one.
  void DestroyInterstitial();

  // ---- state, for tests and dumps ----
  bool ShowPending() const { return show; }
  int RequestCount() const { return requestCount_; }  // ads requested by this manager
  const ads::InterstitialAd* HeldAd() const { return interstitialAd.get(); }

  // ---- hooks ----
  void OnCreate() override;
  void OnGui() override;

 private:
  std::string android_InterstitialID;  // the interstitial ad unit
  std::string appID;                   // the application at the ad network
  std::string deviceID1;               // test devices, 32 hexadecimal digits each
  std::string deviceID2;
  std::unique_ptr<ads::InterstitialAd> interstitialAd;  // replaced by every request
  bool show = false;                                    // a request to show the ad is pending
  int requestCount_ = 0;
};

}  // namespace tb
