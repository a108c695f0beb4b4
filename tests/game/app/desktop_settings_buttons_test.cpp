// SPDX-License-Identifier: MIT
// The DesktopSettings prefab on an options screen, pressed as the player presses it: each button
// changes and stores its setting, the labels follow, and in the player's window the running
// controller (with its tilt) is the one changed.
#include <gtest/gtest.h>

#include <string>

#include "app/desktop_settings/desktop_settings_controller.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/virtual_tilt.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "settings_test_support.h"

namespace tb {
namespace {

using namespace desktop_settings;

class OptionButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoots_ = assets::Roots();
    std::vector<std::filesystem::path> roots{std::filesystem::path(TILTBALL_TEST_DATA) / "runtime"};
    for (const auto& root : assets::DefaultRoots()) roots.push_back(root);  // the game's prefabs
    assets::SetRoots(roots);
    AudioMixer::Game().Reset();
  }
  void TearDown() override {
    runtime.reset();
    assets::SetRoots(savedRoots_);
    AudioMixer::Game().Reset();
  }
  // The options screen, headless, with `stored` settings in a fresh store.
  void Open(const std::vector<std::pair<std::string_view, int>>& stored = {}) {
    std::string error;
    RuntimeOptions options;
    options.memoryPrefs = true;
    runtime.reset();  // one runtime (and audio system) at a time: the old scene's sounds go with it
    runtime = Runtime::Create(options, &error);
    ASSERT_TRUE(runtime) << error;
    for (const auto& [key, value] : stored) runtime->Prefs().SetInt(key, value);
    ASSERT_EQ(runtime->Start("Options"), "");
    runtime->Step();
  }
  void Press(const char* button) {
    ASSERT_TRUE(ui::Click(button)) << button << " cannot be pressed where it is drawn";
    runtime->Step();
  }
  std::string Label(const char* name) {
    GameObject* object = runtime->GetEngine().Find(name);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text : "(no label " + std::string(name) + ")";
  }
  std::optional<int> Stored(std::string_view key) { return runtime->Prefs().Find(key); }

  std::unique_ptr<Runtime> runtime;

 private:
  std::vector<std::filesystem::path> savedRoots_;
};

TEST_F(OptionButtons, TheLabelsShowTheStoredSettingsWhenTheScreenOpens) {
  Open({{kMasterVolumeKey, 30}, {kMouseSensitivityKey, 250}, {kInvertTiltKey, 1}});
  EXPECT_EQ(Label("VolumeText"), "30%");
  EXPECT_EQ(Label("SensitivityText"), "250%");
  EXPECT_EQ(Label("InvertTiltBtn"), "On");
  EXPECT_EQ(Label("FullscreenBtn"), "Off");
  EXPECT_FLOAT_EQ(AudioMixer::Game().MasterDecibels(), VolumeToDecibels(30));
}

TEST_F(OptionButtons, EachButtonChangesStoresAndShowsItsSettingUpToItsLimit) {
  struct Case {
    const char* button;
    int presses;
    std::string_view key;
    int startAt;  // stored before the screen opens
    int stored;   // afterwards
    const char* label;
    std::string shown;
  };
  const Case cases[] = {
      {"VolumeDownBtn", 1, kMasterVolumeKey, 100, 90, "VolumeText", "90%"},
      {"VolumeDownBtn", 3, kMasterVolumeKey, 20, 0, "VolumeText", "0%"},
      {"VolumeUpBtn", 2, kMasterVolumeKey, 95, 100, "VolumeText", "100%"},
      {"SensitivityUpBtn", 2, kMouseSensitivityKey, 100, 120, "SensitivityText", "120%"},
      {"SensitivityDownBtn", 2, kMouseSensitivityKey, 15, kMinSensitivity, "SensitivityText", "10%"},
      {"SensitivityUpBtn", 1, kMouseSensitivityKey, kMaxSensitivity, kMaxSensitivity, "SensitivityText", "400%"},
      {"InvertTiltBtn", 1, kInvertTiltKey, 0, 1, "InvertTiltBtn", "On"},
      {"InvertTiltBtn", 2, kInvertTiltKey, 0, 0, "InvertTiltBtn", "Off"},
      {"FullscreenBtn", 1, kFullscreenKey, 0, 1, "FullscreenBtn", "On"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " x" + std::to_string(c.presses));
    Open({{c.key, c.startAt}});
    for (int i = 0; i < c.presses; ++i) Press(c.button);
    EXPECT_EQ(Stored(c.key), c.stored);
    EXPECT_EQ(Label(c.label), c.shown);
  }
}

TEST_F(OptionButtons, TheVolumeButtonsAreHeardAtOnce) {
  Open({{kMasterVolumeKey, 50}});
  Press("VolumeDownBtn");
  EXPECT_FLOAT_EQ(AudioMixer::Game().MasterDecibels(), VolumeToDecibels(40));
  for (int i = 0; i < 4; ++i) Press("VolumeDownBtn");
  EXPECT_EQ(AudioMixer::Game().GroupGain(AudioMixer::kEffectsGroup), 0.0f) << "0% is silence";
}

TEST_F(OptionButtons, InThePlayersWindowTheRunningSettingsChangeWithTheirTilt) {
  Open();
  input::VirtualTilt tilt;
  // The play command's controller: a run with the volume overridden to 40% from the command line.
  DesktopSettingsController playing(runtime->Prefs(), Resolve(Read(runtime->Prefs()), {.masterVolume = 40}));
  playing.AttachTilt(&tilt);
  Press("SensitivityUpBtn");
  Press("InvertTiltBtn");
  EXPECT_FLOAT_EQ(tilt.MouseSensitivity(), 1.1f);
  EXPECT_TRUE(tilt.InvertForward());
  Press("VolumeUpBtn");
  EXPECT_EQ(Stored(kMasterVolumeKey), 50) << "one step up from what this run plays at";
  EXPECT_EQ(Label("VolumeText"), "50%");
}

}  // namespace
}  // namespace tb
