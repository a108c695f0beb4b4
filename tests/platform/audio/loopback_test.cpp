// SPDX-License-Identifier: MIT
// What a player would hear: the mix rendered through OpenAL Soft's loopback device into a WAV
// file, then measured.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>

#include "audio_test_base.h"

namespace tb::test {
namespace {

// Plays scenes through a loopback device into out.wav and measures the recording. A test writes
// sines with MakeClip, calls Open, loads a scene, advances it with Run at 60 frames per simulated
// second, and calls Close, which finishes the file and reads it back. Rms and Frequency then look
// at time windows of that recording, so the number of frames run must cover the last window
// measured. Mixer levels live outside the run, in AudioMixer::Game(), and carry over from one Open
// to the next.
class Loopback : public AudioTest {
 protected:
  // Starts a loopback run into out.wav.
  void Open() {
    std::string error;
    run = std::make_unique<AudioEngine>(CreateLoopbackAudio(dir_ / "out.wav", error));
    // A failed ASSERT in a helper leaves the helper, not the test that called it.
    ASSERT_TRUE(run->audio) << error;
    ASSERT_EQ(run->audio->Mode(), AudioMode::Loopback);
  }
  // Finishes the file and reads it back.
  Recording Close() {
    std::string error;
    // Finish is called explicitly so that its error can be reported; the engine is then destroyed
    // before the file is read.
    EXPECT_TRUE(run->audio->Finish(&error)) << error;
    run.reset();
    return ReadRecording(dir_ / "out.wav");
  }
  std::unique_ptr<AudioEngine> run;
};

TEST_F(Loopback, ASineMeasuresTheLevelAndFrequencyItWasPlayedAt) {
  MakeClip("sine.wav", {.frequency = 440.0, .seconds = 1.0, .amplitude = 0.5});
  struct Case {
    float volume;
    float pitch;
    // A sine's RMS is its peak over the square root of 2: amplitude 0.5 at volume 0.5 peaks at
    // 0.25, which gives about 0.177.
    double rms;        // of each channel while it sounds
    double frequency;  // Hz
    double seconds;    // how long it sounds
  } cases[] = {
      {0.5f, 1.0f, 0.25 / std::sqrt(2.0), 440.0, 1.0},
      {0.5f, 2.0f, 0.25 / std::sqrt(2.0), 880.0, 0.5},  // twice as fast: an octave up, half as long
      {3.0f, 1.0f, 0.5 / std::sqrt(2.0), 440.0, 1.0},   // above 1 is full volume, not louder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("volume " + std::to_string(c.volume) + " pitch " + std::to_string(c.pitch));
    Open();
    LoadScene(run->engine, "Test", R"({"objects":[{"id":"s","name":"Sine","components":[
      {"type":"AudioOutput","clip":"sine.wav","playOnStart":true}]}]})");
    AudioOutput& out = run->Output("Sine");
    out.SetVolume(c.volume);
    out.SetPitch(c.pitch);
    // 75 frames are 1.25 s, enough for the longest sound (1 s) and for the silence measured up to
    // 1.2 s.
    Run(run->engine, 75);
    EXPECT_FALSE(out.IsPlaying());
    const Recording r = Close();
    ASSERT_EQ(r.channels, 2);
    // The window stays 0.05 s clear of both ends, so the start and stop do not blur the level. At
    // pitch 2 it runs from 0.05 to 0.45 s.
    const double to = c.seconds - 0.05;
    for (int channel : {0, 1}) {
      EXPECT_NEAR(Rms(r, channel, 0.05, to), c.rms, c.rms * 0.01);
      EXPECT_NEAR(Frequency(r, channel, 0.05, to), c.frequency, c.frequency * 0.002);
      EXPECT_LT(Rms(r, channel, c.seconds + 0.02, 1.2), 1e-3) << "silent once the clip is over";
    }
  }
}

