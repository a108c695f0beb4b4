// SPDX-License-Identifier: MIT
// Gentle timbres only: sines, FM, plucked strings, filtered saws; nothing square or harsh.
#include "music/instruments.h"

#include <algorithm>
#include <cmath>

#include "gen/dsp.h"
#include "gen/rng.h"

namespace tb::gen {
namespace {

// sin(2π·turns), by a polynomial after folding into a quarter turn: within 4e-6 of the true value
// and several times faster than the library's, which matters with a thousand notes per track.
inline float SinTurns(double turns) {
  // Nearest whole turn without calling floor (a library call on plain x86-64).
  const double shifted = turns + 0.5;
  // The cast truncates towards zero, so a negative value that isn't whole needs one less to act as
  // a floor. For turns = -0.75, shifted is -0.25 and casts to 0; the decrement makes it -1,
  // leaving s = 0.25.
  auto whole = static_cast<long long>(shifted);
  if (shifted < static_cast<double>(whole)) --whole;
  float s = static_cast<float>(turns - static_cast<double>(whole));  // -0.5 .. 0.5
  // Mirrors the outer quarters inwards, as sin(π - x) = sin(x): 0.4 turns becomes 0.1. The series
  // below needs this, because its error grows quickly beyond a quarter turn.
  if (s > 0.25f) s = 0.5f - s;
  if (s < -0.25f) s = -0.5f - s;
  const float x = kTwoPi * s, x2 = x * x;
  return x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
}

// An exponential decay sample by sample: multiplies instead of calling exp.
class Decay {
 public:
  // `seconds` is the time to fall to 1/e (about 37%), not to silence; it must be above zero.
  Decay(float start, float seconds) : value_(start), factor_(std::exp(-1.0f / (seconds * kSampleRate))) {}
  float Next() {
    const float v = value_;
    value_ *= factor_;
    return v;
  }

 private:
  float value_, factor_;
};

// Linear release after the note is let go, shared by the sustained instruments.
float Release(float t, float held, float release) {
  return t < held ? 1.0f : std::max(0.0f, 1.0f - (t - held) / release);
}

// The envelope of a held note: a linear rise over `attack` s, then 1 until `held`, then a linear
// fall over `release` s; stepped sample by sample.
class Envelope {
 public:
  // Slopes are per sample. The floor of one sample keeps a zero attack or release from dividing by
  // zero and turns it into a one-sample step.
  Envelope(float attack, float held, float release)
      : rise_(1.0f / std::max(1.0f, attack * kSampleRate)),
        fall_(1.0f / std::max(1.0f, release * kSampleRate)),
        holdUntil_(Samples(held)) {}
  float Next() {
    const float v = value_;
    // The fall starts from whatever level the rise reached, so a note shorter than its attack has
    // no jump. With a 6 ms attack held for 3 ms, it peaks near 0.5 and is silent after half the
    // release time.
    if (at_++ < holdUntil_) {
      value_ = std::min(1.0f, value_ + rise_);
    } else {
      value_ = std::max(0.0f, value_ - fall_);
    }
    return v;
  }

