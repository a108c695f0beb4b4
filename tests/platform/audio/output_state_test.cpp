// SPDX-License-Identifier: MIT
// Audio outputs keep their state without a sound card: what a headless run and the state dumps see.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio_test_base.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

namespace tb::test {
namespace {

// Follows AudioOutput through a silent audio system, where time advances only by the frames a test
// runs. Most tests load one object named Speaker, call the output's methods, run some frames and
// compare PlaybackTime with frames / 60. Calls such as Play show in IsPlaying at once, while
// BusyVoices and one-shot counts are read after a frame has let the system catch up. Each test has
// its own engine, but the mixer is shared, so the gain test resets it between cases.
constexpr double kFrame = 1.0 / 60;

class OutputState : public AudioTest {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, so it has to call it.
    AudioTest::SetUp();
    MakeClip("sounds/tone.wav", {.seconds = 1.0});
    MakeClip("sounds/blip.wav", {.seconds = 0.25});
  }
  // One object "Speaker" with an output of `fields` (JSON members).
  void LoadSpeaker(const std::string& fields) {
    // `fields` is pasted after a comma, so it must hold at least one member and no leading comma.
    LoadScene(run.engine, "Test",
              R"({"objects":[{"id":"s","name":"Speaker","components":[{"type":"AudioOutput",)" + fields + "}]}]}");
  }
  // Built with the fixture, before SetUp runs; GoogleTest makes a new fixture for each test, so no
  // voices carry over.
  AudioEngine run{CreateSilentAudio()};
};

TEST_F(OutputState, PlayingTwiceRestartsFromTheBeginning) {
  LoadSpeaker(R"("clip":"sounds/tone.wav","loop":true)");
  AudioOutput& out = run.Output("Speaker");
  out.Play();
  EXPECT_TRUE(out.IsPlaying()) << "at once, before the system applies it";
  Run(run.engine, 30);
  EXPECT_NEAR(out.PlaybackTime(), 0.5, 0.02);
  out.Play();
  Run(run.engine, 1);
  EXPECT_TRUE(out.IsPlaying());
  // One frame after the restart the time is 1/60 s, about 0.017; had the second Play been ignored
  // it would be about 0.517.
  EXPECT_NEAR(out.PlaybackTime(), kFrame, 0.005);
}

TEST_F(OutputState, OneShotsOverlapAndEndByThemselves) {
  LoadSpeaker(R"("clip":"sounds/blip.wav")");
  AudioOutput& out = run.Output("Speaker");
  out.PlayOneShot();
  // Six frames are 0.1 s, well inside the first blip's 0.25 s (15 frames), so the two must
  // overlap.
  Run(run.engine, 6);
  out.PlayOneShot();
  Run(run.engine, 1);
  EXPECT_EQ(out.OneShotsPlaying(), 2) << "the second one does not cut the first";
  EXPECT_FALSE(out.IsPlaying()) << "one-shots are not the output's playback";
  Run(run.engine, 10);  // the first (0.25 s) is over, the second still sounds
  EXPECT_EQ(out.OneShotsPlaying(), 1);
  // The second blip has now run 21 frames, 0.35 s, and is over too.
  Run(run.engine, 10);
  EXPECT_EQ(out.OneShotsPlaying(), 0);
  // Finished one-shots must give their voices back.
  EXPECT_EQ(run.audio->BusyVoices(), 0);
}

TEST_F(OutputState, StopEndsThePlaybackAndTheOneShots) {
  LoadSpeaker(R"("clip":"sounds/tone.wav","loop":true)");
  AudioOutput& out = run.Output("Speaker");
  out.Play();
  out.PlayOneShot();
  // After 3 frames the 1 s tone is far from its end and the playback loops, so silence afterwards
  // can only come from Stop.
  Run(run.engine, 3);
  out.Stop();
  Run(run.engine, 1);
  EXPECT_FALSE(out.IsPlaying());
  EXPECT_EQ(out.OneShotsPlaying(), 0);
  EXPECT_EQ(run.audio->BusyVoices(), 0);
}

TEST_F(OutputState, MuteGoesOnSilentlyAndUnmuteContinuesWhereThePlaybackGotTo) {
  LoadSpeaker(R"("clip":"sounds/tone.wav","loop":true)");
  AudioOutput& out = run.Output("Speaker");
  out.Play();
  Run(run.engine, 15);
  out.Mute();
  Run(run.engine, 15);
  EXPECT_TRUE(out.IsPlaying());
  EXPECT_EQ(out.EffectiveGain(), 0.0f);
  // The 15 muted frames count as well: 30 / 60 = 0.5 s. A mute that paused would show 0.25.
  EXPECT_NEAR(out.PlaybackTime(), 0.5, 0.02);
  out.Unmute();
  Run(run.engine, 6);
  EXPECT_EQ(out.EffectiveGain(), 1.0f);
  EXPECT_NEAR(out.PlaybackTime(), 0.6, 0.02) << "not restarted";
}

TEST_F(OutputState, AClipWithoutLoopEndsAndALoopGoesRound) {
  LoadSpeaker(R"("clip":"sounds/tone.wav")");
  AudioOutput& out = run.Output("Speaker");
  out.Play();
  // 59 frames are 0.983 s and 61 are 1.017 s, one frame on either side of the clip's 1 s, which
  // leaves room for rounding.
  Run(run.engine, 59);
  EXPECT_TRUE(out.IsPlaying());
  Run(run.engine, 2);
  EXPECT_FALSE(out.IsPlaying());

  out.SetLoop(true);
  out.Play();
  Run(run.engine, 90);
  EXPECT_TRUE(out.IsPlaying());
  // 90 frames are 1.5 s; the loop takes off one full second and leaves 0.5.
  EXPECT_NEAR(out.PlaybackTime(), 0.5, 0.02);
}

TEST_F(OutputState, PitchZeroOrBelowHoldsTheSoundWhereItIs) {
  for (const float held : {0.0f, -1.0f}) {
    // A direct write to the field skips SetPitch, so holding must work where the pitch is used,
    // not just in the setter.
    for (const bool throughTheField : {false, true}) {
      SCOPED_TRACE(std::to_string(held) + (throughTheField ? " field" : " setter"));
      LoadSpeaker(R"("clip":"sounds/tone.wav","loop":true)");
      AudioOutput& out = run.Output("Speaker");
      // The assignment is cast to void because both branches of ?: need the same type here, and
      // SetPitch returns nothing.
      const auto setPitch = [&](float rate) { throughTheField ? void(out.pitch = rate) : out.SetPitch(rate); };
      out.Play();
      Run(run.engine, 12);
      const double at = out.PlaybackTime();
      setPitch(held);
      Run(run.engine, 30);
      EXPECT_TRUE(out.IsPlaying()) << "held, not stopped";
      EXPECT_NEAR(out.PlaybackTime(), at, 1e-6);
      setPitch(2.0f);
      Run(run.engine, 6);
      // Six frames at double speed move 6 / 60 * 2 = 0.2 s on; time spent held must not be caught
      // up.
      EXPECT_NEAR(out.PlaybackTime(), at + 0.2, 0.01) << "twice as fast from where it was";
    }
  }
}

TEST_F(OutputState, EffectiveGainClampsTheVolumeAndFollowsTheGroup) {
  struct Case {
    float volume;
    const char* group;
    float groupDb;
    bool muted;
    // The volume is clamped before the group gain applies: 9.0 at -6.0206 dB gives 1 * 0.5 = 0.5,
    // where clamping the product alone would give 1. A group at +6 dB is about 2 and comes out as
    // 1.
    float gain;
  } cases[] = {
      {1.0f, "", 0.0f, false, 1.0f},       {3.0f, "", 0.0f, false, 1.0f},  // above 1: full volume
      {9.0f, "SE", -6.0206f, false, 0.5f}, {0.5f, "BGM", -6.0206f, false, 0.25f},
      {-1.0f, "", 0.0f, false, 0.0f},      {1.0f, "BGM", -80.0f, false, 0.0f},
      {1.0f, "SE", 0.0f, true, 0.0f},      {1.0f, "SE", 6.0f, false, 1.0f},  // no gain above full
  };
  LoadSpeaker(R"("clip":"sounds/tone.wav")");
  AudioOutput& out = run.Output("Speaker");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.volume));
    AudioMixer::Game().Reset();
    // An empty group has no parameter in the mixer, so there is nothing to set.
    if (*c.group) {
      ASSERT_TRUE(AudioMixer::Game().SetFloat(std::string(c.group) + "Vol", c.groupDb));
    }
    out.SetGroup(c.group);
    out.SetVolume(c.volume);
    out.SetMute(c.muted);
    // No frame runs between the setters and this check, so the gain has to follow them at once.
    EXPECT_NEAR(out.EffectiveGain(), c.gain, 1e-4);
    EXPECT_EQ(out.Volume(), c.volume) << "the output keeps the value it was given";
  }
}

