// SPDX-License-Identifier: MIT
// The audio system: turns every output's state into voices of the backend once per frame.
#include "platform/audio/audio_system.h"

#include <array>
#include <cassert>
#include <cmath>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/output_registry.h"
#include "platform/audio/voice_backend.h"
#include "platform/core/log.h"

namespace tb {

// Shares a fixed table of voices among all outputs and drives the backend by voice index. Each
// update applies every registered output's waiting changes between BeginChanges() and
// CommitChanges(), lets the audio advance, then frees the voices that ended. An output's
// mainVoice_ and oneShotVoices_ mirror the table: Release() takes entries out of both sides, while
// Apply() records what StartVoice() hands back. The table and the outputs must change together, or
// later updates would address the wrong voices.
struct AudioSystem::Impl {
  struct Voice {
    AudioOutput* owner = nullptr;     // null: free
    std::shared_ptr<AudioClip> clip;  // kept alive while it sounds
    bool oneShot = false;
    uint64_t serial = 0;  // start order, to take the oldest one-shot's voice
  };

  explicit Impl(VoiceBackend& b) : backend(b) {}

  // Linear gains of the mixer groups (master level included), read once per update.
  struct GroupGains {
    float music = 1.0f;
    float effects = 1.0f;
    float master = 1.0f;
    static GroupGains Now() {
      const AudioMixer& mixer = AudioMixer::Game();
      return {mixer.GroupGain(AudioMixer::kMusicGroup), mixer.GroupGain(AudioMixer::kEffectsGroup), mixer.MasterGain()};
    }
    float Of(std::string_view group) const {
      return group == AudioMixer::kMusicGroup ? music : group == AudioMixer::kEffectsGroup ? effects : master;
    }
  };

  // What an output's settings mean for its voices.
  struct Sound {
    float gain;
    float pitch;  // always positive
    bool held;    // pitch 0 or below: frozen where it is
  };
  static Sound SoundOf(const AudioOutput& output, const GroupGains& gains) {
    const bool held = !(output.pitch > 0.0f);  // also NaN
    // A held sound reports pitch 1, so backend.Start() still gets a positive rate and a NaN pitch
    // never reaches the comparison in Apply().
    return {output.GainWith(gains.Of(output.group)), held ? 1.0f : output.pitch, held};
  }

  void Release(int index) {
    Voice& v = voices[index];
    if (!v.owner) return;
    if (v.oneShot) {
      // The owner's record is corrected first, since clearing the entry below loses the owner. The
      // output's playing_ flag is left alone; callers decide whether playback is over.
      --v.owner->oneShotVoices_;
    } else if (v.owner->mainVoice_ == index) {
      v.owner->mainVoice_ = -1;
    }
    // Stop the backend before the entry is cleared: the entry may hold the last reference to the
    // clip.
    backend.Stop(index);
    v = Voice{};
  }

  // A free voice, or the oldest one-shot's; -1 when every voice holds a main playback.
  int Acquire() {
    int oldest = -1;
    for (int i = 0; i < kVoiceCount; ++i) {
      if (!voices[i].owner) return i;
      // The lowest serial started first. Main playbacks are never candidates, so music is not cut
      // off by a burst of effects.
      if (voices[i].oneShot && (oldest < 0 || voices[i].serial < voices[oldest].serial)) oldest = i;
    }
    if (oldest >= 0) Release(oldest);
    return oldest;
  }

  int StartVoice(AudioOutput& output, bool oneShot, const Sound& sound) {
    const int index = Acquire();
    if (index < 0) {
      // Warned once in the life of this system, however many sounds are dropped.
      if (!warnedFull)
        log::Warning("all " + std::to_string(kVoiceCount) + " sound voices are busy; a sound is dropped");
      warnedFull = true;
      return -1;
    }
    // The output must have a clip here, as it is dereferenced below. The caller stores the
    // returned index or raises the one-shot count.
    voices[index] = Voice{&output, output.clip, oneShot, ++serial};
    // One-shots never loop, even when the output does, so each one ends and gives its voice back.
    backend.Start(index, *output.clip, oneShot ? false : output.loop, sound.gain, sound.pitch, sound.held);
    return index;
  }

