// SPDX-License-Identifier: MIT
// Reading and writing sound files through libsndfile. Every function reports failure with a message
// naming the file; a generator that cannot write its output must fail the build, not carry on.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tb::gen {

struct AudioData {
  int sampleRate = 0;  // Hz
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  // One channel, de-interleaved.
  std::vector<float> Channel(int index) const;
};

// 16-bit PCM WAV, mono.
bool WriteWavMono(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
                  std::string& error);
// Ogg Vorbis, stereo; quality 0..1 (libsndfile's VBR scale).
bool WriteOggStereo(const std::filesystem::path& path, const std::vector<float>& left, const std::vector<float>& right,
                    int sampleRate, double quality, std::string& error);
bool ReadAudio(const std::filesystem::path& path, AudioData& out, std::string& error);

}  // namespace tb::gen