TEST_F(OutputState, ANewSceneStopsTheOldScenesOutputsButAPersistentOnePlaysOn) {
  LoadScene(run.engine, "One", R"({"objects":[
    {"id":"m","name":"Music","components":[{"type":"AudioOutput","clip":"sounds/tone.wav","loop":true,"playOnStart":true}]},
    {"id":"s","name":"Speaker","components":[{"type":"AudioOutput","clip":"sounds/tone.wav","loop":true,"playOnStart":true}]}]})");
  AudioOutput& music = run.Output("Music");
  // Must come before the next LoadScene; otherwise the music would go with its scene and the
  // reference `music` would dangle.
  scene::KeepAcrossLoads(music.Object());
  Run(run.engine, 30);
  EXPECT_EQ(run.audio->BusyVoices(), 2);
  LoadScene(run.engine, "Two", R"({"objects":[]})");
  Run(run.engine, 6);
  EXPECT_EQ(run.audio->BusyVoices(), 1);
  EXPECT_TRUE(music.IsPlaying());
  // 30 frames before the load and 6 after it make 0.6 s.
  EXPECT_NEAR(music.PlaybackTime(), 0.6, 0.02) << "the music carries on through the load";
}

TEST_F(OutputState, HidingStopsAndShowingStartsAgainWithPlayOnStart) {
  LoadSpeaker(R"("clip":"sounds/tone.wav","loop":true,"playOnStart":true)");
  AudioOutput& out = run.Output("Speaker");
  Run(run.engine, 30);
  GameObject& object = out.Object();
  object.SetActive(false);
  Run(run.engine, 1);
  EXPECT_FALSE(out.IsPlaying());
  EXPECT_EQ(run.audio->BusyVoices(), 0);
  object.SetActive(true);
  Run(run.engine, 1);
  EXPECT_TRUE(out.IsPlaying());
  // Showing the object starts from the beginning: one frame is about 0.017 s, where resuming would
  // give more than 0.5.
  EXPECT_NEAR(out.PlaybackTime(), kFrame, 0.005);
}

