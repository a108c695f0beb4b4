// SPDX-License-Identifier: MIT
// The music and sound-effect switches: what they store, what they set on the mixer, what they
// show, and that the choice outlives the process.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "audio/sound_controller.h"
#include "game_test_support.h"
#include "platform/audio/audio.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"

namespace tb::test {
namespace {

// Works the music and effects switches on the title screen and compares the stored preference, the
// mixer level and the switch's picture. A missing or zero value means on at 0 dB, another value
// means off at -80 dB, and a press stores the opposite as 0 or 1. The fixture with a data folder
// also shuts the game down and starts it again to see which choices last. Decibels starts from
// 1234, a level no test expects, so a failed read cannot pass for a real one.
float Decibels(std::string_view parameter) {
  float value = 1234.0f;
  EXPECT_TRUE(AudioMixer::Game().GetFloat(parameter, value)) << parameter;
  return value;
}

// Gathers the names that belong to one switch, so that a single test body can run over both of
// them.
struct SwitchKind {
  const char* button;     // the switch's object in the test title scene
  const char* key;        // its preference
  const char* parameter;  // its mixer level
  const char* onSprite;
  const char* offSprite;
};
const SwitchKind kMusicSwitch{"BGMSwitchBtn", "BGMMute", "BGMVol", "ui/music_on.png", "ui/music_off.png"};
const SwitchKind kEffectsSwitch{"SESwitchBtn", "SEMute", "SEVol", "ui/sound_on.png", "ui/sound_off.png"};

class SoundSettings : public GameScenario {
 protected:
  // A frame runs before the click so that the booted scene has been stepped once. A failed ASSERT
  // leaves only this helper, and the calling test runs on with the failure recorded.
  void OpenOptions() {
    Step();
    ASSERT_TRUE(ui::Click("OptionsBtn"));
  }
  // The default of -100 is a value no test stores, so a missing key cannot be mistaken for 0 or 1.
  int Stored(const char* key) { return runtime->Prefs().GetInt(key, -100); }
  // Comparing shared pointers compares addresses, so a picture matches only if it is the very
  // sprite object that LoadedSprite returns.
  const std::shared_ptr<Sprite>& Picture(const char* button) { return Get<Image>(button).sprite; }
};

TEST_F(SoundSettings, AFirstRunTurnsBothOnAndTheSwitchesShowIt) {
  Boot("Title");
  // Both levels are moved off 0 first. Otherwise finding 0 dB later could simply be the level the
  // mixer started with.
  AudioMixer::Game().SetFloat("BGMVol", -20);
  AudioMixer::Game().SetFloat("SEVol", -20);
  OpenOptions();
  EXPECT_EQ(Decibels("BGMVol"), 0.0f);
  EXPECT_EQ(Decibels("SEVol"), 0.0f);
  EXPECT_EQ(Picture("BGMSwitchBtn"), LoadedSprite("ui/music_on.png"));
  EXPECT_EQ(Picture("SESwitchBtn"), LoadedSprite("ui/sound_on.png"));
}

TEST_F(SoundSettings, EachPressFlipsTheStoredValueTheLevelAndThePicture) {
  struct Case {
    const SwitchKind* kind;
    std::optional<int> stored;  // before the game starts; nullopt: never stored
  };
  // A press never writes 2 or -3. They are here to show that each non-zero value counts as off,
  // not just 1.
  const Case cases[] = {{&kMusicSwitch, std::nullopt},   {&kMusicSwitch, 0},   {&kMusicSwitch, 1},   {&kMusicSwitch, 2},
                        {&kEffectsSwitch, std::nullopt}, {&kEffectsSwitch, 1}, {&kEffectsSwitch, -3}};
  for (const Case& c : cases) {
    const SwitchKind& k = *c.kind;
    SCOPED_TRACE(std::string(k.key) + " stored as " + (c.stored ? std::to_string(*c.stored) : "nothing"));
    BootOptions options;
    // With nothing stored the key is left out altogether, which is not the same as storing 0 even
    // though both start switched on.
    if (c.stored) options.prefs[k.key] = *c.stored;
    Boot("Title", options);
    const bool startsOff = c.stored && *c.stored != 0;
    OpenOptions();
    EXPECT_EQ(Decibels(k.parameter), startsOff ? -80.0f : 0.0f);
    EXPECT_EQ(Picture(k.button), LoadedSprite(startsOff ? k.offSprite : k.onSprite));

    ASSERT_TRUE(ui::Click(k.button));
    EXPECT_EQ(Stored(k.key), startsOff ? 0 : 1);
    EXPECT_EQ(Decibels(k.parameter), startsOff ? 0.0f : -80.0f);
    EXPECT_EQ(Picture(k.button), LoadedSprite(startsOff ? k.onSprite : k.offSprite));

    ASSERT_TRUE(ui::Click(k.button));
    // The second press does not bring back an odd starting value: a stored 2 becomes 0 and then 1,
    // not 2 again.
    EXPECT_EQ(Stored(k.key), startsOff ? 1 : 0);
    EXPECT_EQ(Decibels(k.parameter), startsOff ? -80.0f : 0.0f);
    EXPECT_EQ(Picture(k.button), LoadedSprite(startsOff ? k.offSprite : k.onSprite));
  }
}

TEST_F(SoundSettings, TheStoredValueNotARememberedOneDecidesAPress) {
  Boot("Title");
  OpenOptions();
  // The switch still shows "on" at this moment. If it went by what it shows, the press would store
  // 1, but going by the store it turns 1 into 0.
  runtime->Prefs().SetInt("SEMute", 1);  // changed behind the switch's back
  ASSERT_TRUE(ui::Click("SESwitchBtn"));
  EXPECT_EQ(Stored("SEMute"), 0);
  EXPECT_EQ(Decibels("SEVol"), 0.0f);
}

TEST_F(SoundSettings, MusicSwitchedOffKeepsPlayingSilentlyThroughTheMixer) {
  Boot("Title");
  OpenOptions();
  Step(5);
  ASSERT_TRUE(ui::Click("BGMSwitchBtn"));
  Step(5);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Music().Volume(), 1.0f) << "the player's own volume is not touched";
  // Taken as a plain ratio, -80 dB would be 0.0001. The test asks for exactly 0, so the mixer has
  // to treat that level as silence.
  EXPECT_EQ(Music().EffectiveGain(), 0.0f);
  ASSERT_TRUE(ui::Click("BGMSwitchBtn"));
  Step();
  EXPECT_GT(Music().EffectiveGain(), 0.0f);
}

// Keeps the preferences in a real folder so that a test can start the game more than once on the
// same data. The base class cleans up before the folder is removed.
class SoundSettingsOnDisk : public SoundSettings {
 protected:
  void SetUp() override {
    SoundSettings::SetUp();
    dataDir = std::filesystem::temp_directory_path() / ("tiltball-sound-" + std::to_string(::getpid()));
    // The folder name has no test name in it, so whatever an earlier test in the same process left
    // there is cleared first.
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override {
    SoundSettings::TearDown();
    std::filesystem::remove_all(dataDir);
  }
  void StartProcess() {
    Boot("Title", OnDisk(dataDir));
    // If the store were not on disk, the restart tests would say nothing about what survives.
    ASSERT_TRUE(runtime->Prefs().Persistent());
    OpenOptions();
  }
  std::filesystem::path dataDir;
};

TEST_F(SoundSettingsOnDisk, TheChoiceSurvivesARestartOfTheGame) {
  StartProcess();
  ASSERT_TRUE(ui::Click("BGMSwitchBtn"));  // music off
  ShutDown();

  StartProcess();  // a fresh store on the same file, a fresh mixer at 0 dB
  EXPECT_EQ(Decibels("BGMVol"), -80.0f);
  EXPECT_EQ(Decibels("SEVol"), 0.0f);
  EXPECT_EQ(Picture("BGMSwitchBtn"), LoadedSprite("ui/music_off.png"));
  ASSERT_TRUE(ui::Click("BGMSwitchBtn"));  // music on again
  ASSERT_TRUE(ui::Click("SESwitchBtn"));   // effects off
  ShutDown();

  // Read after the shutdown, so this shows what reached the disk and not what the running game
  // held in memory.
  auto store = PrefsStore::Open(PrefsFile(dataDir));
  EXPECT_EQ(store->Find("BGMMute"), 0);
  EXPECT_EQ(store->Find("SEMute"), 1);
  // Closes this store before the game opens the same file again.
  store.reset();
  StartProcess();
  EXPECT_EQ(Decibels("BGMVol"), 0.0f);
  EXPECT_EQ(Decibels("SEVol"), -80.0f);
}

TEST_F(SoundSettingsOnDisk, StopSoundSilencesEffectsForThisRunOnly) {
  StartProcess();
  SoundController::instance->StopSound();
  EXPECT_EQ(Decibels("SEVol"), -80.0f);
  EXPECT_EQ(runtime->Prefs().Find("SEMute"), std::nullopt);
  EXPECT_EQ(Picture("SESwitchBtn"), LoadedSprite("ui/sound_on.png")) << "the switch still shows the stored choice";
  SoundController::instance->StartSound();
  EXPECT_EQ(Decibels("SEVol"), 0.0f);
  // Silenced once more just before the shutdown, so the next start follows a run that ended with
  // effects off.
  SoundController::instance->StopSound();
  ShutDown();
  StartProcess();
  EXPECT_EQ(Decibels("SEVol"), 0.0f) << "the stored setting applies again";
}

TEST_F(SoundSettings, TheControllerAppliesTheStoreOncePerRun) {
  Boot("Title");
  Step();
  SoundController* first = SoundController::instance;
  runtime->Prefs().SetInt("BGMMute", 1);  // no switch pressed: the mixer is not told
  ASSERT_TRUE(ui::Click("StartBtn"));
  Step(2);
  ASSERT_EQ(SceneName(), "StageSelect");
  EXPECT_EQ(SoundController::instance, first) << "the stage select screen's copy removed itself";
  // The second screen brings its own controller. Had that copy applied the store, the music would
  // now be at -80 dB because of the 1 written above.
  EXPECT_EQ(Decibels("BGMVol"), 0.0f);
}

}  // namespace
}  // namespace tb::test
