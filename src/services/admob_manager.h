// AdmobManager: the interstitial ad shown after a failed stage. One manager lives for the whole
// run (the first one created keeps its object across scene loads; later copies remove
// themselves); callers reach it through `instance`.
//
// The ad network is not connected yet: requests are counted and a show request stays pending,
// because no ad ever finishes loading. The stage flow does not wait for the ad.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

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
  // Cancels a pending show request, discards the held ad and requests a fresh one.
  void DestroyInterstitial();

  // ---- state, for tests and dumps ----
  bool ShowPending() const { return show; }
  int RequestCount() const { return requestCount_; }  // ads requested by this manager

  // ---- hooks ----
  void OnCreate() override;

 private:
  bool show = false;  // a request to show the ad is pending
  int requestCount_ = 0;
};

}  // namespace tb
