// SPDX-License-Identifier: MIT
// The backend without OpenAL: every voice keeps its playback clock, so outputs start, hold, loop
// and end exactly as they would with a sound card.
#include <array>
#include <cmath>

#include "platform/audio/voice_backend.h"

namespace tb {
namespace {

class SilentBackend final : public VoiceBackend {
 public:
  AudioMode Mode() const override { return AudioMode::Silent; }

  void Start(int voice, const AudioClip& clip, bool loop, float, float pitch, bool held) override {
    const bool empty = clip.Frames() <= 0;
    voices_[voice] = Voice{.active = !empty,
                           .loop = loop,
                           .held = held,
                           .ended = empty,
                           .pitch = pitch,
                           .frames = double(clip.Frames()),
                           .rate = double(clip.SampleRate()),
                           .position = 0.0};
  }
  void Stop(int voice) override { voices_[voice].active = false; }
  void SetGain(int, float) override {}
  void SetPitch(int voice, float pitch) override { voices_[voice].pitch = pitch; }
  void SetLoop(int voice, bool loop) override { voices_[voice].loop = loop; }
  void Hold(int voice, bool held) override { voices_[voice].held = held; }

  void Advance(double seconds) override {
    for (auto& v : voices_) {
      if (!v.active || v.held || v.frames <= 0.0) continue;
      v.position += seconds * v.rate * v.pitch;
      if (v.position < v.frames) continue;
      if (v.loop) {
        v.position = std::fmod(v.position, v.frames);
      } else {
        v.position = v.frames;
        v.active = false;
        v.ended = true;
      }
    }
  }
  bool Ended(int voice) override {
    auto& v = voices_[voice];
    const bool ended = v.ended;
    v.ended = false;
    return ended;
  }
  double Time(int voice) const override {
    const auto& v = voices_[voice];
    return v.rate > 0.0 ? v.position / v.rate : 0.0;
  }

 private:
  struct Voice {
    bool active = false;
    bool loop = false;
    bool held = false;
    bool ended = false;
    float pitch = 1.0f;
    double frames = 0.0;    // length of the clip
    double rate = 0.0;      // frames per second of the clip
    double position = 0.0;  // frames into the clip
  };
  std::array<Voice, AudioSystem::kVoiceCount> voices_{};
};

}  // namespace

std::unique_ptr<VoiceBackend> MakeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace tb
