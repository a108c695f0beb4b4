// SPDX-License-Identifier: MIT
// Effects for the music mix. Each runs over a whole loop as if it had been repeating already, so
// echoes and reverb from the end of the loop sound at its start and the loop point is seamless.
#pragma once

#include <cstddef>
#include <vector>

namespace tb::gen {

struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t Frames() const { return left.size(); }
};

// A smooth stereo hall (parallel damped combs into allpasses). room 0..1 sets the tail length.
Stereo LoopReverb(const Stereo& send, float room);
// Ping-pong echoes `delaySeconds` apart, each `feedback` as loud as the one before, darkening.
Stereo LoopDelay(const Stereo& send, float delaySeconds, float feedback);
// Holds every sample within ±ceiling (linear) with smooth gain changes (5 ms look-ahead, slow
// release), treating the buffer as a loop.
void LoopLimit(Stereo& mix, float ceiling);

}  // namespace tb::gen
