// SPDX-License-Identifier: MIT
// The running game's settings: what the window reports is remembered only when it is the
// player's windowed size, volume reaches the mixer, mouse settings reach the tilt, and F11 on a
// real window is stored.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/desktop_settings/desktop_settings_controller.h"
#include "platform/audio/audio_mixer.h"
#include "platform/input/virtual_tilt.h"
#include "platform/prefs/prefs.h"
#include "platform/render/window.h"
#include "settings_test_support.h"

namespace tb {
namespace {

using namespace desktop_settings;

// Drives a settings controller with hand-made SDL events and direct setter calls, then checks
// three places: the preference store, the process-wide audio mixer, and an attached tilt or
// window. Most tests run on an in-memory store and need no display. Those that open a real window
// skip themselves when none can be made. Settings handed to the constructor take effect without
// being stored; a key appears in the store only after a later change.
SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

class Controller : public ::testing::Test {
 protected:
  // The mixer is shared by the whole process and a controller sets its level on construction, so
  // without this reset one test's volume would carry into the next.
  void TearDown() override { AudioMixer::Game().Reset(); }
  std::optional<int> Stored(std::string_view key) { return store->Find(key); }
  // Controllers take this store by reference. As a fixture member it outlives those declared
  // inside a test body.
  std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
};

// Each case feeds a fresh controller its events in order. The maximised or minimised event comes
// before the size it causes, so the controller has to carry that state from one event to the next.
// A stored value of nullopt means the key was never written.
TEST_F(Controller, OnlyTheWindowedSizeIsRemembered) {
  struct Case {
    const char* name;
    bool fullscreen;  // the setting when the run started
    std::vector<SDL_Event> events;
    std::optional<int> width;  // stored afterwards
    std::optional<int> height;
  };
  // In the second case the width of 540 equals the one the controller starts with, so only the
  // height of 700 is stored. A size of 120 by 150 is raised to the minimum on both sides, while 0
  // by 0 is ignored rather than raised.
  const Case cases[] = {
      {"a resize", false, {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1000)}, 720, 1000},
      {"only the changed side", false, {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 540, 700)}, std::nullopt, 700},
      {"maximised",
       false,
       {WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080)},
       std::nullopt,
       std::nullopt},
      {"maximised, then restored and resized",
       false,
       {WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080),
        WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 900)},
       600,
       900},
      {"minimised",
       false,
       {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 10, 10)},
       std::nullopt,
       std::nullopt},
      {"fullscreen", true, {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080)}, std::nullopt, std::nullopt},
      {"smaller than any menu fits",
       false,
       {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 120, 150)},
       kMinWindowSize,
       kMinWindowSize},
      {"no size at all", false, {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0)}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replacing the store is possible here because the controller of the previous case ended with
    // its loop pass. A fresh store also keeps one case's keys out of the next.
    store = PrefsStore::InMemory();
    DesktopSettingsController settings(*store, {.fullscreen = c.fullscreen});
    for (const SDL_Event& event : c.events) settings.HandleEvent(event);
    EXPECT_EQ(Stored(kWindowWidthKey), c.width);
    EXPECT_EQ(Stored(kWindowHeightKey), c.height);
  }
}

TEST_F(Controller, ARunsOverridesAreNotWrittenBackUntilThePlayerChangesThem) {
  store->SetInt(kMasterVolumeKey, 80);
  DesktopSettingsOverrides overrides{.windowWidth = 800, .fullscreen = true, .masterVolume = 20};
  DesktopSettingsController settings(*store, Resolve(Read(*store), overrides));
  EXPECT_FLOAT_EQ(AudioMixer::Game().MasterDecibels(), VolumeToDecibels(20)) << "the override is heard";
  settings.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080));  // fullscreen
  EXPECT_EQ(Stored(kWindowWidthKey), std::nullopt);
  EXPECT_EQ(Stored(kFullscreenKey), std::nullopt);
  EXPECT_EQ(Stored(kMasterVolumeKey), 80);
  // The step is added to the 20 in force for this run, not to the stored 80, so 30 is stored.
  settings.SetMasterVolume(settings.Settings().masterVolume + kVolumeStep);
  EXPECT_EQ(Stored(kMasterVolumeKey), 30) << "a change starts from what the player hears";
}

TEST_F(Controller, VolumeReachesTheMixersMasterLevelWithinItsRange) {
  DesktopSettingsController settings(*store, {.masterVolume = 60});
  EXPECT_FLOAT_EQ(AudioMixer::Game().MasterDecibels(), VolumeToDecibels(60)) << "applied at once";
  struct Case {
    int asked;
    int kept;
  };
  // Requests outside 0 to 100 are clamped before they are kept, stored or heard: -10 becomes 0 and
  // 140 becomes 100. The case that ends at 100 must stay last, because the gain check after the
  // loop relies on full volume being in force.
  for (const Case c : {Case{0, 0}, Case{-10, 0}, Case{55, 55}, Case{140, 100}}) {
    settings.SetMasterVolume(c.asked);
    EXPECT_EQ(settings.Settings().masterVolume, c.kept) << c.asked;
    EXPECT_EQ(Stored(kMasterVolumeKey), c.kept) << c.asked;
    EXPECT_FLOAT_EQ(AudioMixer::Game().MasterDecibels(), VolumeToDecibels(c.kept)) << c.asked;
  }
  EXPECT_FLOAT_EQ(AudioMixer::Game().GroupGain(AudioMixer::kMusicGroup), 1.0f) << "full volume changes nothing";
}

