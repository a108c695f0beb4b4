// SPDX-License-Identifier: MIT
// Audio clips: sound files decoded with libsndfile (WAV, FLAC, Ogg Vorbis), loaded once per name
// and shared. Long files (music) are not decoded whole: each playback streams them from disk.
// Sounds are not placed in 3D: a mono clip plays centred, at its recorded level on both speakers.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflection.h"

namespace tb {

class AudioClip {
 public:
  // Files longer than this are streamed instead of decoded whole.
  static constexpr double kStreamAboveSeconds = 10.0;

  // The clip of an asset name ("sounds/goal.wav"), found through assets::Resolve. The first call
  // per name decodes the file; later calls share the same clip. A missing or unreadable file
  // gives one warning (per name) and null; a null clip plays silently.
  static std::shared_ptr<AudioClip> Load(std::string_view name);
  // Decodes a clip into the cache ahead of its Load, from any thread, saying nothing: a clip that
  // would warn is left out, for its Load to decode again and warn as it always does.
  static void LoadAhead(std::string_view name);
  // A clip from samples already in memory (generated sounds, tests). `samples` is interleaved,
  // `channels` 1 or 2. Not entered in the cache.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                std::vector<int16_t> samples);
  // Forgets every cached clip (and every remembered missing name). Clips in use stay alive.
  static void ClearCache();

  // Unique for the process's lifetime (a backend's key for the clip's sample buffer).
  uint64_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }                                             // frames per second
  int Channels() const { return channels_; }                                                 // 1 or 2
  int64_t Frames() const { return frames_; }                                                 // length in sample frames
  double Duration() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }  // seconds
  // Streamed clips keep no samples; each playback decodes the file as it goes.
  bool Streamed() const { return streamed_; }
  const std::string& FilePath() const { return path_; }
  // Interleaved 16-bit samples of a decoded clip (empty when streamed).
  std::span<const int16_t> Samples() const { return samples_; }

  AudioClip(std::string name, std::string path, int sampleRate, int channels, int64_t frames, bool streamed,
            std::vector<int16_t> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  uint64_t id_ = 0;
  std::string name_;
  std::string path_;
  int sampleRate_ = 0;
  int channels_ = 0;
  int64_t frames_ = 0;
  bool streamed_ = false;
  std::vector<int16_t> samples_;
};

// Lets a `std::shared_ptr<AudioClip>` component field be set from a scene file by asset name.
template <>
struct AssetTraits<AudioClip> {
  static constexpr const char* kKind = "audio clip";
  static std::shared_ptr<AudioClip> Load(std::string_view name) { return AudioClip::Load(name); }
  static const std::string& NameOf(const AudioClip& clip) { return clip.Name(); }
};

}  // namespace tb
