// SPDX-License-Identifier: MIT
#include "platform/audio/clip_stream.h"

#include <algorithm>

#include "platform/core/log.h"

namespace tb {

// Reads a clip's sound file piece by piece and delivers interleaved 16-bit stereo, doubling mono
// samples. Open() refuses a file whose channel count differs from the clip's, and Read() then
// continues from wherever the last call stopped. Damage found on the way is remembered, so later
// reads return nothing. ToStereo() does the same widening for samples already in memory.
std::unique_ptr<ClipStream> ClipStream::Open(const AudioClip& clip, int64_t maxFramesPerRead) {
  std::string error;
  std::unique_ptr<SoundFile> file = SoundFile::Open(clip.FilePath(), error);
  if (!file || file->Channels() != clip.Channels()) {
    log::Warning("audio clip \"" + clip.Name() + "\" cannot be streamed from " + clip.FilePath() +
                 "; it plays silently");
    return nullptr;
  }
  return std::unique_ptr<ClipStream>(new ClipStream(clip, std::move(file), maxFramesPerRead));
}

// The rate is kept at 1 or more because Read() divides by it for its warning.
ClipStream::ClipStream(const AudioClip& clip, std::unique_ptr<SoundFile> file, int64_t maxFramesPerRead)
    : name_(clip.Name()),
      path_(clip.FilePath()),
      sampleRate_(std::max(1, clip.SampleRate())),
      file_(std::move(file)),
      channels_(file_->Channels()),
      frames_(file_->Frames()),
      scratch_(size_t(maxFramesPerRead) * size_t(channels_)) {}

int64_t ClipStream::Read(int16_t* stereo, int64_t frames, bool loop) {
  if (damaged_) return 0;
  // The scratch buffer sets the limit, so a caller asking for more than maxFramesPerRead gets
  // fewer frames.
  frames = std::min<int64_t>(frames, int64_t(scratch_.size()) / channels_);
  int64_t written = 0;
  bool rewound = false;
  while (written < frames) {
    // Stereo files are read straight into the caller's buffer; mono passes through scratch_ to be
    // doubled.
    int16_t* target = channels_ == 2 ? stereo + written * 2 : scratch_.data();
    const int64_t got = file_->Read(target, frames - written);
    if (got > 0) {
      if (channels_ == 1) {
        for (int64_t i = 0; i < got; ++i) {
          stereo[(written + i) * 2] = target[i];
          stereo[(written + i) * 2 + 1] = target[i];
        }
      }
      written += got;
      position_ += got;
      rewound = false;
      continue;
    }
    // The file gave out before its stated length. Frames already written in this call are still
    // returned.
    if (position_ < frames_) {
      damaged_ = true;
      log::Warning("audio clip \"" + name_ + "\" (" + path_ + ") is damaged after " +
                   std::to_string(position_ / sampleRate_) + " s of its " + std::to_string(frames_ / sampleRate_) +
                   " s; the rest plays silently");
      break;
    }
    // At the end: rewind once; a file that gives nothing even from the start is over.
    if (!loop || rewound || !file_->Rewind()) break;
    // Cleared again by any successful read, so a short clip can loop several times in one call:
    // 250 frames from a 100-frame clip take 100, 100 and 50, leaving position_ at 50.
    rewound = true;
    position_ = 0;
  }
  return written;
}

std::vector<int16_t> ToStereo(const int16_t* samples, int64_t frames, int channels) {
  if (channels == 2) return std::vector<int16_t>(samples, samples + frames * 2);
  std::vector<int16_t> stereo(size_t(frames) * 2);
  // Mono sample i fills slots 2i and 2i + 1.
  for (int64_t i = 0; i < frames; ++i) stereo[size_t(i) * 2] = stereo[size_t(i) * 2 + 1] = samples[i];
  return stereo;
}

}  // namespace tb
