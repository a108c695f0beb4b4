// SPDX-License-Identifier: MIT
// A ghost track: where the ball was during one run of a stage, sampled at a fixed rate of the
// stage clock (game time from the release of the ball), so that a ghost of the run can be drawn
// in step with another run's clock. It goes beside the replay it was taken from (a replay holds
// only the input; the positions would need a second engine to work out) and names that replay by
// its check value, so a track never follows another run than its own.
//
// Text, one item per line (docs/replay-format.md, "Ghost tracks"):
//   tiltball-ghost 1
//   scene Stage3
//   replay 1957f67d49406b76      the check value of the replay it follows
//   step 0.02                    seconds of stage clock between samples
//   samples 1223
//   0,0.5,0                      the ball at 0 s, then at step, 2 step, ... (x,y,z in metres)
//   ...
//   check 3a0c9f...              FNV-1a 64 of every byte before this line
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/vec.h"

namespace tb::replay {

inline constexpr int kGhostFormatVersion = 1;
inline constexpr double kGhostStep = 0.02;  // s: one sample per physics step's worth of clock
// 15 minutes of clock, the longest run the world board takes.
inline constexpr long kMaxGhostSamples = 15L * 60 * 50;

struct GhostTrack {
  std::string scene;        // "Stage3"
  std::string replayCheck;  // check value of the replay it follows ("" unknown)
  double step = kGhostStep;
  std::vector<Vec3> positions;  // positions[i]: the ball at i * step seconds of stage clock

  bool Empty() const { return positions.empty(); }
  double Duration() const { return positions.empty() ? 0.0 : (positions.size() - 1) * step; }
  // Where the ball was `seconds` after the release, between samples in a straight line; the first
  // sample before 0, the last after the end.
  Vec3 PositionAt(double seconds) const;
};

std::string GhostToText(const GhostTrack& track);
// False with `error` set ("<sourceName>: ..." or "<sourceName>:<line>: ...") for text that is not
// a whole ghost track; `out` is then unchanged.
bool GhostFromText(std::string_view text, std::string_view sourceName, GhostTrack& out, std::string& error);
bool ReadGhostFile(const std::filesystem::path& file, GhostTrack& out, std::string& error);
bool WriteGhostFile(const std::filesystem::path& file, const GhostTrack& track, std::string& error);

// The ghost track kept beside a replay file: "Stage3.best.replay" -> "Stage3.best.ghost".
std::filesystem::path GhostFileFor(const std::filesystem::path& replayFile);
// The track kept beside a replay file (`replayText` its contents), when it is there, reads whole
// and follows that very run of `scene`; false otherwise, with `why` set when a file was there.
bool ReadGhostBeside(const std::filesystem::path& replayFile, std::string_view replayText, const std::string& scene,
                     GhostTrack& out, std::string* why = nullptr);
// The check value on a replay text's last line, unchecked ("" when there is none).
std::string ReplayCheckOf(std::string_view replayText);

}  // namespace tb::replay
