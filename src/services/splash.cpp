// SPDX-License-Identifier: MIT
#include "services/splash.h"

#include "services/admob_manager.h"

namespace tb {

// Requests a new ad on the first frame, or nothing when Get returns null.
void Splash::OnFirstFrame() {
  if (AdmobManager* ads = AdmobManager::Get()) ads->RequestInterstitial();
}

TILTBALL_COMPONENT(Splash);

}  // namespace tb