TEST_F(OutputState, SettingAnotherClipStopsThePlayback) {
  LoadSpeaker(R"("clip":"sounds/tone.wav","loop":true,"playOnStart":true)");
  AudioOutput& out = run.Output("Speaker");
  Run(run.engine, 3);
  out.SetClip(AudioClip::Load("sounds/blip.wav"));
  // Checked without running a frame: the playback ends with the call itself, and the new clip
  // waits for Play.
  EXPECT_FALSE(out.IsPlaying());
  out.Play();
  Run(run.engine, 1);
  EXPECT_TRUE(out.IsPlaying());
  EXPECT_EQ(out.Clip()->Name(), "sounds/blip.wav");
  // One voice, so the old clip's voice was freed rather than left looping beside the new one.
  EXPECT_EQ(run.audio->BusyVoices(), 1);
}

TEST_F(OutputState, AMissingClipWarnsOnceAndPlaysNothing) {
  LoadScene(run.engine, "Test", R"({"objects":[
    {"id":"a","name":"A","components":[{"type":"AudioOutput","clip":"sounds/none.wav","playOnStart":true}]},
    {"id":"b","name":"B","components":[{"type":"AudioOutput","clip":"sounds/none.wav"}]}]})");
  // Two components name the same missing file, yet there is one warning: it is counted per file,
  // not per output.
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("sounds/none.wav"), std::string::npos);
  AudioOutput& out = run.Output("A");
  out.PlayOneShot();
  Run(run.engine, 1);
  EXPECT_FALSE(out.IsPlaying());
  EXPECT_EQ(out.OneShotsPlaying(), 0);
}

TEST_F(OutputState, TheDumpShowsClipPlayingVolumePitchMuteAndGroup) {
  LoadSpeaker(R"("clip":"sounds/tone.wav","volume":0.3,"pitch":1.5,"group":"SE","loop":true)");
  AudioOutput& out = run.Output("Speaker");
  out.Play();
  out.Mute();
  Json dump = Json::object();
  // dump[field.name] creates the entry and the field's own dump function fills it, so every field
  // the type lists is written.
  for (const FieldInfo& field : out.Type().fields) field.dump(out, dump[field.name]);
  EXPECT_EQ(dump["clip"], "sounds/tone.wav");
  EXPECT_EQ(dump["playing"], true);
  // Read back as float, because 0.3f widened to double is not equal to the literal 0.3.
  EXPECT_NEAR(dump["volume"].get<float>(), 0.3f, 1e-6);
  EXPECT_NEAR(dump["pitch"].get<float>(), 1.5f, 1e-6);
  EXPECT_EQ(dump["mute"], true);
  EXPECT_EQ(dump["group"], "SE");
}

TEST_F(OutputState, ASceneFileCannotSetThePlaybackState) {
  const std::string errors =
      SceneErrors(R"({"objects":[{"id":"s","name":"Speaker","components":[{"type":"AudioOutput","playing":true}]}]})");
  EXPECT_NE(errors.find("playing"), std::string::npos) << errors;
  EXPECT_NE(errors.find("read only"), std::string::npos) << errors;
}

TEST_F(OutputState, AnUnknownGroupWarnsAndPlaysOnTheMaster) {
  LoadSpeaker(R"("clip":"sounds/tone.wav","group":"Music")");
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("\"Music\""), std::string::npos);
  // Full gain, the same as with no group: the unknown name must not mute the output.
  EXPECT_EQ(run.Output("Speaker").EffectiveGain(), 1.0f);
}

}  // namespace
}  // namespace tb::test
