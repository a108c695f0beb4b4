// SPDX-License-Identifier: MIT
// The window's side of the game: pause reports, screensaver, screenshots, and the UI quads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "display_fixture.h"
#include "platform/core/log.h"
#include "platform/render/device_settings.h"
#include "platform/render/material.h"
#include "platform/ui/draw_list.h"

namespace tb {

// Notes every application pause report it gets.
class PauseRecorder : public Component {
 public:
  // Registers no fields: the tests add this component from code and read `reports` directly, so a
  // scene file has nothing to set on it.
  static void Describe(TypeBuilder<PauseRecorder>&) {}
  void OnApplicationPause(bool paused) override { reports.push_back(paused); }
  std::vector<bool> reports;
};
TILTBALL_COMPONENT(PauseRecorder);

namespace {

using render_test::LoadInline;
using render_test::Picture;
using render_test::Rgb;
using render_test::TempAssets;

class WindowBehaviour : public render_test::DrawingTest {
 protected:
  // Builds a window event by hand and passes it straight to HandleEvent, past SDL's queue, so a
  // test decides exactly which events arrive and in what order. The window's own id goes in, as a
  // real event would carry it.
  void Send(Uint8 windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    event.window.windowID = SDL_GetWindowID(GetRenderer().GetWindow().Native());
    GetRenderer().GetWindow().HandleEvent(event);
  }
};

TEST_F(WindowBehaviour, TheDefaultWindowIsAPortraitResizableHighDpiTiltballWindow) {
  WindowDef def;
  def.hidden = true;
  std::string error;
  auto window = Window::Create(def, &error);
  ASSERT_TRUE(window) << error;
  int w = 0, h = 0;
  // SDL_GetWindowSize answers in screen coordinates rather than pixels, so 540 x 960 also holds on
  // a high-DPI display where the drawable is larger.
  SDL_GetWindowSize(window->Native(), &w, &h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  const Uint32 flags = SDL_GetWindowFlags(window->Native());
  EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
  EXPECT_TRUE(flags & SDL_WINDOW_ALLOW_HIGHDPI);
  EXPECT_STREQ(SDL_GetWindowTitle(window->Native()), "Tiltball");
  // The second window goes first, then the fixture's context is made current again. Creating or
  // destroying a window can change which GL context the thread has, and later GL calls of the
  // fixture need their own.
  window.reset();
  GetRenderer().GetWindow().MakeCurrent();
}

TEST_F(WindowBehaviour, F11SwitchesFullscreenOnAndOff) {
  Window& window = GetRenderer().GetWindow();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(window.Native());
  key.key.keysym.sym = SDLK_F11;
  ASSERT_FALSE(window.IsFullscreen());
  EXPECT_TRUE(window.HandleEvent(key));
  EXPECT_TRUE(window.IsFullscreen());
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit as well, so the matching
  // EXPECT_FALSE further down holds only once both bits are clear.
  EXPECT_TRUE(SDL_GetWindowFlags(window.Native()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  key.key.repeat = 1;
  window.HandleEvent(key);
  EXPECT_TRUE(window.IsFullscreen()) << "a held key does not flip it back and forth";
  key.key.repeat = 0;
  window.HandleEvent(key);
  EXPECT_FALSE(window.IsFullscreen());
  EXPECT_FALSE(SDL_GetWindowFlags(window.Native()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  // A trip through fullscreen can leave the window at another size, so it is put back to the
  // picture size the fixture's constants give.
  SDL_SetWindowSize(window.Native(), kWidth, kHeight);
}

TEST_F(WindowBehaviour, GoingToTheBackgroundAndBackIsReportedOnceEachWay) {
  struct Case {
    std::vector<Uint8> events;
    std::vector<bool> reports;
  };
  // The first report, true, means paused. In the third row the focus loss reports true, minimising
  // and restoring add nothing because the window is still unfocused, and the focus gain reports
  // false. The window keeps its state from row to row, so each row has to end in the foreground.
  const Case cases[] = {
      {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {true, false}},
      {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {true, false}},
      // Unfocused and minimised is one trip to the background; back only once both are undone.
      {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
       {true, false}},
      {{SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_FOCUS_GAINED}, {}},
  };
  GetRenderer().GetWindow().SetReportsApplicationPause(true);
  for (const auto& c : cases) {
    // A new listener for each row starts with an empty list; the frame run after Destroy lets the
    // engine finish with the old one before the next is added.
    GameObject& object = engine->CreateObject("Listener");
    auto& recorder = object.AddComponent<PauseRecorder>();
    for (Uint8 e : c.events) Send(e);
    EXPECT_EQ(recorder.reports, c.reports);
    engine->Destroy(object);
    engine->RunFrame(1.0 / 60);
  }
  GetRenderer().GetWindow().SetReportsApplicationPause(false);
}

// Present is called after each change of the timeout and before SDL is asked, since the setting is
// expected to reach SDL by the time a frame is presented. The test ends on the system setting,
// with the screensaver allowed again.
TEST_F(WindowBehaviour, TheScreenStaysOnWhileTheSleepTimeoutIsNever) {
  device::SetSleepTimeout(device::kSleepNever);
  GetRenderer().GetWindow().Present();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  device::SetSleepTimeout(device::kSleepSystemSetting);
  GetRenderer().GetWindow().Present();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(WindowBehaviour, TheVSyncCountReachesTheSwapInterval) {
  Window& window = GetRenderer().GetWindow();
  device::SetVSyncCount(1);
  window.Present();
  // Only noted here and judged at the end: a driver without v-sync cannot give 1, and the probe
  // below has to rule that out first.
  const int interval = SDL_GL_GetSwapInterval();
  device::SetVSyncCount(0);
  window.Present();
  EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
  // Asks SDL directly whether an interval of 1 is possible. If it is, the next line sets 0 again,
  // to agree with the count of 0 left in the device settings.
  if (SDL_GL_SetSwapInterval(1) != 0) GTEST_SKIP() << "this driver has no v-sync: " << SDL_GetError();
  SDL_GL_SetSwapInterval(0);
  EXPECT_EQ(interval, 1) << "on with a count of 1";
}

TEST_F(WindowBehaviour, F12SavesTheFrameAsAPictureInTheWorkingFolder) {
  TempAssets folder;
  // The working folder belongs to the whole process. It is put back before the first ASSERT,
  // because a failing ASSERT returns from the test at once and would skip the restore.
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(GetRenderer().GetWindow().Native());
  key.key.keysym.sym = SDLK_F12;
  EXPECT_TRUE(GetRenderer().GetWindow().HandleEvent(key));
  // The key press is followed by a full frame before the folder is searched, as the picture is
  // saved from a drawn frame.
  engine->RunFrame(1.0 / 60);
  std::vector<std::filesystem::path> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) pictures.push_back(entry.path());
  std::filesystem::current_path(saved);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].extension(), ".png");
  const auto picture = ReadTextureFile(pictures[0].string());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, kWidth);
  EXPECT_EQ(picture->height, kHeight);
}

// A presenting renderer draws into the window itself: what F12 saves (read before the swap) and
// what is read after the swap (drawn again off screen) are the picture the hidden target draws.
TEST_F(WindowBehaviour, AFrameDrawnIntoTheWindowReadsBackAsTheOffscreenTargetDrawsIt) {
  LoadInline(*engine, "Piece", R"({"objects":[
    {"id":"cam","name":"Cam","position":[0,2,-4],"rotation":[20,0,0],
     "components":[{"type":"Camera","backgroundColor":[0.1,0.2,0.3,1]}]},
    {"id":"sun","name":"Sun","rotation":[50,-30,0],"components":[{"type":"DirectionalLight"}]},
    {"id":"box","name":"Box","components":[{"type":"MeshRenderer","mesh":"cube","color":[0.9,0.3,0.1,1]}]}]})");
  const Picture offscreen = Frame();

  // Same size as the fixture's picture, since the buffers are compared byte for byte further down.
  DisplayDef def = ScreenshotDisplayDef(kWidth, kHeight);
  def.renderer.present = true;
  std::string error;
  auto presenting = OpenDisplay(def, &error);
  ASSERT_TRUE(presenting) << error;
  Renderer& renderer = presenting->GetRenderer();
  // The two renderers take turns in the engine, so one frame is drawn by one of them. The engine
  // is handed a plain pointer, so the presenting renderer must be removed again before
  // `presenting` is reset.
  engine->RemoveSystem(&GetRenderer());
  engine->AddSystem(&renderer);
  TempAssets folder;
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(presenting->GetWindow().Native());
  key.key.keysym.sym = SDLK_F12;
  presenting->GetWindow().HandleEvent(key);
  engine->RunFrame(1.0 / 60);
  std::filesystem::current_path(saved);
  int width = 0, height = 0;
  const std::vector<uint8_t> afterSwap = renderer.ReadPixels(&width, &height);
  engine->RemoveSystem(&renderer);
  engine->AddSystem(&GetRenderer());

  std::vector<std::filesystem::path> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) pictures.push_back(entry.path());
  ASSERT_EQ(pictures.size(), 1u);
  const auto beforeSwap = ReadTextureFile(pictures[0].string());
  ASSERT_TRUE(beforeSwap);
  presenting.reset();
  GetRenderer().GetWindow().MakeCurrent();

