// SPDX-License-Identifier: MIT
// The loudness meter, the loop limiter and the chord names, on signals whose answers are known.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gen/dsp.h"
#include "gen/loudness.h"
#include "music/chords.h"
#include "music/effects.h"

namespace tb::gen {
namespace {

std::vector<float> Sine(float hz, float amplitude, double seconds) {
  std::vector<float> out(Samples(seconds));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = amplitude * std::sin(kTwoPi * hz * static_cast<float>(i) / kSampleRate);
  return out;
}

TEST(Loudness, MatchesTheReferenceTones) {
  // A full-scale 997 Hz sine in one channel reads -3.01 LUFS; in both, 3 dB more; 20 dB quieter, 20 LU less.
  const auto full = Sine(997.0f, 1.0f, 3.0);
  const auto quiet = Sine(997.0f, 0.1f, 3.0);
  const std::vector<float> silence(full.size(), 0.0f);
  struct Case {
    std::vector<std::vector<float>> channels;
    double lufs;
  };
  const Case cases[] = {
      {{full}, -3.01},
      {{full, full}, 0.0},
      {{quiet, silence}, -23.01},
  };
  for (const auto& c : cases) EXPECT_NEAR(IntegratedLoudness(c.channels, kSampleRate), c.lufs, 0.05);
}

TEST(Loudness, SilenceAndTooShortAreMinusInfinity) {
  EXPECT_TRUE(std::isinf(IntegratedLoudness({std::vector<float>(Samples(1.0), 0.0f)}, kSampleRate)));
  EXPECT_TRUE(std::isinf(IntegratedLoudness({Sine(997.0f, 1.0f, 0.2)}, kSampleRate)));
}

TEST(LoopLimit, HoldsPeaksAndLeavesQuietPassagesAlone) {
  Stereo mix(Samples(2.0));
  mix.left = Sine(220.0f, 0.3f, 2.0);
  mix.right = mix.left;
  // A burst at the very end of the loop: the gain must already be down at the start, where it wraps.
  const size_t n = mix.Frames();
  for (size_t i = n - 200; i < n; ++i) mix.left[i] = 1.6f;
  for (size_t i = 0; i < 100; ++i) mix.right[i] = -1.4f;
  const float ceiling = DbToGain(-1.5f);
  LoopLimit(mix, ceiling);
  for (size_t i = 0; i < n; ++i) {
    ASSERT_LE(std::abs(mix.left[i]), ceiling + 1e-6f) << i;
    ASSERT_LE(std::abs(mix.right[i]), ceiling + 1e-6f) << i;
  }
  // A second away from the bursts the level is what it was.
  const size_t middle = n / 2;
  EXPECT_NEAR(mix.right[middle], Sine(220.0f, 0.3f, 2.0)[middle], 1e-4f);
}

TEST(Chords, NamesGiveTheirNotes) {
  struct Case {
    const char* name;
    int root, bass;
    std::vector<int> intervals;
  };
  const Case cases[] = {
      {"C", 0, 0, {0, 4, 7}},
      {"Am7", 9, 9, {0, 3, 7, 10}},
      {"Bb/D", 10, 2, {0, 4, 7}},
      {"F#m", 6, 6, {0, 3, 7}},
      {"Eb/G", 3, 7, {0, 4, 7}},
      {"A7sus4", 9, 9, {0, 5, 7, 10}},
      {"Dmaj9", 2, 2, {0, 4, 7, 11, 14}},
  };
  for (const auto& c : cases) {
    const Chord chord = ParseChord(c.name);
    EXPECT_EQ(chord.root, c.root) << c.name;
    EXPECT_EQ(chord.bass, c.bass) << c.name;
    EXPECT_EQ(chord.intervals, c.intervals) << c.name;
  }
}

TEST(Chords, VoicingStaysInRangeWithOneNotePerPitchClass) {
  const auto notes = Voice(ParseChord("Fmaj7"), 53, 72, 62.0f);
  ASSERT_EQ(notes.size(), 4u);
  for (int n : notes) {
    EXPECT_GE(n, 53);
    EXPECT_LE(n, 72);
  }
  EXPECT_EQ(BassNote(ParseChord("Bb/D"), 36), 38);
}

}  // namespace
}  // namespace tb::gen