 private:
  float value_ = 0.0f, rise_, fall_;
  size_t holdUntil_, at_ = 0;
};

// FM with the modulator at the carrier's own frequency, which keeps the overtones harmonic, plus a
// short sine at seven times the pitch for the strike.
void ElectricPiano(float hz, float held, float velocity, std::vector<float>& out) {
  // Slightly longer than the 0.35 s release, so the envelope reaches zero before the buffer ends.
  out.resize(Samples(held + 0.36));
  const double step = static_cast<double>(hz) / kSampleRate;
  double phase = 0.0;
  // Velocity raises the modulation depth as well as the level, so harder notes are brighter. The
  // depth decays faster than the level, so the tone mellows as it rings.
  Decay index(1.2f * velocity + 0.3f, 0.35f), tine(0.12f * velocity, 0.05f), level(velocity, 1.6f);
  Envelope envelope(0.002f, held, 0.35f);
  for (float& sample : out) {
    const float modulation = (index.Next() + 0.15f) * SinTurns(phase);
    // The modulation is in radians while SinTurns takes turns, hence the division by 2π.
    const float body = SinTurns(phase + modulation * (1.0f / kTwoPi));
    const float bell = tine.Next() * SinTurns(phase * 7.0);
    sample = envelope.Next() * level.Next() * (body + bell);
    phase += step;
  }
}

// Karplus-Strong string: a burst of noise circulates in a delay line one period long and loses
// some treble on each pass. The same seed gives the same pluck.
void Pluck(float hz, float held, float velocity, uint64_t seed, std::vector<float>& out) {
  out.resize(Samples(held + 0.8));
  // The averaging in the feedback adds half a sample of delay, so it is taken off here to keep the
  // string in tune. A period of 100.25 samples gives 99.75, read below as whole = 99 and frac =
  // 0.75.
  const float delay = static_cast<float>(kSampleRate) / hz - 0.5f;
  // The spare slots keep both read positions, up to whole + 1 samples back, clear of the slot
  // being written.
  std::vector<float> line(static_cast<size_t>(delay) + 4, 0.0f);
  Rng rng(seed);
  OnePole soft(2500.0f + 3500.0f * velocity);  // softer attack for quieter notes
  for (size_t i = 0; i < line.size(); ++i) line[i] = soft.Process(rng.Bipolar());
  const size_t size = line.size();
  const size_t whole = static_cast<size_t>(delay);
  const float frac = delay - static_cast<float>(whole);
  size_t write = 0;
  float previous = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    // Read `delay` samples behind the write position, between two neighbours.
    const size_t a = (write + size - whole) % size, b = (a + size - 1) % size;
    const float y = line[a] + (line[b] - line[a]) * frac;
    // Averaging with the previous output damps high harmonics faster than low ones, and 0.996
    // makes the whole string fade.
    line[write] = 0.996f * 0.5f * (y + previous);
    previous = y;
    write = write + 1 == size ? 0 : write + 1;
    const float t = static_cast<float>(i) / kSampleRate;
    out[i] = velocity * Release(t, held, 0.15f) * y;
  }
}

// Advances the caller's phase, then rounds off the saw's jump over one step on either side of the
// wrap to reduce aliasing. One subtraction does the wrapping, so `step` must stay well under one
// turn.
float PolyBlepSaw(double& phase, double step) {
  phase += step;
  if (phase >= 1.0) phase -= 1.0;
  const float t = static_cast<float>(phase), dt = static_cast<float>(step);
  float y = 2.0f * t - 1.0f;
  // Just after the jump the correction lifts the value: at t = 0 it turns -1 into 0, and it fades
  // to nothing at t = dt. The other branch mirrors this before the jump.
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
  out.resize(Samples(held + 1.0));
  // Spread starting phases keep the three saws from jumping together at the onset. The detuning
  // makes them beat slowly: at 200 Hz the second runs at 200.9 Hz, about one beat a second.
  double phases[3] = {0.0, 0.31, 0.67};
  const double detune[3] = {1.0, 1.0045, 0.9958};
  // Cutoffs follow the pitch so that low notes stay dark, up to a cap: 200 Hz gives 1000 and 1400
  // Hz, while from 360 Hz up both sit at their caps.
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

// tanh by a rational function: close within |x| < 3, where the bass stays.
float SoftClip(float x) {
  // The curve reaches exactly 1 at x = 3 and would climb past it beyond, so the clamp is what
  // bounds the output.
  x = std::clamp(x, -3.0f, 3.0f);
  return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

void Bass(float hz, float held, float velocity, std::vector<float>& out) {
  out.resize(Samples(held + 0.09));
  const double step = static_cast<double>(hz) / kSampleRate;
  double phase = 0.0;
  // The level starts at 0.7 + 0.3 = 1 and settles towards 0.7, while the second harmonic fades
  // from 0.3 to nothing.
  Decay pluck(0.3f, 0.25f), second(0.3f, 0.3f);
  Envelope envelope(0.006f, held, 0.08f);
  // Scales the clipper so that a tone of 1 comes out as 1. Velocity is applied after clipping, so
  // it changes loudness but not the amount of distortion.
  const float norm = 1.0f / SoftClip(1.3f);
  for (float& sample : out) {
    const float tone = SinTurns(phase) + second.Next() * SinTurns(2 * phase) + 0.08f * SinTurns(3 * phase);
    sample = velocity * envelope.Next() * (0.7f + pluck.Next()) * SoftClip(1.3f * tone) * norm;
    phase += step;
  }
}

// Struck bar or bell: decaying partials at the given ratios, each rung as a rotating phasor and
// stopped once it has fallen 40 dB.
void Mallet(float hz, float velocity, std::initializer_list<float> ratios, std::initializer_list<float> levels,
            std::initializer_list<float> decays, std::vector<float>& out) {
  // The first decay sizes the buffer, so it must be the longest; a longer one later would be cut
  // short. `ratios` and `levels` need at least as many entries as `decays`.
  const float longest = *decays.begin();
  out.assign(Samples(longest * 4.6), 0.0f);
  auto ratio = ratios.begin();
  auto level = levels.begin();
  const size_t attack = Samples(0.001);
  for (float decay : decays) {
    const float f = hz * *ratio++;
    const float amplitude = velocity * *level++;
    // Drops partials near or above the top of hearing, which could also alias. Both iterators have
    // already moved on, so the remaining partials keep their own ratio and level.
    if (f > 16000.0f) continue;
    const float shrink = std::exp(-1.0f / (decay * kSampleRate));
    // One multiplication by (c, sn) turns the phasor by one sample's angle and shrinks it, so the
    // loop needs no sin or exp calls.
    const float c = shrink * std::cos(kTwoPi * f / kSampleRate), sn = shrink * std::sin(kTwoPi * f / kSampleRate);
    float re = amplitude, im = 0.0f;
    const size_t length = std::min(out.size(), Samples(decay * 4.6f));
    for (size_t i = 0; i < length; ++i) {
      const float rise = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
      // The imaginary part starts at 0, so each partial begins as a sine without a click.
      out[i] += rise * im;
      const float nextRe = re * c - im * sn;
      im = re * sn + im * c;
      re = nextRe;
    }
  }
}

void Flute(float hz, float held, float velocity, uint64_t seed, std::vector<float>& out) {
  out.resize(Samples(held + 0.19));
  Rng rng(seed);
  auto breath = Biquad::BandPass(std::min(hz * 2.0f, 8000.0f), 2.0f);
  Envelope envelope(0.07f, held, 0.18f);
  double phase = 0.0, vibrato = 0.0;
  const size_t vibratoStart = Samples(0.25), vibratoFull = Samples(0.55);
  for (size_t i = 0; i < out.size(); ++i) {
    // Vibrato creeps in after the note has settled.
    const float depth = i < vibratoStart  ? 0.0f
                        : i > vibratoFull ? 0.005f
                                          : 0.005f * static_cast<float>(i - vibratoStart) /
                                                static_cast<float>(vibratoFull - vibratoStart);
    vibrato += 5.0 / kSampleRate;
    // The vibrato bends the frequency and the phase accumulates it, so pitch changes leave no
    // jumps. A depth of 0.005 at 440 Hz is ±2.2 Hz.
    phase += static_cast<double>(hz * (1.0f + depth * SinTurns(vibrato))) / kSampleRate;
    const float tone = SinTurns(phase) + 0.18f * SinTurns(2 * phase) + 0.05f * SinTurns(3 * phase);
    out[i] = velocity * envelope.Next() * (tone + 0.06f * breath.Process(rng.Bipolar()));
  }
}

// The filter is taken by value, so its state advances in this hit's own copy. Every sample of
// `out` is overwritten, which lets callers reuse a buffer.
void NoiseHit(float velocity, float seconds, float decay, Biquad filter, uint64_t seed, std::vector<float>& out) {
  out.resize(Samples(seconds));
  Rng rng(seed);
  Decay level(velocity, decay);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    out[i] = std::min(1.0f, t / 0.0008f) * level.Next() * filter.Process(rng.Bipolar());
  }
}

void Kick(float velocity, std::vector<float>& out) {
  out.resize(Samples(0.45));
  double phase = 0.0;
  // The pitch drops from 48 + 70 = 118 Hz towards 48 Hz, passing about 74 Hz after 35 ms.
  Decay sweep(70.0f, 0.035f), level(velocity, 0.16f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    phase += (48.0 + sweep.Next()) / kSampleRate;
    out[i] = std::min(1.0f, t / 0.001f) * level.Next() * SinTurns(phase);
  }
}

void Snare(float velocity, uint64_t seed, std::vector<float>& out) {
  // Must come first: it sizes and overwrites `out`, and the 190 Hz body is then added on top.
  NoiseHit(velocity * 0.6f, 0.35, 0.07f, Biquad::BandPass(2200.0f, 0.7f), seed, out);
  Decay body(velocity * 0.5f, 0.04f);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] += body.Next() * SinTurns(190.0 * static_cast<double>(i) / kSampleRate);
}

void Clap(float velocity, uint64_t seed, std::vector<float>& out) {
  out.assign(Samples(0.3), 0.0f);
  std::vector<float> burst;
  for (int k = 0; k < 3; ++k) {
    NoiseHit(velocity * (k == 2 ? 1.0f : 0.6f), k == 2 ? 0.28 : 0.02, k == 2 ? 0.06f : 0.006f,
             Biquad::BandPass(1300.0f, 1.2f), seed + static_cast<uint64_t>(k), burst);
    // Bursts start at 0, 11 and 22 ms, each with its own seed. The last would end at 302 ms, so
    // the bounds check trims it to the 300 ms buffer.
    const size_t offset = Samples(0.011 * k);
    for (size_t i = 0; i < burst.size() && offset + i < out.size(); ++i) out[offset + i] += burst[i];
  }
}

}  // namespace

void RenderNote(const Note& note, double heldSeconds, uint64_t seed, std::vector<float>& out) {
  // Emptying first means that every resize below starts from zeros, while a reused buffer keeps
  // its capacity.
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
      // Struck instruments and drums ignore the held time; their decays alone set the length.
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
