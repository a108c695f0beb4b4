// SPDX-License-Identifier: MIT
// Sounds made on the spot for the audio tests, and measurements of rendered files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "temp_dir.h"

namespace tb::test {

struct SineSpec {
  double frequency = 440.0;  // Hz
  double seconds = 1.0;
  double amplitude = 0.5;  // of full scale
  int sampleRate = 48000;
  int channels = 1;
  int format = 0;  // libsndfile major|minor format; 0 = 16-bit WAV
};
// Writes a sine with libsndfile.
void WriteSine(const std::filesystem::path& file, const SineSpec& spec);

struct Recording {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
  long Frames() const { return channels ? long(samples.size()) / channels : 0; }
};
Recording ReadRecording(const std::filesystem::path& file);
// Root mean square of one channel over [fromSeconds, toSeconds).
double Rms(const Recording& r, int channel, double fromSeconds, double toSeconds);
// Frequency from upward zero crossings of one channel over [fromSeconds, toSeconds).
double Frequency(const Recording& r, int channel, double fromSeconds, double toSeconds);

// Parses inline scene JSON and makes it the engine's scene; fails the test on errors.
void LoadScene(Engine& engine, const std::string& name, const std::string& json);
// Errors of parsing a scene (empty when it parses).
std::string SceneErrors(const std::string& json);

}  // namespace tb::test
