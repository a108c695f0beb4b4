// SPDX-License-Identifier: MIT
// Private: decodes a long (streamed) clip piece by piece for one playing voice.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_file.h"

namespace tb {

class ClipStream {
 public:
  // Null after a warning when the file cannot be opened any more.
  static std::unique_ptr<ClipStream> Open(const AudioClip& clip, int64_t maxFramesPerRead);
  ~ClipStream() = default;
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  // Writes up to `frames` (at most maxFramesPerRead) stereo frames into `stereo` (mono is
  // doubled) and returns how many. At the end it goes on from the start when `loop`; without
  // loop it returns fewer frames, then 0. A file that stops giving samples before the end its
  // header names is damaged: one warning, and the stream ends there (the rest is silence).
  int64_t Read(int16_t* stereo, int64_t frames, bool loop);
  // The clip frame the next Read starts at.
  int64_t Position() const { return position_; }
  int64_t Frames() const { return frames_; }

 private:
  ClipStream(const AudioClip& clip, std::unique_ptr<SoundFile> file, int64_t maxFramesPerRead);
  std::string name_, path_;  // for the warning (the clip may be released while its voice plays)
  int sampleRate_;
  std::unique_ptr<SoundFile> file_;
  bool damaged_ = false;
  int channels_;
  int64_t frames_;
  int64_t position_ = 0;
  std::vector<int16_t> scratch_;  // one read of mono samples before doubling
};

// Interleaved stereo from mono (doubled) or stereo (copied) samples: every voice plays stereo so
// that a centred sound keeps its recorded level on both speakers.
std::vector<int16_t> ToStereo(const int16_t* samples, int64_t frames, int channels);

}  // namespace tb