TEST_F(Loopback, AGroupAtMinusEightyIsSilentWhileTheOtherPlaysOn) {
  MakeClip("low.wav", {.frequency = 300.0, .seconds = 1.0, .amplitude = 0.4});
  MakeClip("high.wav", {.frequency = 1200.0, .seconds = 1.0, .amplitude = 0.4});
  struct Case {
    const char* silenced;
    double heard;  // Hz
  } cases[] = {{"BGMVol", 1200.0}, {"SEVol", 300.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silenced);
    // Without this the second case would still have BGM at -80 dB from the first, and both sines
    // would be silent.
    AudioMixer::Game().Reset();
    ASSERT_TRUE(AudioMixer::Game().SetFloat(c.silenced, -80.0f));
    Open();
    LoadScene(run->engine, "Test", R"({"objects":[
      {"id":"m","name":"Music","components":[{"type":"AudioOutput","clip":"low.wav","group":"BGM","playOnStart":true}]},
      {"id":"e","name":"Effect","components":[{"type":"AudioOutput","clip":"high.wav","group":"SE","playOnStart":true}]}]})");
    Run(run->engine, 30);
    EXPECT_TRUE(run->Output("Music").IsPlaying()) << "silenced by the mixer, still playing";
    Run(run->engine, 30);
    const Recording r = Close();
    // One sine of 0.4 has an RMS of about 0.283. Both together would give about 0.4, far outside
    // the tolerance.
    EXPECT_NEAR(Rms(r, 0, 0.1, 0.9), 0.4 / std::sqrt(2.0), 0.004) << "only one sine is heard";
    EXPECT_NEAR(Frequency(r, 0, 0.1, 0.9), c.heard, c.heard * 0.002);
  }
}

TEST_F(Loopback, OneShotsOverlapAndAddUp) {
  // 0.5 s of 440 Hz; the second starts 0.25 s (110 whole cycles) later, in phase with the first.
  MakeClip("ping.wav", {.frequency = 440.0, .seconds = 0.5, .amplitude = 0.2});
  Open();
  LoadScene(run->engine, "Test", R"({"objects":[{"id":"s","name":"Ping","components":[
    {"type":"AudioOutput","clip":"ping.wav"}]}]})");
  AudioOutput& out = run->Output("Ping");
  out.PlayOneShot();
  Run(run->engine, 15);
  out.PlayOneShot();
  Run(run->engine, 45);
  const Recording r = Close();
  const double one = 0.2 / std::sqrt(2.0);
  // The first sounds from 0 to 0.5 s and the second from 0.25 to 0.75 s, so the three windows hold
  // the first alone, both, and the second alone, each a little inside its edges.
  EXPECT_NEAR(Rms(r, 0, 0.05, 0.24), one, one * 0.01);
  // In phase, amplitudes add: two peaks of 0.2 make 0.4, so the RMS doubles. At another offset
  // between the two the sum would be smaller.
  EXPECT_NEAR(Rms(r, 0, 0.26, 0.49), 2 * one, one * 0.02) << "both sound together";
  EXPECT_NEAR(Rms(r, 0, 0.51, 0.74), one, one * 0.01);
}

// However many loud sounds start together, the mix leaves the game at -1 dBFS at most; a mix
// below that passes untouched (the level tests above).
TEST_F(Loopback, ManyLoudSoundsAtOnceStayUnderMinusOneDecibel) {
  MakeClip("loud.wav", {.frequency = 440.0, .seconds = 0.5, .amplitude = 0.9});
  // One sound at 0.9 is already just above the ceiling of about 0.891; 2 and 12 would reach 1.8
  // and 10.8 without limiting.
  for (const int count : {1, 2, 12}) {
    SCOPED_TRACE(count);
    Open();
    std::string objects;
    for (int i = 0; i < count; ++i) {
      // The comma goes before each object but the first, which keeps the JSON list valid for any
      // count.
      objects += std::string(i ? "," : "") + R"({"id":"s)" + std::to_string(i) + R"(","name":"Loud)" +
                 std::to_string(i) + R"(","components":[{"type":"AudioOutput","clip":"loud.wav","playOnStart":true}]})";
    }
    LoadScene(run->engine, "Test", R"({"objects":[)" + objects + "]}");
    Run(run->engine, 45);
    const Recording r = Close();
    float peak = 0.0f;
    for (float sample : r.samples) peak = std::max(peak, std::fabs(sample));
    EXPECT_LE(peak, std::pow(10.0f, -1.0f / 20.0f)) << "above -1 dBFS";
    // Held down, not cut out: the limited sine is as loud as the ceiling allows.
    EXPECT_GT(Rms(r, 0, 0.1, 0.4), 0.8 * std::min(0.9 * count, 0.891) / std::sqrt(2.0));
    // The pitch must survive the limiting as well.
    EXPECT_NEAR(Frequency(r, 0, 0.1, 0.4), 440.0, 1.0);
  }
}

