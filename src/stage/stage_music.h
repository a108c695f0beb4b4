// SPDX-License-Identifier: MIT
// Which background track a stage plays: stages come in blocks of five, and the blocks cycle
// through the three stage tracks (the fourth and fifth blocks repeat the first and third).
#pragma once

#include <string_view>

namespace tb::stage {

enum class StageTrack {
  Unchanged,  // not a stage: whatever plays carries on
  BGM2,
  BGM3,
  BGM4,
};

// The track of the scene named `sceneName` ("Stage1".."Stage25", exact, case-sensitive).
StageTrack TrackForScene(std::string_view sceneName);

}  // namespace tb::stage
