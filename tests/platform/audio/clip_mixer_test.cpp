// SPDX-License-Identifier: MIT
// Clips from files (decoded once, shared, streamed when long) and the mixer's decibel parameters.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <thread>

#include "audio_test_base.h"

namespace tb::test {
namespace {

// Loads sound files by name and sets mixer levels in decibels, then compares the results with
// values worked out from the requested length, rate and level. The clip tests write files with
// MakeClip, load them through AudioClip::Load or LoadAhead, and read warnings_ to see what was
// reported. The mixer tests go through AudioMixer::Game(), one shared object, so they count on
// both groups starting at 0 dB.
class Clips : public AudioTest {
 protected:
  // Each file gives no clip, twice, with one warning that names it.
  void ExpectEachWarnsOnceAndGivesNull(std::initializer_list<const char*> names) {
    // The second Load must give null again without a second warning, so a failure has to be
    // remembered per name. Clearing warnings_ first makes the count belong to this name alone.
    for (const char* name : names) {
      SCOPED_TRACE(name);
      warnings_.clear();
      EXPECT_EQ(AudioClip::Load(name), nullptr);
      EXPECT_EQ(AudioClip::Load(name), nullptr);
      ASSERT_EQ(warnings_.size(), 1u);
      EXPECT_NE(warnings_[0].find(name), std::string::npos) << warnings_[0];
    }
  }
};

TEST_F(Clips, WavFlacAndVorbisDecodeToTheSameClip) {
  struct Case {
    const char* file;
    int format;
  } cases[] = {
      {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {"a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    MakeClip(c.file, {.seconds = 0.5, .sampleRate = 44100, .channels = 2, .format = c.format});
    auto clip = AudioClip::Load(c.file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->Channels(), 2);
    // A frame holds one sample per channel, so 0.5 s at 44100 Hz is 22050 frames, not 44100,
    // although the clip is stereo.
    EXPECT_EQ(clip->Frames(), 22050);
    EXPECT_FALSE(clip->Streamed());
    // The sine's peak survives the codec (Vorbis is lossy, so roughly).
    int16_t peak = 0;
    for (int16_t s : clip->Samples()) peak = std::max<int16_t>(peak, s);
    // The expected 0.5 is the amplitude MakeClip uses when none is given; changing that default
    // breaks this line.
    EXPECT_NEAR(peak / 32767.0, 0.5, 0.02);
  }
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(Clips, AClipIsDecodedOnceAndShared) {
  MakeClip("sounds/goal.wav");
  auto first = AudioClip::Load("sounds/goal.wav");
  auto second = AudioClip::Load("sounds/goal.wav");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->Name(), "sounds/goal.wav");
}

TEST_F(Clips, AMissingOrBrokenFileWarnsOnceAndGivesNull) {
  // An ofstream does not create directories, so without this the broken file would not exist and
  // both names would test the missing case.
  std::filesystem::create_directories(dir_ / "sounds");
  { std::ofstream(dir_ / "sounds/broken.wav") << "RIFF not really"; }
  ExpectEachWarnsOnceAndGivesNull({"sounds/none.wav", "sounds/broken.wav"});
}

// Loading ahead (the game's start, on a worker) fills the cache silently; a file that would warn
// is left for its Load, which warns once as it always does.
TEST_F(Clips, ALoadAheadIsSharedByTheLoadAndLeavesEveryWarningToIt) {
  MakeClip("sounds/ahead.wav", {.seconds = 0.5, .sampleRate = 44100});
  std::filesystem::create_directories(dir_ / "sounds");
  { std::ofstream(dir_ / "sounds/broken_ahead.wav") << "RIFF not really"; }
  for (const char* name : {"sounds/ahead.wav", "sounds/none_ahead.wav", "sounds/broken_ahead.wav"}) {
    // Joining inside the loop runs the workers one after another and lets the main thread read
    // warnings_ afterwards without a race.
    std::thread([name] { AudioClip::LoadAhead(name); }).join();
  }
  // The streamed part is evaluated only when the expectation fails, so warnings_[0] is not reached
  // while the list is empty.
  EXPECT_TRUE(warnings_.empty()) << "the worker says nothing: " << warnings_[0];
  const auto ahead = AudioClip::Load("sounds/ahead.wav");
  ASSERT_TRUE(ahead);
  EXPECT_EQ(ahead->Frames(), 22050);
  EXPECT_EQ(AudioClip::Load("sounds/ahead.wav"), ahead) << "the clip loaded ahead is the one shared";
  // The failed attempts on the worker must not use up the one warning, so these names behave as if
  // they had not been tried.
  ExpectEachWarnsOnceAndGivesNull({"sounds/none_ahead.wav", "sounds/broken_ahead.wav"});
}

TEST_F(Clips, ALongFileIsStreamedNotDecoded) {
  MakeClip(
      "music/long.ogg",
      {.seconds = AudioClip::kStreamAboveSeconds + 1, .sampleRate = 22050, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS});
  auto clip = AudioClip::Load("music/long.ogg");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->Streamed());
  EXPECT_TRUE(clip->Samples().empty());
  // The length must be known although no samples were decoded.
  EXPECT_NEAR(clip->Duration(), AudioClip::kStreamAboveSeconds + 1, 0.01);
}

class Mixer : public AudioTest {};

TEST_F(Mixer, DecibelsBecomeGainAndMinusEightyIsSilence) {
  struct Case {
    float db;
    float gain;
  } cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f}, {-200.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.db);
    // The tolerance is relative: 0.5 allows 0.0005, and a gain of 0 allows nothing. The formula
    // 10^(dB/20) alone would give 0.0001 at -80 dB, so those rows pass only with a real cut to
    // zero.
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, c.gain * 1e-3f);
    ASSERT_TRUE(AudioMixer::Game().SetFloat("SEVol", c.db));
    EXPECT_NEAR(AudioMixer::Game().GroupGain("SE"), c.gain, c.gain * 1e-3f);
    EXPECT_EQ(AudioMixer::Game().GroupGain("BGM"), 1.0f) << "the other group is untouched";
  }
}

