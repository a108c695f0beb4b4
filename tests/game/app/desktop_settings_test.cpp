// SPDX-License-Identifier: MIT
// The desktop settings as the store keeps them: defaults, values out of range, one-run
// overrides, the volume curve, and a round trip through the file on disk.
#include <gtest/gtest.h>

#include <string>

#include "app/desktop_settings/desktop_settings.h"
#include "app/desktop_settings/desktop_settings_controller.h"
#include "platform/audio/audio_mixer.h"
#include "platform/prefs/prefs.h"
#include "settings_test_support.h"

namespace tb {
namespace {

using namespace desktop_settings;

// Checks how plain stored integers become a settings value, through reading, one-run overrides,
// the volume curve and a reopened file. Reading brings each value into range and warns about those
// it had to change, but leaves the store as it was. Overrides are then laid over the result and
// clamped in the same ranges. Tests that care about warnings start capturing before the read, so
// that even an unexpected line is noticed.
TEST(DesktopSettings, AnEmptyStoreGivesTheDefaultsWithoutAWord) {
  test::Warnings warnings;
  auto store = PrefsStore::InMemory();
  EXPECT_EQ(Read(*store), DesktopSettings{});
  EXPECT_TRUE(warnings.lines.empty());
  EXPECT_TRUE(store->All().empty()) << "reading stores nothing";
}

TEST(DesktopSettings, AStoredValueOutOfRangeIsReadInRangeWithOneWarningNamingItsKey) {
  struct Case {
    std::string_view key;
    int stored;
    // A plain function pointer is enough because the lambdas below capture nothing, and it lets
    // one table check fields of different types as int.
    int (*read)(const DesktopSettings&);
    int expected;
  };
  auto width = [](const DesktopSettings& s) { return s.windowWidth; };
  auto height = [](const DesktopSettings& s) { return s.windowHeight; };
  auto fullscreen = [](const DesktopSettings& s) { return s.fullscreen ? 1 : 0; };
  auto volume = [](const DesktopSettings& s) { return s.masterVolume; };
  auto sensitivity = [](const DesktopSettings& s) { return s.mouseSensitivity; };
  auto invert = [](const DesktopSettings& s) { return s.invertTilt ? 1 : 0; };
  // Flags are clamped to 0 or 1 like any other number, so 7 reads as on but -1 reads as off, not
  // as "anything but zero".
  const Case cases[] = {
      {kWindowWidthKey, 20, width, kMinWindowSize},
      {kWindowWidthKey, 99999, width, kMaxWindowSize},
      {kWindowHeightKey, -5, height, kMinWindowSize},
      {kFullscreenKey, 7, fullscreen, 1},
      {kFullscreenKey, -1, fullscreen, 0},
      {kMasterVolumeKey, 250, volume, 100},
      {kMasterVolumeKey, -30, volume, 0},
      {kMouseSensitivityKey, 0, sensitivity, kMinSensitivity},
      {kMouseSensitivityKey, 5000, sensitivity, kMaxSensitivity},
      {kInvertTiltKey, 2, invert, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    // Captured afresh for each case, so the count of one below belongs to this key alone.
    test::Warnings warnings;
    auto store = PrefsStore::InMemory();
    store->SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(Read(*store)), c.expected);
    ASSERT_EQ(warnings.lines.size(), 1u);
    // The key is looked for with its quotes, so a longer name that merely contains it would not
    // match.
    EXPECT_NE(warnings.lines[0].find("\"" + std::string(c.key) + "\""), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[0].find(std::to_string(c.stored)), std::string::npos) << warnings.lines[0];
    EXPECT_EQ(store->Find(c.key), c.stored) << "nothing is rewritten until the player changes it";
  }
}

TEST(DesktopSettings, ValuesInRangeAreReadAsStoredAndSilently) {
  test::Warnings warnings;
  auto store = PrefsStore::InMemory();
  // Uses the ends of several ranges on purpose: the limits themselves are valid values and must
  // not cause a warning.
  const DesktopSettings chosen{.windowWidth = kMinWindowSize,
                               .windowHeight = kMaxWindowSize,
                               .fullscreen = true,
                               .masterVolume = 0,
                               .mouseSensitivity = kMaxSensitivity,
                               .invertTilt = true};
  store->SetInt(kWindowWidthKey, chosen.windowWidth);
  store->SetInt(kWindowHeightKey, chosen.windowHeight);
  store->SetInt(kFullscreenKey, 1);
  store->SetInt(kMasterVolumeKey, chosen.masterVolume);
  store->SetInt(kMouseSensitivityKey, chosen.mouseSensitivity);
  store->SetInt(kInvertTiltKey, 1);
  EXPECT_EQ(Read(*store), chosen);
  EXPECT_TRUE(warnings.lines.empty());
}

TEST(DesktopSettings, OverridesReplaceOnlyWhatTheyNameAndAreBroughtIntoRange) {
  const DesktopSettings stored{.windowWidth = 800,
                               .windowHeight = 600,
                               .fullscreen = true,
                               .masterVolume = 40,
                               .mouseSensitivity = 150,
                               .invertTilt = true};
  struct Case {
    const char* name;
    DesktopSettingsOverrides overrides;
    DesktopSettings expected;
  };
  // Each expected value starts as a copy of the stored one, so a field changed without being named
  // in the overrides shows up as a difference.
  DesktopSettings windowed = stored;
  windowed.fullscreen = false;
  DesktopSettings sized = stored;
  sized.windowWidth = 1024;
  sized.windowHeight = kMinWindowSize;
  DesktopSettings loud = stored;
  loud.masterVolume = 100;
  loud.mouseSensitivity = kMinSensitivity;
  loud.invertTilt = false;
  // An override of false differs from no override: the first case keeps the stored fullscreen, the
  // second turns it off. Numbers out of range are clamped, a height of 3 to the minimum and a
  // volume of 180 to 100.
  const Case cases[] = {
      {"none", {}, stored},
      {"windowed", {.fullscreen = false}, windowed},
      {"size, height below the least", {.windowWidth = 1024, .windowHeight = 3}, sized},
      {"volume above full, sensitivity below the least, not inverted",
       {.masterVolume = 180, .mouseSensitivity = 1, .invertTilt = false},
       loud},
  };
  for (const Case& c : cases) EXPECT_EQ(Resolve(stored, c.overrides), c.expected) << c.name;
}

TEST(DesktopSettings, VolumeFollowsLoudnessFromSilenceToFullLevel) {
  struct Case {
    int percent;
    float decibels;
  };
  // The middle values fit 40 * log10(percent / 100): 50 gives -12.041 and 10 gives -40. At 1 that
  // formula would give -80, but -79 is expected. Percentages outside 0 to 100 behave like the
  // nearest end.
  const Case cases[] = {{0, AudioMixer::kSilentDecibels},
                        {-10, AudioMixer::kSilentDecibels},
                        {1, -79.0f},
                        {10, -40.0f},
                        {50, -12.041f},
                        {100, 0.0f},
                        {130, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(VolumeToDecibels(c.percent), c.decibels, 1e-3f) << c.percent << "%";
  // Starts by comparing 0 with 1, so even the lowest audible step has to be strictly louder than
  // silence.
  for (int percent = 1; percent <= 100; ++percent) {
    EXPECT_LT(VolumeToDecibels(percent - 1), VolumeToDecibels(percent)) << "each step up is louder: " << percent;
  }
}

TEST(DesktopSettings, WhatThePlayerChangesIsThereAfterARestart) {
  test::TempDir folder;
  const auto file = PrefsFile(folder.path());
  {
    auto store = PrefsStore::Open(file);
    // Without a file behind it the store would only hold values in memory, and the reopening below
    // would prove nothing.
    ASSERT_TRUE(store->Persistent());
    DesktopSettingsController settings(*store, Read(*store));
    // The size is given while still windowed, before fullscreen is switched on, because sizes
    // reported in fullscreen are not remembered.
    settings.WindowResized(720, 1280);
    settings.SetFullscreen(true);
    settings.SetMasterVolume(70);
    settings.SetMouseSensitivity(250);
    settings.SetInvertTilt(true);
  }
  // There is no fixture here to do it, so the volume of 70 is cleared from the shared mixer by
  // hand.
  AudioMixer::Game().Reset();
  test::Warnings warnings;
  auto reopened = PrefsStore::Open(file);
  // The extra parentheses keep the macro from splitting its argument at the commas inside the
  // braces.
  EXPECT_EQ(Read(*reopened), (DesktopSettings{.windowWidth = 720,
                                              .windowHeight = 1280,
                                              .fullscreen = true,
                                              .masterVolume = 70,
                                              .mouseSensitivity = 250,
                                              .invertTilt = true}));
  EXPECT_TRUE(warnings.lines.empty());
}

}  // namespace
}  // namespace tb