TEST_F(Loopback, TheFileLastsExactlyTheSimulatedTime) {
  Open();
  LoadScene(run->engine, "Test", R"({"objects":[]})");
  Run(run->engine, 90);
  // A frame of another length: 0.025 s is 1200 samples at 48000 Hz, on top of 90 / 60 s = 72000.
  // The length has to follow simulated time, not a count of frames.
  run->engine.RunFrame(0.025);
  const Recording r = Close();
  EXPECT_EQ(r.sampleRate, 48000);
  EXPECT_EQ(r.Frames(), 72000 + 1200);
}

TEST_F(Loopback, LongMusicStreamsThroughToItsEnd) {
  // Two seconds past the limit, so the clip is streamed rather than decoded whole.
  const double seconds = AudioClip::kStreamAboveSeconds + 2;
  MakeClip("music/song.ogg", {.frequency = 220.0,
                              .seconds = seconds,
                              .amplitude = 0.3,
                              .sampleRate = 44100,
                              .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS});
  Open();
  LoadScene(run->engine, "Test", R"({"objects":[{"id":"m","name":"Music","components":[
    {"type":"AudioOutput","clip":"music/song.ogg","group":"BGM","playOnStart":true}]}]})");
  AudioOutput& out = run->Output("Music");
  ASSERT_TRUE(out.Clip() && out.Clip()->Streamed());
  Run(run->engine, 60 * 5);
  EXPECT_NEAR(out.PlaybackTime(), 5.0, 0.05);
  // Runs the rest of the song and 30 frames (0.5 s) more, which leaves room for the closing
  // silence measured up to 0.4 s after the end.
  Run(run->engine, int(60 * (seconds - 5)) + 30);
  EXPECT_FALSE(out.IsPlaying());
  const Recording r = Close();
  // Half-second windows, two seconds apart, sample the song from near its start to near its end.
  for (double at = 0.5; at < seconds - 0.5; at += 2.0) {
    SCOPED_TRACE(at);
    EXPECT_NEAR(Rms(r, 1, at, at + 0.5), 0.3 / std::sqrt(2.0), 0.01) << "no gap between streamed pieces";
    EXPECT_NEAR(Frequency(r, 1, at, at + 0.5), 220.0, 0.5);
  }
  EXPECT_LT(Rms(r, 1, seconds + 0.05, seconds + 0.4), 1e-3);
}

TEST_F(Loopback, AFileThatCannotBeWrittenIsAClearError) {
  std::string error;
  // The missing directories make creating the file fail; the error must name the file, and no
  // system is returned.
  auto system = CreateLoopbackAudio(dir_ / "no" / "such" / "dir" / "out.wav", error);
  EXPECT_EQ(system, nullptr);
  EXPECT_NE(error.find("out.wav"), std::string::npos) << error;
}

TEST_F(Loopback, AWriteThatFailsMidwayIsReportedNotHidden) {
  // A file size limit stands in for a disk that fills up during a run.
  std::signal(SIGXFSZ, SIG_IGN);
  // By default a write past the limit raises SIGXFSZ, which ends the process. With the signal
  // ignored the write fails with an error that the code can report.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  // Only the soft limit is lowered; the hard one stays, so the process may raise it back. One
  // second of stereo at 48000 Hz is 96000 samples, which passes 65536 bytes even at one byte per
  // sample.
  limited.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  Open();
  Run(run->engine, 60);
  std::string error;
  // Finish is called directly because Close expects it to succeed.
  const bool finished = run->audio->Finish(&error);
  // The limit holds for the whole process, so it is lifted before anything else is checked.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(warnings_.size(), 1u) << "one warning, not one per frame";
  run.reset();
}

TEST_F(Loopback, WithoutASoundCardOneWarningAndTheGamePlaysOnSilently) {
  MakeClip("sine.wav", {.seconds = 0.5});
  AudioEngine silent(CreateDeviceAudio("no such sound card"));
  EXPECT_EQ(silent.audio->Mode(), AudioMode::Silent);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("no such sound card"), std::string::npos) << warnings_[0];
  LoadScene(silent.engine, "Test", R"({"objects":[{"id":"s","name":"Sine","components":[
    {"type":"AudioOutput","clip":"sine.wav","playOnStart":true}]}]})");
  AudioOutput& out = silent.Output("Sine");
  Run(silent.engine, 15);
  EXPECT_TRUE(out.IsPlaying());
  EXPECT_NEAR(out.PlaybackTime(), 0.25, 0.02);
  // 35 frames in all are about 0.58 s, past the clip's 0.5 s: the silent system must keep time and
  // end the sound by itself.
  Run(silent.engine, 20);
  EXPECT_FALSE(out.IsPlaying());
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
}  // namespace tb::test