  ASSERT_EQ(width, offscreen.width);
  ASSERT_EQ(height, offscreen.height);
  // Exact equality, with no tolerance. Comparing inside EXPECT_TRUE keeps a failure from printing
  // two whole pixel buffers.
  EXPECT_TRUE(afterSwap == offscreen.rgba) << "read after the swap";
  EXPECT_TRUE(beforeSwap->Pixels() == offscreen.rgba) << "saved by F12 from the window";
  // Equal pictures could also be equally blank, so this checks that the reference really shows the
  // orange box: red must beat blue by more than 60.
  const Rgb box = offscreen.At(kWidth / 2.0f, kHeight / 2.0f);
  EXPECT_GT(box.r, box.b + 60) << "the box is in the middle of the picture: " << box;
}

TEST_F(WindowBehaviour, AScreenshotThatCannotBeWrittenSaysSoAndLeavesNothingBehind) {
  TempAssets folder;
  Frame();
  log::SetEchoToStderr(false);
  std::vector<std::string> warnings;
  const int id = log::AddHandler([&](log::Level, std::string_view text) { warnings.emplace_back(text); });
  // The parent folder does not exist, so the file cannot be opened for writing.
  const auto target = folder.Path() / "missing-folder" / "shot.png";
  EXPECT_FALSE(SaveScreenshot(target));
  // The handler holds a reference to the local `warnings`, so it is removed before any ASSERT can
  // leave the test.
  log::RemoveHandler(id);
  log::SetEchoToStderr(true);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("shot.png"), std::string::npos) << warnings[0];
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));

  // The same frame is saved again to a good path, showing that the failed attempt did not spoil
  // it.
  const auto good = folder.Path() / "shot.png";
  EXPECT_TRUE(SaveScreenshot(good));
  EXPECT_TRUE(ReadTextureFile(good.string()));
}

