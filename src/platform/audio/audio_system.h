// SPDX-License-Identifier: MIT
// The audio system: joins the frame loop and applies every output's state to OpenAL once per
// frame, after the frame ticks. Three ways to run:
//
// - Device: the computer's sound card. When none can be opened it warns once and runs silent.
// - Silent: no OpenAL at all. Outputs keep exactly the same state (playing, position, end of a
//   clip), so tests and headless runs can check it.
// - Loopback: renders the mix through OpenAL Soft's loopback device into a WAV file, exactly one
//   frame's duration of audio per engine frame, so the file is as long as the simulated time.
//
// Sound runs on unscaled time: music goes on while the game is paused (time scale 0).
// Only one audio system exists at a time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace tb {

class AudioOutput;
class VoiceBackend;

enum class AudioMode { Device, Silent, Loopback };

class AudioSystem : public EngineSystem {
 public:
  // Voices (OpenAL sources) shared by all outputs' playbacks and one-shots. When all are busy,
  // a new sound takes the oldest one-shot's voice.
  static constexpr int kVoiceCount = 128;

  explicit AudioSystem(std::unique_ptr<VoiceBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The system that outputs report to, or null when none exists.
  static AudioSystem* Current();

  AudioMode Mode() const;

  // Applies every output's pending changes, then lets `seconds` of audio pass (rendered into the
  // file in loopback mode) and notes which clips ended. AfterTicks calls it with the frame's
  // unscaled duration; tests call it directly.
  void Update(double seconds);
  void AfterTicks() override;
  // Stops every output of the scene being unloaded (persistent objects play on).
  void BeforeSceneUnload() override;

  // Seconds of audio let pass since start (in loopback mode: written to the file).
  double ElapsedSeconds() const { return elapsedSeconds_; }
  int BusyVoices() const;
  // Loopback: finishes the WAV file (also done by the destructor). False when it could not be
  // written completely; the error says why.
  bool Finish(std::string* error = nullptr);

 private:
  friend class AudioOutput;
  double VoiceTime(int voice) const;
  // Stops and forgets everything of an output that goes away.
  void Forget(AudioOutput& output);
  struct Impl;
  std::unique_ptr<VoiceBackend> backend_;
  std::unique_ptr<Impl> impl_;
  double elapsedSeconds_ = 0.0;
};

// The three ways to create the system; add it with Engine::AddSystem and keep it alive until the
// engine is gone (or remove it first).
// Device: `deviceName` empty opens the default device. Without a sound card: one warning, silent.
std::unique_ptr<AudioSystem> CreateDeviceAudio(std::string_view deviceName = {});
std::unique_ptr<AudioSystem> CreateSilentAudio();
// Loopback into `wavFile` (16-bit stereo at `sampleRate`). Null, with `error` set, when the file
// cannot be created or the loopback device is unavailable.
std::unique_ptr<AudioSystem> CreateLoopbackAudio(const std::filesystem::path& wavFile, std::string& error,
                                                 int sampleRate = 48000);

}  // namespace tb
