// SPDX-License-Identifier: MIT
#include "platform/audio/sound_file.h"

#include <sndfile.h>

#include <cstdio>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace tb {
namespace {

// Opening tries libsndfile first and turns to stb_vorbis only when that fails and the file begins
// with the Ogg signature. Each reader takes over an open decoder handle, copies the format into
// the base's fields once, and closes the handle when destroyed. Reads go on from where the last
// one ended until Rewind.
class SndFileReader final : public SoundFile {
 public:
  SndFileReader(SNDFILE* file, const SF_INFO& info) : file_(file) {
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
    frames_ = info.frames;
  }
  ~SndFileReader() override { sf_close(file_); }
  int64_t Read(int16_t* samples, int64_t frames) override { return sf_readf_short(file_, samples, frames); }
  bool Rewind() override { return sf_seek(file_, 0, SEEK_SET) >= 0; }

 private:
  SNDFILE* file_;
};

class VorbisReader final : public SoundFile {
 public:
  explicit VorbisReader(stb_vorbis* vorbis) : vorbis_(vorbis) {
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
    channels_ = info.channels;
    sampleRate_ = static_cast<int>(info.sample_rate);
    // Counted per channel, so it is already a number of frames.
    frames_ = stb_vorbis_stream_length_in_samples(vorbis_);
  }
  ~VorbisReader() override { stb_vorbis_close(vorbis_); }
  int64_t Read(int16_t* samples, int64_t frames) override {
    // The length passed is in shorts over all channels, but the result is in frames: 1024 stereo
    // frames ask for 2048 shorts and return at most 1024.
    return stb_vorbis_get_samples_short_interleaved(vorbis_, channels_, samples, static_cast<int>(frames * channels_));
  }
  bool Rewind() override { return stb_vorbis_seek_start(vorbis_) != 0; }

 private:
  stb_vorbis* vorbis_;
};

bool StartsAsOgg(const std::filesystem::path& file) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return false;
  char magic[4] = {};
  // A file shorter than four bytes fails the count, so the bytes are compared only when all were
  // read.
  const bool ogg = std::fread(magic, 1, 4, in) == 4 && std::memcmp(magic, "OggS", 4) == 0;
  std::fclose(in);
  return ogg;
}

}  // namespace

std::unique_ptr<SoundFile> SoundFile::Open(const std::filesystem::path& file, std::string& error) {
  SF_INFO info{};
  if (SNDFILE* sndfile = sf_open(file.c_str(), SFM_READ, &info)) return std::make_unique<SndFileReader>(sndfile, info);
  // This stays set even if stb_vorbis then opens the file, so success shows in the returned
  // pointer, not in an empty `error`.
  error = sf_strerror(nullptr);
  // Other formats keep libsndfile's message; for Ogg a failing stb_vorbis replaces it.
  if (!StartsAsOgg(file)) return nullptr;
  return OpenVorbis(file, error);
}

std::unique_ptr<SoundFile> SoundFile::OpenVorbis(const std::filesystem::path& file, std::string& error) {
  int code = 0;
  stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
  if (!vorbis) {
    error = "not an Ogg Vorbis stream stb_vorbis can read (error " + std::to_string(code) + ")";
    return nullptr;
  }
  return std::make_unique<VorbisReader>(vorbis);
}

}  // namespace tb
