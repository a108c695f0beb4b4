// SPDX-License-Identifier: MIT
#include "audio_fixtures.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>

#include "platform/scene/scene_data.h"

namespace tb::test {

// Generates sine files of known pitch and level, reads files back as interleaved floats and
// measures them, so tests can compare sound by numbers. The measurements share one step that turns
// seconds into a frame range kept inside the recording. Two scene helpers parse inline JSON, one
// to load it and one to collect its errors.
void WriteSine(const std::filesystem::path& file, const SineSpec& spec) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = spec.sampleRate;
  info.channels = spec.channels;
  info.format = spec.format ? spec.format : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_TRUE(out) << file << ": " << sf_strerror(nullptr);
  // Rounded, because the product can land just under a whole number and a plain cast would drop a
  // frame.
  const long frames = std::lround(spec.seconds * spec.sampleRate);
  std::vector<float> samples(size_t(frames) * spec.channels);
  for (long i = 0; i < frames; ++i) {
    const float v = float(spec.amplitude * std::sin(2.0 * M_PI * spec.frequency * double(i) / spec.sampleRate));
    for (int c = 0; c < spec.channels; ++c) samples[size_t(i) * spec.channels + c] = v;
  }
  EXPECT_EQ(sf_writef_float(out, samples.data(), frames), frames);
  sf_close(out);
}

Recording ReadRecording(const std::filesystem::path& file) {
  Recording r;
  SF_INFO info{};
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
  EXPECT_TRUE(in) << file << ": " << sf_strerror(nullptr);
  // The empty recording has no frames, so Rms and Frequency return 0 for it instead of reading
  // samples.
  if (!in) return r;
  r.sampleRate = info.samplerate;
  r.channels = info.channels;
  r.samples.resize(size_t(info.frames) * info.channels);
  sf_readf_float(in, r.samples.data(), info.frames);
  sf_close(in);
  return r;
}

namespace {
std::pair<long, long> Window(const Recording& r, double from, double to) {
  const long first = std::clamp(long(from * r.sampleRate), 0L, r.Frames());
  // The lower bound is first, so a reversed range comes out empty. With 1 s at 48000 Hz, 0.5 to
  // 2.0 gives frames 24000 to 48000.
  const long last = std::clamp(long(to * r.sampleRate), first, r.Frames());
  return {first, last};
}
}  // namespace

// A sine of amplitude 0.5 over whole cycles gives about 0.354, which is 0.5 / sqrt(2).
double Rms(const Recording& r, int channel, double fromSeconds, double toSeconds) {
  const auto [first, last] = Window(r, fromSeconds, toSeconds);
  if (last <= first) return 0.0;
  double sum = 0.0;
  for (long i = first; i < last; ++i) {
    const double v = r.samples[size_t(i) * r.channels + channel];
    sum += v * v;
  }
  return std::sqrt(sum / double(last - first));
}

double Frequency(const Recording& r, int channel, double fromSeconds, double toSeconds) {
  const auto [first, last] = Window(r, fromSeconds, toSeconds);
  // Time between the first and the last upward crossing, over the cycles between them.
  double firstCrossing = -1.0, lastCrossing = -1.0;
  int crossings = 0;
  for (long i = first + 1; i < last; ++i) {
    const float a = r.samples[size_t(i - 1) * r.channels + channel];
    const float b = r.samples[size_t(i) * r.channels + channel];
    if (a < 0.0f && b >= 0.0f) {
      // Places the crossing between the two samples by linear interpolation: a = -0.1 and b = 0.3
      // put it 0.25 of a frame after i - 1. The condition above keeps b - a positive.
      const double at = double(i - 1) + double(-a) / double(b - a);
      if (crossings == 0) firstCrossing = at;
      lastCrossing = at;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  // n crossings enclose n - 1 cycles: 3 crossings spread over 960 frames at 48000 Hz give 2 *
  // 48000 / 960 = 100 Hz.
  return double(crossings - 1) * r.sampleRate / (lastCrossing - firstCrossing);
}

void LoadScene(Engine& engine, const std::string& name, const std::string& json) {
  std::vector<std::string> errors;
  auto data = ParseSceneText(json, name + ".json", name, errors);
  ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
  const std::string error = engine.LoadSceneNow(*data);
  ASSERT_EQ(error, "");
}

std::string SceneErrors(const std::string& json) {
  std::vector<std::string> errors;
  auto data = ParseSceneText(json, "broken.json", "Broken", errors);
  std::string joined;
  for (const auto& e : errors) joined += e + "\n";
  // Errors count only when parsing yields no scene; messages that come with a usable scene are
  // dropped.
  return data ? std::string() : joined;
}

}  // namespace tb::test
