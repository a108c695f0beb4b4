#include "music/mixdown.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gen/dsp.h"
#include "gen/loudness.h"
#include "gen/rng.h"
#include "music/instruments.h"

namespace tb::gen {
namespace {

void AddWrapped(std::vector<float>& bus, size_t start, const std::vector<float>& note, float gain) {
  const size_t frames = bus.size();
  for (size_t i = 0; i < note.size(); ++i) bus[(start + i) % frames] += gain * note[i];
}

void Scale(Stereo& mix, float gain) {
  for (float& x : mix.left) x *= gain;
  for (float& x : mix.right) x *= gain;
}

double Loudness(const Stereo& mix) { return IntegratedLoudness({mix.left, mix.right}, kSampleRate); }

}  // namespace

Stereo Mixdown(const Score& score, uint64_t seed) {
  const double secondsPerBeat = 60.0 / score.Bpm();
  const size_t frames = Samples(score.Seconds());
  Stereo dry(frames), reverbSend(frames), delaySend(frames);
  Rng rng(seed);
  std::vector<float> note;
  note.reserve(Samples(8.0));
  for (const Note& n : score.Notes()) {
    // A little looseness in timing, as players have; drums keep tighter time.
    const double jitter = (IsDrum(n.instrument) ? 0.002 : 0.005) * rng.Bipolar();
    RenderNote(n, n.length * secondsPerBeat, rng.Next(), note);
    // A note pulled early at the very start sounds at the end of the loop, just before it repeats.
    const auto at = static_cast<long long>(std::llround((n.beat * secondsPerBeat + jitter) * kSampleRate));
    const size_t start = static_cast<size_t>((at % static_cast<long long>(frames) + static_cast<long long>(frames)) %
                                             static_cast<long long>(frames));
    const float angle = (std::clamp(n.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float left = std::cos(angle), right = std::sin(angle);
    const Channel& channel = score.Mix(n.instrument);
    AddWrapped(dry.left, start, note, channel.gain * left);
    AddWrapped(dry.right, start, note, channel.gain * right);
    if (channel.reverb > 0) {
      AddWrapped(reverbSend.left, start, note, channel.gain * channel.reverb * left);
      AddWrapped(reverbSend.right, start, note, channel.gain * channel.reverb * right);
    }
    if (channel.delay > 0) {
      AddWrapped(delaySend.left, start, note, channel.gain * channel.delay * left);
      AddWrapped(delaySend.right, start, note, channel.gain * channel.delay * right);
    }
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
  // Limiting lowers the loudness a little; a second round makes up for it.
  for (int round = 0; round < 3; ++round) {
    Scale(mix, static_cast<float>(std::pow(10.0, (targetLufs - loudness) / 20.0)));
    LoopLimit(mix, ceiling);
    loudness = Loudness(mix);
    if (std::abs(loudness - targetLufs) < 0.2) break;
  }
  return loudness;
}

}  // namespace tb::gen
