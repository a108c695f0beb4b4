// SPDX-License-Identifier: MIT
#include "platform/services/local_ad_network.h"

#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/interstitial_overlay.h"

namespace tb::ads {
namespace {

// With no engine running there is no clock to read, so time stands still at 0 and a load ends only
// if loadSeconds is 0 or less.
double Now() { return Engine::HasCurrent() ? time::RealTimeSinceStartup() : 0.0; }

AdNetwork* gNetwork = nullptr;

}  // namespace

LocalAdNetwork& DefaultLocalNetwork() {
  static LocalAdNetwork network;
  return network;
}

AdNetwork& Network() { return gNetwork ? *gNetwork : DefaultLocalNetwork(); }

void SetNetwork(AdNetwork* network) { gNetwork = network; }

// Settings given to the constructor win; otherwise the configuration is asked again on each call
// instead of being copied here.
const LocalAdSettings& LocalAdNetwork::Settings() const { return fixed_ ? *fixed_ : Config().localNetwork; }

LocalAdNetwork::Ad* LocalAdNetwork::Find(uint32_t ad) {
  const auto it = ads_.find(ad);
  return it == ads_.end() ? nullptr : &it->second;
}

void LocalAdNetwork::Initialize(std::string_view applicationId) {
  ++counts_.initializations;
  applicationId_ = applicationId;
}

uint32_t LocalAdNetwork::CreateInterstitial(std::string_view adUnitId) {
  // The counter only goes up, so the id of a released ad is not handed to the next one created.
  const uint32_t id = nextId_++;
  ads_[id].adUnitId = adUnitId;
  ++counts_.created;
  return id;
}

void LocalAdNetwork::Load(uint32_t id, const AdRequest& request) {
  ++counts_.loads;
  lastRequest_ = request;
  Ad* ad = Find(id);
  // The load has been counted and its request kept even when the id is unknown. Loading a shown ad
  // again starts it afresh; a destroyed one stays destroyed.
  if (!ad || ad->state == AdState::Destroyed) return;
  ad->state = AdState::Loading;
  ad->loadStartedAt = Now();
  // An unconfigured application or ad unit gets no ads, as at a real network.
  ad->willFail = Settings().failLoads || applicationId_.empty() || ad->adUnitId.empty();
}

// No timer ends a load: the state moves on only when somebody asks. With loadSeconds 2 and a start
// at 10, asking at 11 gives false and at 12 gives true. A load marked to fail stays in Loading.
bool LocalAdNetwork::IsLoaded(uint32_t id) {
  Ad* ad = Find(id);
  if (!ad) return false;
  if (ad->state == AdState::Loading && !ad->willFail && Now() - ad->loadStartedAt >= Settings().loadSeconds) {
    ad->state = AdState::Loaded;
  }
  return ad->state == AdState::Loaded;
}

void LocalAdNetwork::Show(uint32_t id) {
  if (!IsLoaded(id)) {
    log::Warning("ads: an interstitial ad was asked to show before it had loaded; nothing is shown");
    return;
  }
  // IsLoaded has just found this id, so Find cannot return null. The state changes before the
  // event goes out, so a listener asking IsLoaded already gets false.
  Find(id)->state = AdState::Shown;
  ++counts_.shows;
  if (Engine::HasCurrent()) services::OpenInterstitialOverlay(Engine::Current(), Settings());
  events::Emit("ad");
}

void LocalAdNetwork::Destroy(uint32_t id) {
  ++counts_.destroys;
  // The entry stays in the map, and in LiveAds, until Release erases it.
  if (Ad* ad = Find(id)) ad->state = AdState::Destroyed;
}

void LocalAdNetwork::Release(uint32_t id) { ads_.erase(id); }

}  // namespace tb::ads
