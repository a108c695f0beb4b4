// Gentle timbres only: sines, FM, plucked strings, filtered saws; nothing square or harsh.
#include "music/instruments.h"

#include <cmath>

#include "gen/dsp.h"
#include "gen/rng.h"

namespace tb::gen {
namespace {

float Sin(double cycles) { return std::sin(kTwoPi * static_cast<float>(cycles - std::floor(cycles))); }

// Linear release after the note is let go, shared by the sustained instruments.
float Release(float t, float held, float release) {
  return t < held ? 1.0f : std::max(0.0f, 1.0f - (t - held) / release);
}

void ElectricPiano(float hz, float held, float velocity, std::vector<float>& out) {
  out.resize(Samples(held + 0.6));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const double cycles = static_cast<double>(hz) * t;
    const float index = (1.2f * velocity + 0.3f) * std::exp(-t / 0.35f) + 0.15f;
    const float body = std::sin(kTwoPi * static_cast<float>(cycles - std::floor(cycles)) + index * Sin(cycles));
    const float tine = 0.12f * velocity * std::exp(-t / 0.05f) * Sin(cycles * 7.0);
    const float envelope = std::min(1.0f, t / 0.002f) * std::exp(-t / 1.6f) * Release(t, held, 0.35f);
    out[i] = velocity * envelope * (body + tine);
  }
}

void Pluck(float hz, float held, float velocity, uint64_t seed, std::vector<float>& out) {
  out.resize(Samples(held + 0.8));
  const float delay = static_cast<float>(kSampleRate) / hz - 0.5f;
  std::vector<float> line(static_cast<size_t>(delay) + 4, 0.0f);
  Rng rng(seed);
  OnePole soft(2500.0f + 3500.0f * velocity);  // softer attack for quieter notes
  for (size_t i = 0; i < line.size(); ++i) line[i] = soft.Process(rng.Bipolar());
  const size_t size = line.size();
  size_t write = 0;
  float previous = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float readAt = static_cast<float>(write) + static_cast<float>(size) - delay;
    const size_t a = static_cast<size_t>(readAt) % size, b = (a + 1) % size;
    const float frac = readAt - std::floor(readAt);
    const float y = line[a] + (line[b] - line[a]) * frac;
    line[write] = 0.996f * 0.5f * (y + previous);
    previous = y;
    write = (write + 1) % size;
    const float t = static_cast<float>(i) / kSampleRate;
    out[i] = velocity * Release(t, held, 0.15f) * y;
  }
}

float PolyBlepSaw(double& phase, double step) {
  phase += step;
  phase -= std::floor(phase);
  const float t = static_cast<float>(phase), dt = static_cast<float>(step);
  float y = 2.0f * t - 1.0f;
  if (t < dt) {
    const float x = t / dt;
    y -= x + x - x * x - 1.0f;
  } else if (t > 1.0f - dt) {
    const float x = (t - 1.0f) / dt;
    y -= x * x + x + x + 1.0f;
  }
  return y;
}

void Pad(float hz, float held, float velocity, std::vector<float>& out) {
  out.resize(Samples(held + 1.2));
  double phases[3] = {0.0, 0.31, 0.67};
  const double detune[3] = {1.0, 1.0045, 0.9958};
  auto low = Biquad::LowPass(std::min(1800.0f, hz * 5.0f), 0.6f);
  auto lower = Biquad::LowPass(std::min(2400.0f, hz * 7.0f), 0.6f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    float sum = 0.0f;
    for (int v = 0; v < 3; ++v) sum += PolyBlepSaw(phases[v], hz * detune[v] / kSampleRate);
    const float swell = std::min(1.0f, t / 0.6f);
    const float release = t < held ? 1.0f : std::exp(-(t - held) / 0.3f);
    out[i] = 0.3f * velocity * swell * release * lower.Process(low.Process(sum));
  }
}

void Bass(float hz, float held, float velocity, std::vector<float>& out) {
  out.resize(Samples(held + 0.12));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const double cycles = static_cast<double>(hz) * t;
    const float pluck = 0.7f + 0.3f * std::exp(-t / 0.25f);
    const float tone = Sin(cycles) + 0.3f * std::exp(-t / 0.3f) * Sin(2 * cycles) + 0.08f * Sin(3 * cycles);
    const float envelope = std::min(1.0f, t / 0.006f) * pluck * Release(t, held, 0.08f);
    out[i] = velocity * envelope * std::tanh(1.3f * tone) / std::tanh(1.3f);
  }
}

// Struck bar or bell: decaying partials at the given ratios.
void Mallet(float hz, float velocity, std::initializer_list<float> ratios, std::initializer_list<float> levels,
            std::initializer_list<float> decays, std::vector<float>& out) {
  const float longest = *decays.begin();
  out.resize(Samples(longest * 6.0));
  auto ratio = ratios.begin();
  auto level = levels.begin();
  for (float decay : decays) {
    const float f = hz * *ratio++;
    const float amplitude = *level++;
    if (f > 16000.0f) continue;
    for (size_t i = 0; i < out.size(); ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      out[i] += velocity * amplitude * std::min(1.0f, t / 0.001f) * std::exp(-t / decay) * Sin(double(f) * t);
    }
  }
}

