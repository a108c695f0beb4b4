// SPDX-License-Identifier: MIT
#include "music/mixdown.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "gen/dsp.h"
#include "gen/loudness.h"
#include "gen/rng.h"
#include "music/instruments.h"

namespace tb::gen {
namespace {

// Where one note goes: a bus and its gain for each side.
struct Send {
  Stereo* bus;
  float left, right;
};

// Adds the note to every bus from `start`, running on from the loop's start past its end.
void AddWrapped(const std::vector<float>& note, size_t start, const Send* sends, size_t count) {
  const size_t frames = sends[0].bus->Frames();
  size_t done = 0;
  while (done < note.size()) {
    const size_t at = (start + done) % frames;
    const size_t run = std::min(note.size() - done, frames - at);
    for (size_t k = 0; k < count; ++k) {
      float* left = sends[k].bus->left.data() + at;
      float* right = sends[k].bus->right.data() + at;
      const float* x = note.data() + done;
      for (size_t i = 0; i < run; ++i) {
        left[i] += sends[k].left * x[i];
        right[i] += sends[k].right * x[i];
      }
    }
    done += run;
  }
}

void Scale(Stereo& mix, float gain) {
  for (float& x : mix.left) x *= gain;
  for (float& x : mix.right) x *= gain;
}

double Loudness(const Stereo& mix) { return IntegratedLoudness({mix.left, mix.right}, kSampleRate); }

// Notes without randomness sound the same every time they are played alike; chords and pads
// repeat a lot, so each distinct one is rendered once.
bool Repeatable(Instrument instrument) {
  switch (instrument) {
    case Instrument::ElectricPiano:
    case Instrument::Pad:
    case Instrument::Bass:
    case Instrument::Marimba:
    case Instrument::Bell: return true;
    default: return false;
  }
}

struct NoteKey {
  Instrument instrument;
  float midi, velocity;
  size_t heldSamples;
  bool operator<(const NoteKey& o) const {
    return std::tie(instrument, midi, velocity, heldSamples) <
           std::tie(o.instrument, o.midi, o.velocity, o.heldSamples);
  }
};

}  // namespace

Stereo Mixdown(const Score& score, uint64_t seed) {
  const double secondsPerBeat = 60.0 / score.Bpm();
  const size_t frames = Samples(score.Seconds());
  Stereo dry(frames), reverbSend(frames), delaySend(frames);
  Rng rng(seed);
  std::vector<float> scratch;
  std::map<NoteKey, std::vector<float>> rendered;
  for (const Note& n : score.Notes()) {
    // A little looseness in timing, as players have; drums keep tighter time.
    const double jitter = (IsDrum(n.instrument) ? 0.002 : 0.005) * rng.Bipolar();
    const uint64_t noteSeed = rng.Next();
    const double held = n.length * secondsPerBeat;
    const std::vector<float>* sound = &scratch;
    if (Repeatable(n.instrument)) {
      auto [it, fresh] = rendered.try_emplace(NoteKey{n.instrument, n.midi, n.velocity, Samples(held)});
      if (fresh) RenderNote(n, held, noteSeed, it->second);
      sound = &it->second;
    } else {
      RenderNote(n, held, noteSeed, scratch);
    }
    const std::vector<float>& note = *sound;
    // A note pulled early at the very start sounds at the end of the loop, just before it repeats.
    const auto at = static_cast<long long>(std::llround((n.beat * secondsPerBeat + jitter) * kSampleRate));
    const size_t start = static_cast<size_t>((at % static_cast<long long>(frames) + static_cast<long long>(frames)) %
                                             static_cast<long long>(frames));
    const float angle = (std::clamp(n.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float left = std::cos(angle), right = std::sin(angle);
    const Channel& channel = score.Mix(n.instrument);
    Send sends[3];
    size_t count = 0;
    sends[count++] = {&dry, channel.gain * left, channel.gain * right};
    if (channel.reverb > 0)
      sends[count++] = {&reverbSend, channel.gain * channel.reverb * left, channel.gain * channel.reverb * right};
    if (channel.delay > 0)
      sends[count++] = {&delaySend, channel.gain * channel.delay * left, channel.gain * channel.delay * right};
    AddWrapped(note, start, sends, count);
  }
  const Stereo echoes = LoopDelay(delaySend, static_cast<float>(score.delayBeats * secondsPerBeat), 0.38f);
  for (size_t i = 0; i < frames; ++i) {
    reverbSend.left[i] += 0.3f * echoes.left[i];
    reverbSend.right[i] += 0.3f * echoes.right[i];
  }
  const Stereo hall = LoopReverb(reverbSend, score.reverbRoom);
  for (size_t i = 0; i < frames; ++i) {
    dry.left[i] += echoes.left[i] + score.reverbWet * hall.left[i];
    dry.right[i] += echoes.right[i] + score.reverbWet * hall.right[i];
  }
  return dry;
}

double Master(Stereo& mix, double targetLufs, float ceilingDb) {
  auto rumbleL = Biquad::HighPass(30.0f), rumbleR = Biquad::HighPass(30.0f);
  FilterLoop(mix.left, rumbleL);
  FilterLoop(mix.right, rumbleR);
  const float ceiling = DbToGain(ceilingDb);
  double loudness = Loudness(mix);
  if (!std::isfinite(loudness)) return loudness;
  // Scaling moves the loudness by exactly its gain; only limiting (which lowers it a little) needs
  // another measurement and round.
  for (int round = 0; round < 3; ++round) {
    Scale(mix, static_cast<float>(std::pow(10.0, (targetLufs - loudness) / 20.0)));
    loudness = targetLufs;
    if (std::max(Peak(mix.left), Peak(mix.right)) <= ceiling) break;
    LoopLimit(mix, ceiling);
    loudness = Loudness(mix);
    if (std::abs(loudness - targetLufs) < 0.2) break;
  }
  return loudness;
}

}  // namespace tb::gen
