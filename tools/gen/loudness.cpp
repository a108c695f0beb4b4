// SPDX-License-Identifier: MIT
#include "gen/loudness.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace tb::gen {
namespace {

// Biquad in double precision with coefficients designed for any sample rate from the analogue
// prototypes of the K-weighting filters (the same shapes as the 48 kHz tables).
struct KStage {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Bilinear designs of the two analogue prototypes, with the constants that reproduce the
// standard's 48 kHz coefficients exactly.
KStage HighShelf(int rate) {
  const double g = 3.999843853973347, q = 0.7071752369554196, fc = 1681.974450955533;
  const double k = std::tan(std::numbers::pi * fc / rate);
  const double vh = std::pow(10.0, g / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

KStage HighPass(int rate) {
  const double q = 0.5003270373238773, fc = 38.13547087602444;
  const double k = std::tan(std::numbers::pi * fc / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double ToLufs(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

}  // namespace

double IntegratedLoudness(const std::vector<std::vector<float>>& channels, int sampleRate) {
  const double silence = -std::numeric_limits<double>::infinity();
  if (channels.empty()) return silence;
  const size_t frames = channels[0].size();
  const size_t block = static_cast<size_t>(0.4 * sampleRate);
  const size_t hop = block / 4;
  if (frames < block) return silence;

  // Weighted squares, summed over channels, then per-hop sums so that each block is four hops.
  std::vector<double> squares(frames, 0.0);
  for (const auto& channel : channels) {
    KStage shelf = HighShelf(sampleRate), pass = HighPass(sampleRate);
    for (size_t i = 0; i < frames; ++i) {
      const double y = pass.Process(shelf.Process(channel[i]));
      squares[i] += y * y;
    }
  }
  std::vector<double> blocks;
  for (size_t start = 0; start + block <= frames; start += hop) {
    double sum = 0;
    for (size_t i = start; i < start + block; ++i) sum += squares[i];
    blocks.push_back(sum / static_cast<double>(block));
  }

  auto gatedMean = [&](double thresholdLufs) {
    double sum = 0;
    size_t count = 0;
    for (double z : blocks) {
      if (z > 0 && ToLufs(z) > thresholdLufs) {
        sum += z;
        ++count;
      }
    }
    return count ? sum / static_cast<double>(count) : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0) return silence;
  const double relative = gatedMean(ToLufs(absolute) - 10.0);
  return relative > 0 ? ToLufs(relative) : silence;
}

}  // namespace tb::gen
