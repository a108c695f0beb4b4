// SPDX-License-Identifier: MIT
// Best times where the player sees them.
//
// BestTimeLabels, on the stage select screen: at its first frame, each label "BestTime<N>" shows
// stage N's best clear time when the stage is open (stage 1 always; stage N once stage N-1 has
// been cleared) and has one; otherwise it reads "". The screen's own buttons, pictures and
// numbers are left to StageClearManager.
//
// The local leaderboard screen lists the same times, under its own entries.
//
//   {"type": "BestTimeLabels"}
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/services/leaderboard_overlay.h"

namespace tb::replay {

// "0:21.18" (minutes, seconds to the hundredth); "" for no time.
std::string FormatClearTime(double seconds);
// The same from whole milliseconds (the world board's times), an exact half hundredth rounded
// up: through seconds in a double, 9,825 ms would read "0:09.82".
std::string FormatClearTimeMs(long long milliseconds);
// The leaderboard's notes: the heading "Your best times" and a line per stage with one
// ("Stage 3", "0:29.50"); none when no stage has a time.
std::vector<services::LeaderboardLine> BestTimeLines();

class BestTimeLabels : public Component {
 public:
  static void Describe(TypeBuilder<BestTimeLabels>&) {}
  void OnFirstFrame() override;
};

}  // namespace tb::replay
