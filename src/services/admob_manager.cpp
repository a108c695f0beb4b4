// SPDX-License-Identifier: MIT
#include "services/admob_manager.h"

#include "platform/core/log.h"
#include "platform/core/single_instance.h"
#include "platform/services/ads_config.h"

namespace tb {

void AdmobManager::Describe(TypeBuilder<AdmobManager>& t) {
  t.Operation("RequestInterstitial", &AdmobManager::RequestInterstitial);
  t.Operation("viewInterstitial", &AdmobManager::viewInterstitial);
  t.Operation("DestroyInterstitial", &AdmobManager::DestroyInterstitial);
  t.Static("instance", &AdmobManager::instance);
}

AdmobManager* AdmobManager::Get() {
  static bool warned = false;
  if (!instance && !warned) {
    warned = true;
    log::Warning("no AdmobManager exists yet: the first scene should hold one; ad calls are ignored");
  }
  return instance;
}

void AdmobManager::OnCreate() {
  // Every scene carries a copy (the persistent prefab). The first manager initialised the SDK and
  // holds the ad for the whole run; a copy asks the network nothing and goes at the end of the
  // frame, so a reload after Continue adds no second request.
  if (!ClaimSingleInstance(this)) return;
  const ads::DeploymentConfig& config = ads::Config();
  appID = config.appID;
  ads::Initialize(appID);
  android_InterstitialID = config.interstitialID;
  deviceID1 = config.deviceID1;
  deviceID2 = config.deviceID2;
  RequestInterstitial();
}

void AdmobManager::RequestInterstitial() {
  // The earlier ad is let go, not destroyed through the SDK.
  interstitialAd = std::make_unique<ads::InterstitialAd>(android_InterstitialID);
  const ads::AdRequest request = ads::AdRequestBuilder()
                                     .AddTestDevice(ads::kSimulatorTestDevice)
                                     .AddTestDevice(deviceID1)
                                     .AddTestDevice(deviceID2)
                                     .Build();
  interstitialAd->LoadAd(request);
  ++requestCount_;
}

void AdmobManager::viewInterstitial() { show = true; }

void AdmobManager::DestroyInterstitial() {
  show = false;
  if (interstitialAd) interstitialAd->Destroy();
  RequestInterstitial();
}

void AdmobManager::OnGui() {
  if (!show) return;
  if (!interstitialAd || !interstitialAd->IsLoaded()) return;  // still loading (or never will): keep asking
  show = false;
  interstitialAd->Show();
}

TILTBALL_COMPONENT(AdmobManager);

}  // namespace tb
