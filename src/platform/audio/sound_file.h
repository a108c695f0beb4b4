// SPDX-License-Identifier: MIT
// Private: one sound file open for decoding, whatever reads it. libsndfile reads WAV, FLAC and
// Ogg Vorbis where it is built with its codecs (the desktop); where it is not (the browser build
// has no external codecs), Ogg Vorbis is decoded with stb_vorbis instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace tb {

class SoundFile {
 public:
  // Null with `error` set when no decoder can read the file.
  static std::unique_ptr<SoundFile> Open(const std::filesystem::path& file, std::string& error);
  // The same with stb_vorbis only (tests compare the two decoders).
  static std::unique_ptr<SoundFile> OpenVorbis(const std::filesystem::path& file, std::string& error);
  virtual ~SoundFile() = default;

  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  int64_t Frames() const { return frames_; }

  // Up to `frames` interleaved frames into `samples`; how many were read (0 at the end).
  virtual int64_t Read(int16_t* samples, int64_t frames) = 0;
  // Back to the first frame; false when the file cannot seek.
  virtual bool Rewind() = 0;

 protected:
  int channels_ = 0;
  int sampleRate_ = 0;
  int64_t frames_ = 0;
};

}  // namespace tb