void Flute(float hz, float held, float velocity, uint64_t seed, std::vector<float>& out) {
  out.resize(Samples(held + 0.2));
  Rng rng(seed);
  auto breath = Biquad::BandPass(std::min(hz * 2.0f, 8000.0f), 2.0f);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float vibrato = 1.0f + 0.005f * std::min(1.0f, std::max(0.0f, t - 0.25f) / 0.3f) * std::sin(kTwoPi * 5.0f * t);
    phase += static_cast<double>(hz * vibrato) / kSampleRate;
    const float tone = Sin(phase) + 0.18f * Sin(2 * phase) + 0.05f * Sin(3 * phase);
    const float envelope = std::min(1.0f, t / 0.07f) * Release(t, held, 0.18f);
    out[i] = velocity * envelope * (tone + 0.06f * breath.Process(rng.Bipolar()));
  }
}

void NoiseHit(float velocity, float seconds, float decay, Biquad filter, uint64_t seed, std::vector<float>& out) {
  out.resize(Samples(seconds));
  Rng rng(seed);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    out[i] = velocity * std::min(1.0f, t / 0.0008f) * std::exp(-t / decay) * filter.Process(rng.Bipolar());
  }
}

void Kick(float velocity, std::vector<float>& out) {
  out.resize(Samples(0.45));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    phase += (48.0 + 70.0 * std::exp(-t / 0.035f)) / kSampleRate;
    out[i] = velocity * std::min(1.0f, t / 0.001f) * std::exp(-t / 0.16f) * Sin(phase);
  }
}

void Snare(float velocity, uint64_t seed, std::vector<float>& out) {
  NoiseHit(velocity * 0.6f, 0.35, 0.07f, Biquad::BandPass(2200.0f, 0.7f), seed, out);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    out[i] += velocity * 0.5f * std::exp(-t / 0.04f) * Sin(190.0 * t);
  }
}

void Clap(float velocity, uint64_t seed, std::vector<float>& out) {
  out.assign(Samples(0.3), 0.0f);
  std::vector<float> burst;
  for (int k = 0; k < 3; ++k) {
    NoiseHit(velocity * (k == 2 ? 1.0f : 0.6f), k == 2 ? 0.28 : 0.02, k == 2 ? 0.06f : 0.006f,
             Biquad::BandPass(1300.0f, 1.2f), seed + static_cast<uint64_t>(k), burst);
    const size_t offset = Samples(0.011 * k);
    for (size_t i = 0; i < burst.size() && offset + i < out.size(); ++i) out[offset + i] += burst[i];
  }
}

}  // namespace

void RenderNote(const Note& note, double heldSeconds, uint64_t seed, std::vector<float>& out) {
  out.clear();
  const float hz = MidiToHz(note.midi);
  const float held = static_cast<float>(heldSeconds);
  const float v = note.velocity;
  switch (note.instrument) {
    case Instrument::ElectricPiano: ElectricPiano(hz, held, v, out); break;
    case Instrument::Pluck: Pluck(hz, held, v, seed, out); break;
    case Instrument::Pad: Pad(hz, held, v, out); break;
    case Instrument::Bass: Bass(hz, held, v, out); break;
    case Instrument::Marimba:
      Mallet(hz, v, {1.0f, 3.93f, 9.2f}, {1.0f, 0.3f, 0.06f}, {0.45f, 0.07f, 0.02f}, out);
      break;
    case Instrument::Bell:
      Mallet(hz, v, {1.0f, 2.76f, 5.40f, 8.93f}, {1.0f, 0.4f, 0.18f, 0.08f}, {0.9f, 0.35f, 0.15f, 0.07f}, out);
      break;
    case Instrument::Flute: Flute(hz, held, v, seed, out); break;
    case Instrument::Kick: Kick(v, out); break;
    case Instrument::Snare: Snare(v, seed, out); break;
    case Instrument::Rim: NoiseHit(v, 0.08, 0.012f, Biquad::BandPass(1900.0f, 3.0f), seed, out); break;
    case Instrument::HatClosed: NoiseHit(v, 0.08, 0.014f, Biquad::HighPass(7500.0f), seed, out); break;
    case Instrument::HatOpen: NoiseHit(v, 0.4, 0.09f, Biquad::HighPass(7000.0f), seed, out); break;
    case Instrument::Shaker: {
      NoiseHit(v, 0.12, 0.03f, Biquad::BandPass(6500.0f, 1.2f), seed, out);
      // Shakers swell in rather than strike.
      for (size_t i = 0; i < out.size() && i < Samples(0.012); ++i) out[i] *= static_cast<float>(i) / Samples(0.012);
      break;
    }
    case Instrument::Clap: Clap(v, seed, out); break;
  }
}

}  // namespace tb::gen
