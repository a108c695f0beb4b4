// SPDX-License-Identifier: MIT
// The one-shot sounds: impacts, bounce, switch, goal, button and fail.
#include <cmath>

#include "gen/vec.h"
#include "sounds/sound_effects.h"
#include "sounds/sound_kit.h"

namespace tb::gen {
namespace {

// A gliding tone: frequency and level follow the given functions of time (s).
template <class Frequency, class Level>
void AddGlide(std::vector<float>& out, size_t start, double seconds, Frequency hz, Level level,
              std::initializer_list<float> harmonics) {
  double phase = 0.0;
  const size_t length = Samples(seconds);
  for (size_t i = 0; i < length && start + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    phase += static_cast<double>(hz(t)) / kSampleRate;
    float sum = 0.0f;
    int n = 1;
    for (float weight : harmonics) {
      sum += weight * std::sin(kTwoPi * static_cast<float>(std::fmod(phase * n, 1.0)));
      ++n;
    }
    out[start + i] += level(t) * sum;
  }
}

// A soft brass-like note: harmonics falling off as 1/n^1.6, brightening as it swells.
void AddHorn(std::vector<float>& out, double at, double seconds, float midi, float level) {
  const float f = MidiToHz(midi);
  const size_t start = Samples(at);
  const size_t length = Samples(seconds);
  const int harmonics = std::min(10, static_cast<int>(9000.0f / f));
  double phase = 0.0;  // cycles
  for (size_t i = 0; i < length && start + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float attack = Clamp01(t / 0.03f);
    const float release = Clamp01((static_cast<float>(seconds) - t) / 0.25f);
    const float envelope = attack * release * (0.75f + 0.25f * std::exp(-t / 0.15f));
    const float vibrato = 1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t) * Clamp01(t / 0.4f);
    phase += static_cast<double>(f * vibrato) / kSampleRate;
    const float cycle = static_cast<float>(phase - std::floor(phase));
    float sum = 0.0f;
    for (int n = 1; n <= harmonics; ++n) {
      const float bright = std::exp(-static_cast<float>(n - 1) * (0.55f - 0.25f * attack));
      sum += bright / std::pow(static_cast<float>(n), 1.6f) * std::sin(kTwoPi * cycle * static_cast<float>(n));
    }
    out[start + i] += level * envelope * sum;
  }
}

}  // namespace

std::vector<float> ImpactSound() {
  // The game plays this at 0.4 x pitch, so it is tuned high here: heard, it is a low thud with a knock.
  std::vector<float> out(Samples(0.35));
  AddGlide(
      out, 0, 0.35, [](float t) { return 150.0f + 140.0f * std::exp(-t / 0.025f); },
      [](float t) { return std::exp(-t / 0.06f); }, {1.0f, 0.25f});
  AddPartial(out, 0, {560.0f, 0.35f, 0.03f, 0.0005f}, false);
  AddPartial(out, 0, {1310.0f, 0.12f, 0.015f, 0.0003f}, false);
  AddNoiseBurst(out, 0, Biquad::BandPass(2600.0f, 0.8f), 0.6f, 0.006f, 61, false);
  return out;
}

std::vector<float> BounceSound() {
  std::vector<float> out(Samples(0.6));
  AddGlide(
      out, 0, 0.6,
      [](float t) {
        const float rise = 200.0f + 230.0f * (1.0f - std::exp(-t / 0.06f));
        return rise * (1.0f + 0.07f * std::exp(-t / 0.2f) * std::sin(kTwoPi * 13.0f * t));
      },
      [](float t) { return Clamp01(t / 0.004f) * std::exp(-t / 0.16f); }, {1.0f, 0.3f, 0.08f});
  AddNoiseBurst(out, 0, Biquad::BandPass(3200.0f, 2.0f), 0.15f, 0.01f, 71, false);
  return out;
}

std::vector<float> SwitchClickSound() {
  std::vector<float> out(Samples(0.25));
  // Click: the switch gives way...
  AddNoiseBurst(out, 0, Biquad::BandPass(4200.0f, 1.5f), 0.8f, 0.003f, 81, false);
  AddPartial(out, 0, {2100.0f, 0.5f, 0.01f, 0.0002f}, false);
  // ...clack: and lands on its stop.
  const size_t clack = Samples(0.055);
  AddPartial(out, clack, {930.0f, 0.6f, 0.02f, 0.0003f}, false);
  AddPartial(out, clack, {1620.0f, 0.35f, 0.014f, 0.0003f}, false);
  AddPartial(out, clack, {190.0f, 0.5f, 0.03f, 0.001f}, false);
  AddNoiseBurst(out, clack, Biquad::BandPass(1500.0f, 1.0f), 0.5f, 0.005f, 82, false);
  return out;
}

std::vector<float> GoalFanfare() {
  std::vector<float> out(Samples(2.8));
  // Rising C major arpeggio into a held chord, with bells on top.
  const float run[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) AddHorn(out, 0.12 * i, 0.2, run[i], 0.35f);
  for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) AddHorn(out, 0.36, 2.4, note, 0.22f);
  AddHorn(out, 0.36, 2.4, 60.0f, 0.18f);
  const float bells[] = {84, 88, 91, 96, 91, 96};
  for (int i = 0; i < 6; ++i) {
    const size_t at = Samples(0.36 + 0.09 * i);
    const float f = MidiToHz(bells[i]);
    AddPartial(out, at, {f, 0.16f, 0.35f, 0.002f}, false);
    AddPartial(out, at, {f * 2.76f, 0.05f, 0.12f, 0.001f}, false);
  }
  return out;
}

std::vector<float> UiButtonSound() {
  std::vector<float> out(Samples(0.15));
  AddGlide(
      out, 0, 0.15, [](float t) { return 650.0f + 600.0f * std::exp(-t / 0.012f); },
      [](float t) { return Clamp01(t / 0.002f) * std::exp(-t / 0.03f); }, {1.0f, 0.15f});
  AddNoiseBurst(out, 0, Biquad::BandPass(5000.0f, 1.0f), 0.12f, 0.002f, 91, false);
  return out;
}

std::vector<float> FailSting() {
  std::vector<float> out(Samples(2.0));
  // Three short falling notes and a long last one that sags: a friendly "wah, wah, wah, waaah".
  const float notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) AddHorn(out, 0.3 * i, 0.3, notes[i], 0.35f);
  const size_t start = Samples(0.9);
  AddGlide(
      out, start, 1.1,
      [](float t) { return MidiToHz(64.0f - 0.6f * t) * (1.0f + 0.012f * std::sin(kTwoPi * 5.0f * t)); },
      [](float t) { return 0.3f * Clamp01(t / 0.03f) * Clamp01((1.1f - t) / 0.5f); },
      {1.0f, 0.45f, 0.25f, 0.12f, 0.06f, 0.03f});
  auto soften = Biquad::LowPass(2500.0f);
  for (float& x : out) x = soften.Process(x);
  return out;
}

}  // namespace tb::gen