TEST_F(Controller, MouseSensitivityAndInvertedTiltReachTheTiltAndLeaveWithTheController) {
  // Declared outside the inner block so that it outlives the controller and can be checked after
  // the controller has ended.
  input::VirtualTilt tilt;
  // 30 px up: a quarter tilt forward at the standard sensitivity.
  const float standard = 30 * input::VirtualTilt::kMouseTiltPerPixel;
  {
    DesktopSettingsController settings(*store, {.mouseSensitivity = 200, .invertTilt = true});
    settings.AttachTilt(&tilt);
    tilt.AddMouseMotion({0, -30});
    EXPECT_NEAR(tilt.Tilt().y, -2 * standard, 1e-5f) << "twice as far, and backwards";
    // Motion adds up in the tilt, so it is cleared to measure the next 30 pixels alone.
    tilt.Reset();
    settings.SetInvertTilt(false);
    settings.SetMouseSensitivity(1);  // below the least
    tilt.AddMouseMotion({0, -30});
    EXPECT_NEAR(tilt.Tilt().y, standard * kMinSensitivity / 100.0f, 1e-5f);
    EXPECT_EQ(Stored(kMouseSensitivityKey), kMinSensitivity);
    EXPECT_EQ(Stored(kInvertTiltKey), 0);
  }
  tilt.Reset();
  tilt.AddMouseMotion({0, -30});
  EXPECT_NEAR(tilt.Tilt().y, standard, 1e-5f) << "the tilt is back to the standard once the run ends";
}

// Controllers nest: the newest one is current, and when it ends the one before it takes over again
// instead of the pointer becoming null.
TEST_F(Controller, TheLatestControllerIsCurrentUntilItEnds) {
  EXPECT_EQ(DesktopSettingsController::Current(), nullptr);
  DesktopSettingsController outer(*store, {});
  {
    DesktopSettingsController inner(*store, {});
    EXPECT_EQ(DesktopSettingsController::Current(), &inner);
  }
  EXPECT_EQ(DesktopSettingsController::Current(), &outer);
}

// A real window (Xvfb when there is a display, else SDL's offscreen driver): F11 goes through the
// window first, as in the game, and the controller stores what the window did.
TEST_F(Controller, F11OnTheWindowIsRememberedBothWays) {
  std::string error;
  auto window = Window::Create({.width = 320, .height = 480, .hidden = true, .reportApplicationPause = false}, &error);
  if (!window) GTEST_SKIP() << "no window here: " << error;
  DesktopSettingsController settings(*store, {});
  settings.AttachWindow(window.get());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // A key event names the window it belongs to, so this hand-made one carries the real window's
  // ID.
  key.key.windowID = SDL_GetWindowID(window->Native());
  key.key.keysym.sym = SDLK_F11;
  // The window must see the key first. It does the switching, and the controller then stores the
  // state it finds, here 1 after the first press and 0 after the second.
  window->HandleEvent(key);
  if (!window->IsFullscreen()) GTEST_SKIP() << "this video driver has no fullscreen";
  settings.HandleEvent(key);
  EXPECT_TRUE(settings.Settings().fullscreen);
  EXPECT_EQ(Stored(kFullscreenKey), 1);
  window->HandleEvent(key);
  settings.HandleEvent(key);
  EXPECT_FALSE(window->IsFullscreen());
  EXPECT_EQ(Stored(kFullscreenKey), 0);

  // The opposite direction: the setting changes first and the attached window has to follow.
  settings.SetFullscreen(true);
  EXPECT_TRUE(window->IsFullscreen()) << "the option button switches the window";
}

// A size remembered from a bigger screen opens within this one; one that fits opens as it is.
TEST(RememberedWindowSize, AWindowNeverOpensLargerThanTheScreenItOpensOn) {
  struct Case {
    int width;
    int height;
    bool fits;
  };
  // The largest size the store keeps, far beyond any screen here.
  const Case cases[] = {{320, 240, true}, {kMaxWindowSize, kMaxWindowSize, false}};
  for (const Case& c : cases) {
    std::string error;
    auto window = Window::Create(
        {.width = c.width, .height = c.height, .offscreen = true, .reportApplicationPause = false}, &error);
    // The small size runs first, so a machine that cannot open windows skips here. After that, a
    // failure with the huge size counts as a real failure.
    if (!window && c.fits) GTEST_SKIP() << "no window here: " << error;
    ASSERT_TRUE(window) << error;
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int w = 0, h = 0;
    SDL_GetWindowSize(window->Native(), &w, &h);
    if (c.fits) {
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(h, c.height);
    } else {
      EXPECT_LE(w, usable.w);
      EXPECT_LE(h, usable.h);
    }
  }
}

}  // namespace
}  // namespace tb
