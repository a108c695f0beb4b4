// SPDX-License-Identifier: MIT
// The progress record: one int per stage in the preferences store, 1 once the stage has been
// cleared. Readers take a missing key as 0 and any non-zero value as cleared.
#pragma once

#include <string>

namespace tb::stage {

// "Stage<N>ClearKEY", N in decimal without leading zeros.
inline std::string ClearKey(int stageNumber) { return "Stage" + std::to_string(stageNumber) + "ClearKEY"; }

// "Stage<N>BestTime": the stage's best clear time in whole milliseconds of game time from the
// release of the ball to the goal; kept by the run tracker, read by the stage's result screen.
inline std::string BestTimeKey(int stageNumber) { return "Stage" + std::to_string(stageNumber) + "BestTime"; }

}  // namespace tb::stage
