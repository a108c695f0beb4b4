// SPDX-License-Identifier: MIT
// Private: the contract between the audio system and a sound backend.
//
// A backend owns a fixed pool of voices, numbered 0..AudioSystem::kVoiceCount-1. The system
// decides what each voice plays; the backend makes it sound (or, silent, only keeps time).
// Gains arrive already clamped to 0..1 and pitches are always positive: the system turns a
// pitch of 0 or below into Hold(). All calls come from the game thread.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"

namespace tb {

class VoiceBackend {
 public:
  virtual ~VoiceBackend() = default;
  virtual AudioMode Mode() const = 0;

  // Starts `clip` on `voice` from its beginning (replacing whatever the voice played). When
  // `held`, the voice waits at the beginning until Hold(voice, false).
  virtual void Start(int voice, const AudioClip& clip, bool loop, float gain, float pitch, bool held) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetGain(int voice, float gain) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  // Freezes the voice where it is (silent) or lets it go on.
  virtual void Hold(int voice, bool held) = 0;

  // Changes between these two calls take effect together.
  virtual void BeginChanges() {}
  virtual void CommitChanges() {}

  // Lets `seconds` of audio pass: the silent backend advances its clocks, the loopback renders
  // into its file, a device refills its streams (it plays in real time by itself).
  virtual void Advance(double seconds) = 0;
  // Whether a started voice has reached the end of its clip (never true while looping or held).
  virtual bool Ended(int voice) = 0;
  // Seconds into the voice's clip.
  virtual double Time(int voice) const = 0;

  // Completes any output (the loopback's file). False with the reason when something was lost.
  virtual bool Finish(std::string* error) {
    (void)error;
    return true;
  }
};

std::unique_ptr<VoiceBackend> MakeSilentBackend();
// Null with `error` set when the device cannot be opened.
std::unique_ptr<VoiceBackend> MakeDeviceBackend(std::string_view deviceName, std::string& error);
std::unique_ptr<VoiceBackend> MakeLoopbackBackend(const std::filesystem::path& wavFile, int sampleRate,
                                                  std::string& error);

}  // namespace tb
