// SPDX-License-Identifier: MIT
// The contract between the ads SDK calls (ads.h) and the network that serves them. The local
// network (local_ad_network.h) is the one in use unless a test or a port sets another.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/services/ads.h"

namespace tb::ads {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(std::string_view applicationId) = 0;
  // A new interstitial ad object; the id is never 0 and never reused.
  virtual uint32_t CreateInterstitial(std::string_view adUnitId) = 0;
  virtual void Load(uint32_t ad, const AdRequest& request) = 0;
  virtual bool IsLoaded(uint32_t ad) = 0;
  virtual void Show(uint32_t ad) = 0;
  // The SDK's destroy call.
  virtual void Destroy(uint32_t ad) = 0;
  // The game dropped its ad object: forget it (no destroy call is counted).
  virtual void Release(uint32_t ad) = 0;
};

// The network in use: the one set, else the process's local network.
AdNetwork& Network();
// Not owned; it must outlive every ad object created while it is set. Null: the local network.
void SetNetwork(AdNetwork* network);

}  // namespace tb::ads