  void StopVoicesOf(AudioOutput& output, bool main, bool oneShots) {
    if (main && output.mainVoice_ >= 0) Release(output.mainVoice_);
    if (!oneShots) return;
    // Release() lowers oneShotVoices_, so the scan stops as soon as the last one-shot is gone.
    for (int i = 0; i < kVoiceCount && output.oneShotVoices_ > 0; ++i) {
      if (voices[i].owner == &output && voices[i].oneShot) Release(i);
    }
  }

  void Push(int index, const Sound& sound) {
    backend.SetGain(index, sound.gain);
    // The new rate is set before the hold is lifted, so a sound resumes at the right pitch. A held
    // voice keeps its old rate.
    if (!sound.held) backend.SetPitch(index, sound.pitch);
    backend.Hold(index, sound.held);
  }

  // Order matters: stops come first, then the restart, then new one-shots, then changed settings.
  // A stop therefore never cuts off a sound started by the same call.
  void Apply(AudioOutput& output, const GroupGains& gains) {
    const unsigned pending = output.pending_;
    output.pending_ = 0;
    if (pending & AudioOutput::kStop) {
      StopVoicesOf(output, true, true);
    } else if (pending & AudioOutput::kStopMain) {
      StopVoicesOf(output, true, false);
    }
    // A clip written straight into the field while playing counts as SetClip().
    if (!(pending & AudioOutput::kRestart) && output.mainVoice_ >= 0 && voices[output.mainVoice_].clip != output.clip) {
      StopVoicesOf(output, true, false);
      output.playing_.value = false;
    }
    const Sound sound = SoundOf(output, gains);
    bool started = false;
    // The flag is checked too: Play() with a clip and then Play() without one leaves kRestart set
    // but playing_ false.
    if ((pending & AudioOutput::kRestart) && output.playing_.value) {
      // The clip field may have been cleared directly after Play().
      if (!output.clip) {
        output.playing_.value = false;
      } else if (output.mainVoice_ >= 0) {
        // Restart on the same voice: no gap, no change of order.
        Voice& v = voices[output.mainVoice_];
        v.clip = output.clip;
        v.serial = ++serial;
        backend.Start(output.mainVoice_, *output.clip, output.loop, sound.gain, sound.pitch, sound.held);
        started = true;
      } else {
        output.mainVoice_ = StartVoice(output, false, sound);
        // No voice was free, so the output must not go on reporting that it plays.
        if (output.mainVoice_ < 0) output.playing_.value = false;
        started = true;
      }
    }
    for (; output.pendingOneShots_ > 0; --output.pendingOneShots_) {
      // StartVoice() may take a voice from this same output. With 3 one-shots sounding, Release()
      // lowers the count to 2 and this raises it back to 3.
      if (output.clip && StartVoice(output, true, sound) >= 0) ++output.oneShotVoices_;
    }
    AudioOutput::Applied& applied = output.applied_;
    // A voice started above already received the loop flag, and with no voice the next start
    // passes it on.
    if (output.loop != applied.loop && output.mainVoice_ >= 0 && !started) {
      backend.SetLoop(output.mainVoice_, output.loop);
    }
    if (sound.gain != applied.gain || sound.pitch != applied.pitch || sound.held != applied.held) {
      if (output.mainVoice_ >= 0) Push(output.mainVoice_, sound);
      // Counting down the known one-shots ends the scan early.
      for (int i = 0, left = output.oneShotVoices_; i < kVoiceCount && left > 0; ++i) {
        if (voices[i].owner == &output && voices[i].oneShot) {
          Push(i, sound);
          --left;
        }
      }
    }
    applied = {sound.gain, sound.pitch, sound.held, output.loop};
  }

