// SPDX-License-Identifier: MIT
#include "platform/services/ads.h"

#include "platform/services/ad_network.h"

namespace tb::ads {

// Forwards each ad call to the network chosen when the ad object was built, so a later SetNetwork
// does not redirect an existing ad's id.
AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string_view deviceId) {
  request_.testDevices.emplace_back(deviceId);
  return *this;
}

void Initialize(std::string_view applicationId) { Network().Initialize(applicationId); }

// network_ is declared before id_, so it is already set when id_ is created through it.
InterstitialAd::InterstitialAd(std::string_view adUnitId)
    : network_(&Network()), id_(network_->CreateInterstitial(adUnitId)), adUnitId_(adUnitId) {}

InterstitialAd::~InterstitialAd() { network_->Release(id_); }

void InterstitialAd::LoadAd(const AdRequest& request) { network_->Load(id_, request); }

bool InterstitialAd::IsLoaded() const { return network_->IsLoaded(id_); }

void InterstitialAd::Show() { network_->Show(id_); }

void InterstitialAd::Destroy() { network_->Destroy(id_); }

}  // namespace tb::ads
