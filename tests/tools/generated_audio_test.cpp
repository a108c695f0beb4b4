// SPDX-License-Identifier: MIT
// Facts about the sound effects and music that the build generated: format, length, level, loop seams.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "gen/audio_file.h"
#include "gen/loudness.h"

namespace tb::gen {
namespace {

// Decodes each listed sound and track from the build's asset folder and measures its samples, so a
// wrong level or a bad loop shows up as well as a missing file. Load supplies the samples, Peak
// bounds their level and ExpectSeamless compares the wrap step with the steps inside the loop.
// Stereo tracks are split first, so that neighbouring samples belong to one channel.
const std::filesystem::path kAssets = TILTBALL_GENERATED_ASSETS;
// About 0.891 in linear amplitude.
const float kMinus1Dbfs = std::pow(10.0f, -1.0f / 20.0f);

// When the file cannot be opened, the failure is recorded but the caller carries on with an empty
// AudioData. Its ASSERT on the sample rate, still 0, then ends the test before front() or back()
// touches an empty buffer.
AudioData Load(const std::string& relative) {
  AudioData audio;
  std::string error;
  EXPECT_TRUE(ReadAudio(kAssets / relative, audio, error)) << error;
  return audio;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float x : samples) peak = std::max(peak, std::abs(x));
  return peak;
}

// A loop's seam must be no bigger a step than the steps inside it: a click shows up as an outlier.
void ExpectSeamless(const std::vector<float>& x, const std::string& what) {
  // Keeps front(), back() and the division by size - 1 valid. A failure leaves this helper only,
  // not the calling test.
  ASSERT_GT(x.size(), 2u);
  double sum = 0.0;
  for (size_t i = 1; i < x.size(); ++i) sum += static_cast<double>(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
  const double rmsStep = std::sqrt(sum / static_cast<double>(x.size() - 1));
  // The 1e-4 leaves room for a nearly constant signal. With an RMS step of 0.01, the seam may jump
  // by up to 0.0401.
  EXPECT_LE(std::abs(x.front() - x.back()), 4.0 * rmsStep + 1e-4) << what;
}

struct SoundCase {
  const char* file;
  double minSeconds, maxSeconds;
  bool loop;
};

TEST(GeneratedSounds, AreMonoCdRateUnclippedAndLoopCleanly) {
  const SoundCase cases[] = {
      {"ball_roll.wav", 1.5, 4, true},     {"wood_roll.wav", 1.5, 4, true},      {"roller.wav", 1.5, 4, true},
      {"dolly.wav", 1.5, 4, true},         {"afterburner.wav", 1.5, 4, true},    {"impact.wav", 0.1, 1, false},
      {"bounce.wav", 0.2, 1.5, false},     {"switch_click.wav", 0.05, 1, false}, {"goal.wav", 1, 5, false},
      {"ui_button.wav", 0.05, 0.5, false}, {"fail.wav", 0.5, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const AudioData audio = Load(std::string("sounds/") + c.file);
    ASSERT_EQ(audio.sampleRate, 44100);
    ASSERT_EQ(audio.channels, 1);
    const double seconds = static_cast<double>(audio.Frames()) / audio.sampleRate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    const float peak = Peak(audio.samples);
    EXPECT_LE(peak, kMinus1Dbfs);
    EXPECT_GE(peak, 0.25f) << "far too quiet";
    if (c.loop) {
      ExpectSeamless(audio.samples, c.file);
    } else {
      // One-shots start and end at rest.
      EXPECT_LT(std::abs(audio.samples.front()), 0.01f);
      EXPECT_LT(std::abs(audio.samples.back()), 0.01f);
    }
  }
}

TEST(GeneratedMusic, TracksAreLongLoudnessNormalisedUnclippedLoops) {
  for (const char* track : {"menu", "stage_sunny", "stage_breeze", "stage_drive", "ending"}) {
    SCOPED_TRACE(track);
    const AudioData audio = Load(std::string("music/") + track + ".ogg");
    ASSERT_EQ(audio.sampleRate, 44100);
    ASSERT_EQ(audio.channels, 2);
    EXPECT_GE(static_cast<double>(audio.Frames()) / audio.sampleRate, 45.0);
    EXPECT_LE(Peak(audio.samples), kMinus1Dbfs);
    const auto left = audio.Channel(0), right = audio.Channel(1);
    EXPECT_NEAR(IntegratedLoudness({left, right}, audio.sampleRate), -16.0, 1.0);
    ExpectSeamless(left, "left");
    ExpectSeamless(right, "right");
  }
}

}  // namespace
}  // namespace tb::gen
