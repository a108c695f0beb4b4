// SPDX-License-Identifier: MIT
// The Tilt page of the options and the settings behind it: each button changes, stores, shows and
// puts to work its setting up to its limit; a calibration from the page recentres a desktop's
// virtual tilt (no pose stored); a hand-edited store is read in range with a warning.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/runtime/play_settings.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "settings_test_support.h"

namespace tb {
namespace {

using namespace play_settings;

class TiltPage : public ::testing::Test {
 protected:
  void TearDown() override {
    runtime.reset();
    play_settings::Apply({});  // the process-wide rumble and view back at their defaults
  }
  void Open(const std::vector<std::pair<std::string_view, int>>& stored = {}) {
    std::string error;
    runtime.reset();
    // The store as the player left it: the runtime puts its settings to work as it starts.
    auto store = PrefsStore::InMemory();
    for (const auto& [key, value] : stored) store->SetInt(key, value);
    RuntimeOptions options;
    options.memoryPrefs = true;
    runtime = Runtime::Create(options, std::move(store), &error);
    ASSERT_TRUE(runtime) << error;
    ASSERT_EQ(runtime->Start("Title"), "");
    runtime->Step();
    Press("OptionsBtn");
    Press("PlayOptionsBtn");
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
};

TEST_F(TiltPage, EachButtonChangesStoresShowsAndAppliesItsSettingUpToItsLimit) {
  struct Case {
    const char* button;
    int presses;
    std::string_view key;
    int startAt;
    int stored;
    const char* label;
    std::string shown;
  };
  const Case cases[] = {
      {"DeadZoneUpBtn", 3, kDeadZoneKey, 0, 3, "DeadZoneText", "3°"},
      {"DeadZoneDownBtn", 2, kDeadZoneKey, 1, 0, "DeadZoneText", "0°"},
      {"DeadZoneUpBtn", 1, kDeadZoneKey, kMaxDeadZone, kMaxDeadZone, "DeadZoneText", "10°"},
      {"CurveBtn", 1, kCurveKey, 0, 1, "CurveBtn", "Expo"},
      {"SensitivityXUpBtn", 2, kSensitivityXKey, 100, 150, "SensitivityXText", "150%"},
      {"SensitivityYDownBtn", 5, kSensitivityYKey, 100, kMinSensitivity, "SensitivityYText", "25%"},
      {"InvertXBtn", 1, kInvertXKey, 0, 1, "InvertXBtn", "On"},
      {"InvertYBtn", 2, kInvertYKey, 0, 0, "InvertYBtn", "Off"},
      {"RumbleDownBtn", 4, kRumbleKey, 100, 0, "RumbleText", "Off"},
      {"FieldOfViewUpBtn", 10, kFieldOfViewKey, 70, kMaxFieldOfView, "FieldOfViewText", "90°"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " x" + std::to_string(c.presses));
    Open({{c.key, c.startAt}});
    for (int i = 0; i < c.presses; ++i) Press(c.button);
    EXPECT_EQ(Stored(c.key), c.stored);
    EXPECT_EQ(Label(c.label), c.shown);
  }
  // Put to work at once: the device's tilt settings, the rumble, the view.
  const input::ComfortSettings& comfort = runtime->Input().Comfort();
  EXPECT_EQ(comfort, ToComfort(Read(runtime->Prefs())));
  EXPECT_EQ(PlayerFieldOfView(), 90.0f);
  Open({{kRumbleKey, 50}});
  EXPECT_EQ(haptics::Intensity(), 0.5f);
  Press("DeadZoneUpBtn");
  EXPECT_GT(runtime->Input().Comfort().deadZone, 0.0f);
}

TEST_F(TiltPage, CalibratingAtTheVirtualTiltsRestRecentresAndStoresNoPose) {
  Open({{kNeutralKey, 700050000}});  // calibrated before, nearly upright
  ASSERT_TRUE(runtime->Input().Comfort().calibrated);
  Press("CalibrateBtn");
  EXPECT_EQ(Label("CalibrateBtn"), "Hold still…");
  for (int i = 0; i < 60; ++i) runtime->Step();
  EXPECT_EQ(Label("CalibrateBtn"), "Level set");
  EXPECT_FALSE(runtime->Input().Comfort().calibrated) << "the standard pose again, exactly";
  EXPECT_EQ(Stored(kNeutralKey), std::nullopt);
}

TEST(PlaySettings, AHandEditedStoreIsReadInRangeWithOneWarningEach) {
  auto store = PrefsStore::InMemory();
  store->SetInt(kDeadZoneKey, 45);
  store->SetInt(kSensitivityXKey, 5);
  store->SetInt(kFieldOfViewKey, 170);
  store->SetInt(kNeutralKey, 1999999999);  // pitch 199.99 degrees: past upside down
  test::Warnings warnings;
  const PlaySettings s = Read(*store);
  EXPECT_EQ(s.deadZone, kMaxDeadZone);
  EXPECT_EQ(s.sensitivityX, kMinSensitivity);
  EXPECT_EQ(s.fieldOfView, kMaxFieldOfView);
  ASSERT_TRUE(s.neutral);
  EXPECT_EQ(s.neutral->pitch, 180.0f);
  EXPECT_EQ(warnings.Count("TiltDeadZone"), 1);
  EXPECT_EQ(warnings.Count("TiltNeutral"), 1);
  // Nothing is rewritten until the player changes it.
  EXPECT_EQ(store->Find(kDeadZoneKey), 45);
  // Packing keeps hundredths of a degree both ways.
  for (const input::TiltNeutral pose : {input::TiltNeutral{36.87f, 0.0f}, {73.02f, 6.89f}, {5.5f, -89.99f}}) {
    const input::TiltNeutral back = UnpackNeutral(PackNeutral(pose));
    EXPECT_NEAR(back.pitch, pose.pitch, 0.005f);
    EXPECT_NEAR(back.roll, pose.roll, 0.005f);
  }
}

}  // namespace
}  // namespace tb
