// SPDX-License-Identifier: MIT
// Decoding sound files (platform/audio/sound_file.h), and the cache that shares each clip by name.
#include "platform/audio/audio_clip.h"

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/audio/clip_release.h"
#include "platform/audio/sound_file.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace tb {
namespace {

struct ClipCache {
  std::mutex mutex;
  // A null entry remembers a name that failed, so it warns only once.
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};

ClipCache& Cache() {
  static ClipCache cache;
  return cache;
}

std::atomic<uint64_t> nextClipId{1};

// Longer than any sound a game ships (the longest music track is a few minutes).
constexpr int64_t kLongestClipSeconds = 3 * 3600;

struct ReleasedClips {
  std::mutex mutex;
  std::vector<uint64_t> ids;
  std::atomic<bool> any{false};
  std::atomic<bool> tracking{false};
};

ReleasedClips& Released() {
  static ReleasedClips* released = new ReleasedClips();  // outlives clips freed at exit
  return *released;
}

// Decodes (or, when long, only measures) one file. Null after a warning when it cannot be used.
// Warnings go to the log, or into `held` for a caller that decodes ahead and says nothing.
std::shared_ptr<AudioClip> Decode(const std::string& name, std::vector<std::string>* held = nullptr) {
  const auto warn = [held](const std::string& text) {
    if (held) {
      held->push_back(text);
    } else {
      log::Warning(text);
    }
  };
  const auto path = assets::Resolve(name);
  if (path.empty()) {
    warn("audio clip \"" + name + "\" not found; it plays silently");
    return nullptr;
  }
  std::string openError;
  std::unique_ptr<SoundFile> file = SoundFile::Open(path, openError);
  if (!file) {
    warn("audio clip \"" + name + "\" (" + path.string() + ") cannot be read: " + openError + "; it plays silently");
    return nullptr;
  }
  const int channels = file->Channels();
  const int sampleRate = file->SampleRate();
  if (channels < 1 || channels > 2 || sampleRate <= 0) {
    warn("audio clip \"" + name + "\" has " + std::to_string(channels) +
         " channels; only mono and stereo files play. It plays silently");
    return nullptr;
  }
  // A file whose end is missing or damaged does not say how long it is (libsndfile reports the
  // largest count there is); playing it would mean silence for as long as the player listens.
  if (file->Frames() < 0 || file->Frames() / sampleRate > kLongestClipSeconds) {
    warn("audio clip \"" + name + "\" (" + path.string() +
         ") does not say how long it is (its end is missing or damaged); it plays silently");
    return nullptr;
  }
  if (file->Frames() == 0) {
    warn("audio clip \"" + name + "\" (" + path.string() + ") has no sound in it; it plays silently");
    return nullptr;
  }
  const double seconds = double(file->Frames()) / sampleRate;
  if (seconds > AudioClip::kStreamAboveSeconds) {
    // Only measured now: the first samples must decode, or the file is damaged right after its
    // header. Damage further in is found while it streams (ClipStream::Read).
    int16_t probe[1024 * 2];
    if (file->Read(probe, 1024) <= 0) {
      warn("audio clip \"" + name + "\" (" + path.string() +
           ") is damaged: its sound data cannot be decoded; it plays silently");
      return nullptr;
    }
    return std::make_shared<AudioClip>(name, path.string(), sampleRate, channels, file->Frames(), true,
                                       std::vector<int16_t>{});
  }
  std::vector<int16_t> samples(size_t(file->Frames()) * size_t(channels));
  const int64_t read = file->Read(samples.data(), file->Frames());
  if (read < file->Frames()) {
    // A truncated file plays what could be decoded.
    warn("audio clip \"" + name + "\" is shorter than its header says (" + std::to_string(read) + " of " +
         std::to_string(file->Frames()) + " frames); playing what was read");
    samples.resize(size_t(read > 0 ? read : 0) * size_t(channels));
  }
  const int64_t frames = int64_t(samples.size()) / channels;
  return std::make_shared<AudioClip>(name, path.string(), sampleRate, channels, frames, false, std::move(samples));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, int sampleRate, int channels, int64_t frames, bool streamed,
                     std::vector<int16_t> samples)
    : id_(nextClipId++),
      name_(std::move(name)),
      path_(std::move(path)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      streamed_(streamed),
      samples_(std::move(samples)) {}

AudioClip::~AudioClip() {
  auto& released = Released();
  if (!released.tracking) return;
  std::lock_guard lock(released.mutex);
  released.ids.push_back(id_);
  released.any = true;
}

void clip_release::SetTracking(bool tracking) {
  auto& released = Released();
  std::lock_guard lock(released.mutex);
  released.tracking = tracking;
  if (!tracking) {
    released.ids.clear();
    released.any = false;
  }
}

void clip_release::Drain(std::vector<uint64_t>& ids) {
  auto& released = Released();
  if (!released.any) return;
  std::lock_guard lock(released.mutex);
  ids.insert(ids.end(), released.ids.begin(), released.ids.end());
  released.ids.clear();
  released.any = false;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& cache = Cache();
  std::lock_guard lock(cache.mutex);
  const std::string key(name);
  if (auto found = cache.clips.find(key); found != cache.clips.end()) return found->second;
  auto clip = Decode(key);
  cache.clips.emplace(key, clip);
  return clip;
}

void AudioClip::LoadAhead(std::string_view name) {
  if (name.empty()) return;
  auto& cache = Cache();
  const std::string key(name);
  {
    std::lock_guard lock(cache.mutex);
    if (cache.clips.contains(key)) return;
  }
  // Decoded outside the lock, so that the game thread's own loads meanwhile do not wait for it.
  std::vector<std::string> held;
  auto clip = Decode(key, &held);
  if (!clip || !held.empty()) return;  // Load decodes it again and warns
  std::lock_guard lock(cache.mutex);
  cache.clips.emplace(key, std::move(clip));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples) {
  if (channels < 1 || channels > 2 || sampleRate <= 0) return nullptr;
  const int64_t frames = int64_t(samples.size()) / channels;
  samples.resize(size_t(frames) * size_t(channels));
  return std::make_shared<AudioClip>(std::move(name), std::string(), sampleRate, channels, frames, false,
                                     std::move(samples));
}

void AudioClip::ClearCache() {
  auto& cache = Cache();
  std::lock_guard lock(cache.mutex);
  cache.clips.clear();
}

}  // namespace tb
