// SPDX-License-Identifier: MIT
// The platform's outside services, as game code uses them:
//   ads.h     the ads SDK (interstitial ads), served by the local network unless another is set
//   social.h  the social service (local user sign-in, leaderboard screen)
// Deployment settings: ads_config.h (the ad network's identifiers) and local_social_service.h.
#pragma once

#include "platform/services/ads.h"
#include "platform/services/ads_config.h"
#include "platform/services/social.h"
