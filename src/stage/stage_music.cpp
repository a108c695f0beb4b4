// SPDX-License-Identifier: MIT
#include "stage/stage_music.h"

#include "common/names.h"

namespace tb::stage {

StageTrack TrackForScene(std::string_view sceneName) {
  const int stage = scenes::StageNumber(sceneName);
  if (stage == 0) return StageTrack::Unchanged;
  // One entry per block of five stages.
  constexpr StageTrack kBlocks[] = {StageTrack::BGM2, StageTrack::BGM3, StageTrack::BGM4, StageTrack::BGM2,
                                    StageTrack::BGM4};
  return kBlocks[(stage - 1) / 5];
}

}  // namespace tb::stage