TEST_F(Mixer, OnlyTheTwoExposedParametersExist) {
  AudioMixer& mixer = AudioMixer::Game();
  EXPECT_TRUE(mixer.SetFloat("BGMVol", -80.0f));
  // Starts at a value other than the expected -80, so a GetFloat that returned true without
  // writing would be noticed.
  float db = 1.0f;
  ASSERT_TRUE(mixer.GetFloat("BGMVol", db));
  EXPECT_EQ(db, -80.0f);
  EXPECT_FALSE(mixer.SetFloat("bgmvol", 0.0f)) << "names are exact";
  EXPECT_FALSE(mixer.GetFloat("MasterVol", db));
  EXPECT_FALSE(mixer.SetFloat("SEVol", std::nanf(""))) << "not a number: nothing changes";
  // Reads SEVol back to show that the refused NaN left the starting 0 dB in place.
  ASSERT_TRUE(mixer.GetFloat("SEVol", db));
  EXPECT_EQ(db, 0.0f);
}

TEST_F(Mixer, ASceneFieldNamesTheGameMixerAndItOutlivesSceneLoads) {
  Engine engine;
  std::shared_ptr<AudioMixer> found = AssetTraits<AudioMixer>::Load("GameMixer");
  EXPECT_EQ(found.get(), &AudioMixer::Game());
  ASSERT_TRUE(found->SetFloat("SEVol", -80.0f));
  // Two loads, so that the second also replaces a scene that was loaded while the level was
  // already set.
  LoadScene(engine, "One", R"({"objects":[]})");
  LoadScene(engine, "Two", R"({"objects":[]})");
  float db = 0.0f;
  ASSERT_TRUE(AudioMixer::Game().GetFloat("SEVol", db));
  EXPECT_EQ(db, -80.0f);
  EXPECT_EQ(AssetTraits<AudioMixer>::Load("OtherMixer"), nullptr);
  // The single warning belongs to the unknown name; finding GameMixer and loading both scenes must
  // therefore have been silent.
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
}  // namespace tb::test
