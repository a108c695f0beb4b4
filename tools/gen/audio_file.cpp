// SPDX-License-Identifier: MIT
#include "gen/audio_file.h"

#include "gen/output_file.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>

namespace tb::gen {
namespace {

// Moves float samples between memory and sound files through libsndfile. Both writers describe
// their format in an SF_INFO and hand interleaved samples to WriteFrames, which writes to an
// OutputFile's temporary path and commits only after a clean close. An early return therefore
// leaves the file uncommitted, with the handle closed by its owner.
struct Closer {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using File = std::unique_ptr<SNDFILE, Closer>;

// Returns false in every case, so a caller can set the message and leave in one statement.
bool Fail(std::string& error, const std::filesystem::path& path, const std::string& what) {
  error = path.string() + ": " + what;
  return false;
}

bool WriteFrames(const std::filesystem::path& path, SF_INFO info, const std::vector<float>& interleaved,
                 double vorbisQuality, std::string& error) {
  // Declared before the handle: locals are destroyed in reverse order, so an early return closes
  // the file before OutputFile's destructor runs.
  OutputFile output(path);
  File file(sf_open(output.Temporary().c_str(), SFM_WRITE, &info));
  if (!file) return Fail(error, path, std::string("cannot open for writing: ") + sf_strerror(nullptr));
  // A negative quality means that the format has no such setting, as for WAV.
  if (vorbisQuality >= 0.0) sf_command(file.get(), SFC_SET_VBR_ENCODING_QUALITY, &vorbisQuality, sizeof(double));
  // Keep libsndfile from rescaling: the caller already chose the level.
  sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // Written in blocks: the Vorbis encoder behind libsndfile does not take very large writes.
  const sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / static_cast<size_t>(info.channels));
  constexpr sf_count_t kBlock = 4096;
  // For example, 10000 frames go out as 4096, 4096 and 1808.
  for (sf_count_t at = 0; at < frames; at += kBlock) {
    const sf_count_t count = std::min(kBlock, frames - at);
    if (sf_writef_float(file.get(), interleaved.data() + at * info.channels, count) != count) {
      return Fail(error, path, std::string("short write: ") + sf_strerror(file.get()));
    }
  }
  // Closing by hand exposes an error in the final flush, which the deleter would drop. release()
  // gives up ownership first, so the handle is not closed twice.
  if (sf_close(file.release()) != 0) return Fail(error, path, "error while closing");
  return output.Commit(error);
}

}  // namespace

// Sample i of a channel sits at i * channels + index: in stereo, frame 3 of channel 1 is
// samples[7]. The index is not checked.
std::vector<float> AudioData::Channel(int index) const {
  std::vector<float> out(Frames());
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = samples[i * static_cast<size_t>(channels) + static_cast<size_t>(index)];
  return out;
}

bool WriteWavMono(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
                  std::string& error) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  return WriteFrames(path, info, samples, -1.0, error);
}

bool WriteOggStereo(const std::filesystem::path& path, const std::vector<float>& left, const std::vector<float>& right,
                    int sampleRate, double quality, std::string& error) {
  if (left.size() != right.size()) return Fail(error, path, "channels differ in length");
  std::vector<float> interleaved(left.size() * 2);
  for (size_t i = 0; i < left.size(); ++i) {
    interleaved[2 * i] = left[i];
    interleaved[2 * i + 1] = right[i];
  }
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  // The clamp also keeps a negative quality from reaching WriteFrames, where it would skip the
  // setting.
  return WriteFrames(path, info, interleaved, std::clamp(quality, 0.0, 1.0), error);
}

bool ReadAudio(const std::filesystem::path& path, AudioData& out, std::string& error) {
  SF_INFO info{};
  File file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) return Fail(error, path, std::string("cannot open: ") + sf_strerror(nullptr));
  out.sampleRate = info.samplerate;
  out.channels = info.channels;
  out.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  const sf_count_t read = sf_readf_float(file.get(), out.samples.data(), info.frames);
  // By now the rate, channel count and buffer size are already set, so filled fields do not mean
  // success.
  if (read != info.frames) return Fail(error, path, "short read");
  return true;
}

}  // namespace tb::gen
