// SPDX-License-Identifier: MIT
#include "music/effects.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "gen/dsp.h"

namespace tb::gen {
namespace {

class Comb {
 public:
  Comb(size_t length, float feedback, float damping) : line_(length, 0.0f), feedback_(feedback), damping_(damping) {}
  float Process(float x) {
    const float y = line_[at_];
    store_ = y * (1.0f - damping_) + store_ * damping_;
    line_[at_] = x + store_ * feedback_;
    if (++at_ == line_.size()) at_ = 0;
    return y;
  }

 private:
  std::vector<float> line_;
  float feedback_, damping_, store_ = 0.0f;
  size_t at_ = 0;
};

class Allpass {
 public:
  explicit Allpass(size_t length) : line_(length, 0.0f) {}
  float Process(float x) {
    const float delayed = line_[at_];
    line_[at_] = x + delayed * 0.5f;
    if (++at_ == line_.size()) at_ = 0;
    return delayed - x;
  }

 private:
  std::vector<float> line_;
  size_t at_ = 0;
};

// One channel of the hall; `spread` offsets the delay lengths so left and right decorrelate.
class Hall {
 public:
  Hall(float room, size_t spread) {
    static constexpr size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr size_t kAllpasses[] = {556, 441, 341, 225};
    for (size_t length : kCombs) combs_.emplace_back(length + spread, 0.7f + 0.28f * room, 0.3f);
    for (size_t length : kAllpasses) allpasses_.emplace_back(length + spread);
  }
  float Process(float x) {
    float sum = 0.0f;
    for (auto& comb : combs_) sum += comb.Process(x);
    for (auto& allpass : allpasses_) sum = allpass.Process(sum);
    return sum;
  }

 private:
  std::vector<Comb> combs_;
  std::vector<Allpass> allpasses_;
};

}  // namespace

Stereo LoopReverb(const Stereo& send, float room) {
  Stereo out(send.Frames());
  Hall left(room, 0), right(room, 23);
  auto lowCut = Biquad::HighPass(180.0f), lowCutR = Biquad::HighPass(180.0f);
  constexpr float kInput = 0.015f;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < send.Frames(); ++i) {
      const float mono = kInput * (send.left[i] + send.right[i]);
      const float l = left.Process(lowCut.Process(mono + kInput * send.left[i]));
      const float r = right.Process(lowCutR.Process(mono + kInput * send.right[i]));
      if (pass == 1) {
        out.left[i] = l;
        out.right[i] = r;
      }
    }
  }
  return out;
}

Stereo LoopDelay(const Stereo& send, float delaySeconds, float feedback) {
  const size_t frames = send.Frames();
  Stereo out(frames);
  const size_t delay = Samples(delaySeconds);
  if (frames == 0 || delay == 0) return out;
  std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
  OnePole darkL(3500.0f), darkR(3500.0f);
  size_t at = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < frames; ++i) {
      const float echoL = lineL[at], echoR = lineR[at];
      // Ping-pong: the left input enters on the left, each repeat crosses to the other side.
      lineL[at] = send.left[i] + 0.5f * send.right[i] + feedback * darkR.Process(echoR);
      lineR[at] = feedback * darkL.Process(echoL);
      at = (at + 1) % delay;
      if (pass == 1) {
        out.left[i] = echoL;
        out.right[i] = echoR;
      }
    }
  }
  return out;
}

void LoopLimit(Stereo& mix, float ceiling) {
  const size_t frames = mix.Frames();
  const size_t window = Samples(0.005);
  if (frames <= 2 * window + 1) return;
  // The gain each sample needs on its own.
  std::vector<float> need(frames);
  for (size_t i = 0; i < frames; ++i) {
    const float peak = std::max(std::abs(mix.left[i]), std::abs(mix.right[i]));
    need[i] = peak > ceiling ? ceiling / peak : 1.0f;
  }
  // lowest[i]: the least need within `window` samples either side (sliding minimum round the loop).
  // Position k of the sweep holds sample k - window.
  auto value = [&](size_t position) { return need[(position + frames - window) % frames]; };
  std::vector<float> lowest(frames);
  std::deque<size_t> candidates;
  for (size_t k = 0; k < frames + 2 * window; ++k) {
    while (!candidates.empty() && value(candidates.back()) >= value(k)) candidates.pop_back();
    candidates.push_back(k);
    if (k < 2 * window) continue;
    const size_t centre = k - 2 * window;
    while (candidates.front() < centre) candidates.pop_front();
    lowest[centre] = value(candidates.front());
  }
  // A centred moving average of half that width: every term covers the sample, so the smoothed
  // gain never exceeds what the sample needs.
  const size_t half = window / 2;
  std::vector<float> smooth(frames);
  double sum = 0.0;
  for (size_t k = 0; k <= 2 * half; ++k) sum += lowest[(k + frames - half) % frames];
  for (size_t i = 0; i < frames; ++i) {
    smooth[i] = static_cast<float>(sum / static_cast<double>(2 * half + 1));
    sum += lowest[(i + half + 1) % frames] - lowest[(i + frames - half) % frames];
  }
  // Slow release, run twice round the loop so the start continues from the end.
  const float release = std::exp(-1.0f / (0.15f * kSampleRate));
  float g = 1.0f;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < frames; ++i) {
      g = std::min(smooth[i], release * g + (1.0f - release) * smooth[i]);
      if (pass == 1) {
        mix.left[i] *= g;
        mix.right[i] *= g;
      }
    }
  }
}

}  // namespace tb::gen