TEST_F(WindowBehaviour, UiQuadsAreDrawnInOrderAndGlyphAtlasesTakeTheQuadsColour) {
  // A glyph atlas whose left half is covered: coverage from alpha, colour from the quad.
  ui::Image2D atlas;
  atlas.width = 8;
  atlas.height = 8;
  atlas.alphaOnly = true;
  atlas.coverage.assign(8 * 8, 0);
  // In each row of eight texels, x = 0..3 get 255 and x = 4..7 stay 0.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) atlas.coverage[static_cast<size_t>(y * 8 + x)] = 255;
  }
  ui::DrawList list;
  list.quads.push_back({.x0 = 20, .y0 = 20, .x1 = 220, .y1 = 220, .color = Color::White()});
  list.quads.push_back({.x0 = 40,
                        .y0 = 40,
                        .x1 = 200,
                        .y1 = 200,
                        .u0 = 0,
                        .v0 = 0,
                        .u1 = 1,
                        .v1 = 1,
                        .color = Color{0.1f, 0.1f, 0.1f, 1},
                        .image = &atlas});
  // The renderer gets a pointer to the list, and the list points at the atlas. Both are locals, so
  // they must outlive Frame(), and the pointer is cleared before they go.
  GetRenderer().SetUiDrawList(&list);
  const Picture picture = Frame();
  GetRenderer().SetUiDrawList(nullptr);

  // The glyph quad spans 160 pixels for 8 texels, 20 pixels each, so its covered half is x =
  // 40..120. Pixel 60 falls in texel 1 (covered) and pixel 180 in texel 7 (empty). Pixel (30, 30)
  // lies on the panel but outside the glyph quad.
  EXPECT_LT(picture.At(60, 120).Luminance(), 40) << "the covered half of the glyph is dark: " << picture.At(60, 120);
  EXPECT_GT(picture.At(180, 120).Luminance(), 240) << "its empty half shows the white panel under it";
  EXPECT_GT(picture.At(30, 30).Luminance(), 240) << "the panel's own border";
  EXPECT_LT(picture.At(250, 400).Luminance(), 10) << "outside the UI the (camera-less) frame is black";
}

}  // namespace
}  // namespace tb
