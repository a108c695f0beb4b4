// SPDX-License-Identifier: MIT
// The looping sounds: rolling, the roller and the dolly, the blower. The game drives the pitch of the
// rolling loops from the speed (often a quarter of normal pitch or less), so their energy sits high:
// played slowly they become a rumble, played fast a grind.
#include "sounds/sound_effects.h"
#include "sounds/sound_kit.h"

namespace tb::gen {
namespace {

// Filters white noise as one seamless loop.
std::vector<float> LoopedNoise(size_t n, uint64_t seed, Biquad first, Biquad second) {
  auto noise = WhiteNoise(n, seed);
  FilterLoop(noise, first);
  FilterLoop(noise, second);
  return noise;
}

}  // namespace

std::vector<float> BallRollLoop() {
  const size_t n = Samples(2.0);
  auto out = LoopedNoise(n, 11, Biquad::BandPass(2200.0f, 0.6f), Biquad::LowPass(6000.0f));
  const auto body = LoopedNoise(n, 12, Biquad::BandPass(900.0f, 0.9f), Biquad::LowPass(2500.0f));
  // The ball's turning gives the texture a slow swell; whole cycles per loop keep the seam clean.
  for (size_t i = 0; i < n; ++i) {
    const float swell = 1.0f + 0.18f * LoopSine(i, n, 3) + 0.1f * LoopSine(i, n, 7, 1.3f);
    out[i] = swell * (0.8f * out[i] + 0.9f * body[i]);
  }
  // Grit: tiny ticks of dust and seams under the ball.
  Rng rng(13);
  for (int k = 0; k < 320; ++k) {
    const size_t at = static_cast<size_t>(rng.Below(static_cast<int>(n)));
    AddPartial(out, at, {rng.Range(2500.0f, 6500.0f), rng.Range(0.02f, 0.09f), rng.Range(0.0015f, 0.004f), 0.0003f},
               true);
  }
  return out;
}

std::vector<float> WoodRollLoop() {
  const size_t n = Samples(2.0);
  auto out = LoopedNoise(n, 21, Biquad::BandPass(650.0f, 1.1f), Biquad::LowPass(2200.0f));
  auto hollow = Biquad::Peaking(320.0f, 2.0f, 9.0f);
  FilterLoop(out, hollow);
  for (size_t i = 0; i < n; ++i) out[i] *= 0.5f * (1.0f + 0.15f * LoopSine(i, n, 2));
  // A knock at every plank joint, sixteen per loop: hollow wooden modes, each plank a little different.
  Rng rng(22);
  for (int k = 0; k < 16; ++k) {
    const size_t at = static_cast<size_t>(k) * n / 16 + static_cast<size_t>(rng.Below(300));
    const float level = rng.Range(0.55f, 1.0f);
    const float tune = rng.Range(0.94f, 1.06f);
    AddPartial(out, at, {310.0f * tune, 0.9f * level, 0.045f, 0.0008f}, true);
    AddPartial(out, at, {740.0f * tune, 0.45f * level, 0.028f, 0.0005f}, true);
    AddPartial(out, at, {1180.0f * tune, 0.25f * level, 0.016f, 0.0004f}, true);
    AddNoiseBurst(out, at, Biquad::BandPass(2600.0f, 1.2f), 0.35f * level, 0.004f, 100 + static_cast<uint64_t>(k),
                  true);
  }
  return out;
}

std::vector<float> RollerLoop() {
  const size_t n = Samples(2.0);
  auto out = LoopedNoise(n, 31, Biquad::BandPass(1100.0f, 0.7f), Biquad::LowPass(3000.0f));
  auto low = LoopedNoise(n, 32, Biquad::BandPass(420.0f, 1.4f), Biquad::LowPass(900.0f));
  // A heavy drum turning: its rumble swells twice a turn, one turn per half loop.
  for (size_t i = 0; i < n; ++i) {
    const float turn = 1.0f + 0.3f * LoopSine(i, n, 4) + 0.12f * LoopSine(i, n, 9, 0.7f);
    out[i] = turn * (0.7f * out[i] + 1.1f * low[i]);
  }
  Rng rng(33);
  for (int k = 0; k < 4; ++k) {
    const size_t at = static_cast<size_t>(k) * n / 4 + static_cast<size_t>(rng.Below(400));
    AddPartial(out, at, {380.0f, 0.5f, 0.05f, 0.002f}, true);
    AddPartial(out, at, {960.0f, 0.2f, 0.025f, 0.001f}, true);
    AddNoiseBurst(out, at, Biquad::BandPass(1800.0f, 1.0f), 0.3f, 0.012f, 300 + static_cast<uint64_t>(k), true);
  }
  return out;
}

std::vector<float> DollyLoop() {
  const size_t n = Samples(2.0);
  auto out = LoopedNoise(n, 41, Biquad::HighPass(3000.0f), Biquad::LowPass(9000.0f));
  for (float& x : out) x *= 0.25f;  // bearing hiss
  // Wheel whirr: a tone whose harmonics are whole cycles per loop, with a gentle wobble.
  const int whirrCycles = 1800;  // 900 Hz over two seconds
  for (size_t i = 0; i < n; ++i) {
    const float wobble = 1.0f + 0.25f * LoopSine(i, n, 6);
    out[i] += wobble * (0.22f * LoopSine(i, n, whirrCycles) + 0.08f * LoopSine(i, n, 2 * whirrCycles, 0.4f) +
                        0.05f * LoopSine(i, n, 3 * whirrCycles, 1.1f));
  }
  // Rattle of the cart's body: irregular small clicks, denser at the wheels' bump.
  Rng rng(42);
  for (int k = 0; k < 90; ++k) {
    const size_t at = static_cast<size_t>(rng.Below(static_cast<int>(n)));
    const float level = rng.Range(0.15f, 0.5f);
    AddPartial(out, at, {rng.Range(2400.0f, 4200.0f), level, rng.Range(0.003f, 0.008f), 0.0003f}, true);
    AddPartial(out, at, {rng.Range(1100.0f, 1500.0f), level * 0.5f, 0.01f, 0.0005f}, true);
  }
  return out;
}

std::vector<float> AfterburnerLoop() {
  const size_t n = Samples(3.0);
  auto roar = LoopedNoise(n, 51, Biquad::LowPass(2400.0f, 0.6f), Biquad::Peaking(700.0f, 1.5f, 6.0f));
  auto hiss = LoopedNoise(n, 52, Biquad::HighPass(5000.0f), Biquad::LowPass(11000.0f));
  auto rumble = LoopedNoise(n, 53, Biquad::LowPass(140.0f, 0.9f), Biquad::HighPass(40.0f));
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    const float flutter = 1.0f + 0.08f * LoopSine(i, n, 2) + 0.05f * LoopSine(i, n, 5, 2.1f);
    out[i] = flutter * (roar[i] + 0.25f * hiss[i] + 2.5f * rumble[i]);
  }
  return out;
}

}  // namespace tb::gen