  VoiceBackend& backend;
  std::array<Voice, kVoiceCount> voices{};
  uint64_t serial = 0;
  bool warnedFull = false;
};

// Impl keeps a reference to the backend, so backend_ must stay declared before impl_: it is then
// built first and destroyed last.
AudioSystem::AudioSystem(std::unique_ptr<VoiceBackend> backend)
    : backend_(std::move(backend)), impl_(std::make_unique<Impl>(*backend_)) {
  assert(output_registry::CurrentSystem() == nullptr && "only one audio system at a time");
  output_registry::CurrentSystem() = this;
  // Outputs that were already playing start now.
  for (AudioOutput* output : output_registry::Outputs()) {
    output->mainVoice_ = -1;
    output->oneShotVoices_ = 0;
    // playing_ outlives an audio system, but positions do not, so such clips begin again from the
    // start. Resetting applied_ makes the first update push all settings.
    if (output->playing_.value) output->pending_ |= AudioOutput::kRestart;
    output->applied_ = {};
  }
}

AudioSystem::~AudioSystem() {
  // Outputs may outlive the system. Releasing every voice resets their indices and counts but
  // leaves playing_ set, for a later system to pick up.
  for (int i = 0; i < kVoiceCount; ++i) impl_->Release(i);
  if (output_registry::CurrentSystem() == this) output_registry::CurrentSystem() = nullptr;
}

AudioSystem* AudioSystem::Current() { return output_registry::CurrentSystem(); }

AudioMode AudioSystem::Mode() const { return backend_->Mode(); }

void AudioSystem::Update(double seconds) {
  Impl& s = *impl_;
  backend_->BeginChanges();
  const auto gains = Impl::GroupGains::Now();
  for (AudioOutput* output : output_registry::Outputs()) s.Apply(*output, gains);
  backend_->CommitChanges();

  // With zero seconds the changes are still applied and ended voices still collected.
  if (seconds > 0.0) {
    backend_->Advance(seconds);
    elapsedSeconds_ += seconds;
  }

  for (int i = 0; i < kVoiceCount; ++i) {
    Impl::Voice& v = s.voices[i];
    if (!v.owner || (!v.oneShot && v.owner->loop)) continue;  // a loop never ends by itself
    if (!backend_->Ended(i)) continue;
    // Must precede Release(), which clears the owner.
    if (!v.oneShot) v.owner->playing_.value = false;
    s.Release(i);
  }
}

// Without a current engine no time passes, but changes are applied.
void AudioSystem::AfterTicks() { Update(Engine::HasCurrent() ? Engine::Current().UnscaledDeltaTime() : 0.0); }

void AudioSystem::BeforeSceneUnload() {
  for (AudioOutput* output : output_registry::Outputs()) {
    bool persistent = false;
    // One persistent ancestor is enough to keep the output playing.
    for (const Transform* t = &output->GetTransform(); t && !persistent; t = t->Parent()) {
      persistent = t->Object().IsPersistent();
    }
    if (persistent) continue;
    output->Stop();
    // Applied at once, because the outputs may be gone before the next update.
    impl_->Apply(*output, Impl::GroupGains::Now());
  }
}

int AudioSystem::BusyVoices() const {
  int busy = 0;
  for (const auto& v : impl_->voices) busy += v.owner ? 1 : 0;
  return busy;
}

bool AudioSystem::Finish(std::string* error) { return backend_->Finish(error); }

double AudioSystem::VoiceTime(int voice) const { return backend_->Time(voice); }

// Frees voices only; the output's flags and waiting requests stay as they are.
void AudioSystem::Forget(AudioOutput& output) { impl_->StopVoicesOf(output, true, true); }

std::unique_ptr<AudioSystem> CreateDeviceAudio(std::string_view deviceName) {
  std::string error;
  auto backend = MakeDeviceBackend(deviceName, error);
  if (!backend) {
    log::Warning(error + "; the game plays on without sound");
    backend = MakeSilentBackend();
  }
  return std::make_unique<AudioSystem>(std::move(backend));
}

std::unique_ptr<AudioSystem> CreateSilentAudio() { return std::make_unique<AudioSystem>(MakeSilentBackend()); }

std::unique_ptr<AudioSystem> CreateLoopbackAudio(const std::filesystem::path& wavFile, std::string& error,
                                                 int sampleRate) {
  auto backend = MakeLoopbackBackend(wavFile, sampleRate, error);
  if (!backend) return nullptr;
  return std::make_unique<AudioSystem>(std::move(backend));
}

}  // namespace tb
