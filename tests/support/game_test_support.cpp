// SPDX-License-Identifier: MIT
#include "game_test_support.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "audio/music_player.h"
#include "audio/sound_controller.h"
#include "menus/title_menu_controller.h"
#include "platform/audio/audio.h"
#include "platform/core/assets.h"
#include "platform/input/input_device.h"
#include "platform/render/device_settings.h"
#include "platform/ui/ui.h"
#include "stage/game_controller.h"
#include "stage/player.h"
#include "stage/stage_state.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace tb::test {

namespace {

// Gives the menu and sound tests generated assets, cleared global state and a game they advance
// frame by frame. UseMenuAssets writes flat-coloured pictures and sine tones once per process and
// points the asset search at them. Boot closes the previous runtime, clears the state, creates a
// new runtime and starts the scene. Step then runs frames, in which HandPointer hands over its
// queued events, and the lookup helpers read the resulting objects.
void WritePng(const std::filesystem::path& file, uint8_t r, uint8_t g, uint8_t b) {
  constexpr int kSize = 4;
  std::vector<uint8_t> pixels;
  for (int i = 0; i < kSize * kSize; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
  ASSERT_TRUE(stbi_write_png(file.c_str(), kSize, kSize, 4, pixels.data(), kSize * 4)) << file;
}

// Two seconds of a sine tone, 16-bit mono PCM.
void WriteWav(const std::filesystem::path& file, float frequency) {
  constexpr int kRate = 8000;
  constexpr int kFrames = kRate * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes: 36 remaining header bytes plus 16000 frames of 2
  // bytes make 32036.
  u32(36 + kFrames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  // Bytes per second: 8000 frames of 2 bytes make 16000.
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(kFrames * 2);
  for (int i = 0; i < kFrames; ++i) {
    // The sample goes through int16_t because converting a negative float straight to an unsigned
    // type is undefined. For example, -8000 becomes 57536, the same 16 bits.
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(6.2831853f * frequency * i / kRate))));
  }
  ASSERT_TRUE(out.good()) << file;
}

}  // namespace

void UseMenuAssets() {
  // The initializer runs on the first call only; later calls reuse the folder and just set the
  // roots again.
  static const std::filesystem::path generated = [] {
    const auto root = std::filesystem::temp_directory_path() / ("tiltball-menus-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "ui");
    std::filesystem::create_directories(root / "sounds");
    WritePng(root / "ui" / "stage_open.png", 250, 200, 40);
    WritePng(root / "ui" / "stage_locked.png", 90, 90, 90);
    WritePng(root / "ui" / "stage_first.png", 40, 160, 250);
    WritePng(root / "ui" / "music_on.png", 40, 200, 80);
    WritePng(root / "ui" / "music_off.png", 200, 40, 40);
    WritePng(root / "ui" / "sound_on.png", 60, 220, 100);
    WritePng(root / "ui" / "sound_off.png", 220, 60, 60);
    WriteWav(root / "sounds" / "menu.wav", 440);
    WriteWav(root / "sounds" / "stage.wav", 660);
    WriteWav(root / "sounds" / "roll.wav", 110);
    // atexit takes a plain function pointer, so the lambda cannot capture `root` and builds the
    // path again.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(
          std::filesystem::temp_directory_path() / ("tiltball-menus-" + std::to_string(::getpid())), ignored);
    });
    return root;
  }();
  assets::SetRoots({std::filesystem::path(TILTBALL_TEST_DATA) / "menus", generated});
}

void ResetGameState() {
  // The pointers are dropped, not deleted, since the objects belong to a runtime. Call this once
  // that runtime is gone, as Boot does.
  MusicPlayer::instance = nullptr;
  SoundController::instance = nullptr;
  stage::Reset();
  TitleMenuController::Reset();
  AudioMixer::Game().Reset();
  device::SetTargetFrameRate(-1);
  device::SetVSyncCount(0);
}

std::shared_ptr<Sprite> LoadedSprite(std::string_view name) {
  auto sprite = Sprite::Load(name);
  if (!sprite) throw std::runtime_error("the test picture \"" + std::string(name) + "\" does not load");
  return sprite;
}

void HandPointer::Poll(input::InputDevice& device, const input::InputFrame&) {
  for (const Event& event : pending_) {
    // The move comes first so that the press or release happens at the event's own point. The
    // whole queue is delivered in one poll, in order.
    device.PointerMove(event.at);
    event.down ? device.PointerDown(event.at) : device.PointerUp(event.at);
  }
  pending_.clear();
}

void GameScenario::SetUp() {
  UseMenuAssets();
  ResetGameState();
}

void GameScenario::TearDown() { ShutDown(); }

void GameScenario::Boot(std::string_view scene, const BootOptions& boot) {
  // Closing first lets a second Boot in one test act as a restart of the program, with the old
  // runtime gone before the shared state is cleared.
  ShutDown();
  ResetGameState();
  RuntimeOptions options;
  options.memoryPrefs = boot.dataDir.empty();
  options.dataDir = boot.dataDir;
  std::string error;
  runtime = Runtime::Create(options, &error);
  ASSERT_TRUE(runtime) << error;
  // Stored before Start so that the scene's creation hooks already see these values.
  for (const auto& [key, value] : boot.prefs) runtime->Prefs().SetInt(key, value);
  runtime->SetInputSource(&pointer);
  const std::string loadError = runtime->Start(scene);
  ASSERT_EQ(loadError, "");
}

void GameScenario::ShutDown() { runtime.reset(); }

void GameScenario::Step(int frames) {
  for (int i = 0; i < frames; ++i) runtime->Step();
}

bool GameScenario::StepUntilScene(std::string_view scene, double realSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  // A scene that is already active returns at once, without running a frame.
  while (SceneName() != scene && std::chrono::steady_clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Compared again because the last step may bring the scene in just as the time runs out.
  return SceneName() == scene;
}

GameObject& GameScenario::Object(std::string_view name) {
  GameObject* object = GetEngine().Find(name);
  if (!object) throw std::runtime_error("no active object \"" + std::string(name) + "\" in " + SceneName());
  return *object;
}

Vec2 GameScenario::ScreenPoint(std::string_view name) {
  const auto* rect = Object(name).GetComponent<RectTransform>();
  const Vec2 centre = rect->WorldRect().Center();
  const float scale = Canvas::Of(rect->Object()).Scale();
  // Canvas units grow upward from the bottom, pointer pixels downward from the top. With height
  // 1920 and scale 2, a centre of (100, 200) becomes (200, 1520).
  return {centre.x * scale, static_cast<float>(screen::Height()) - centre.y * scale};
}

AudioOutput& GameScenario::Music() { return *Object("MusicPlayer").GetComponent<AudioOutput>(); }

}  // namespace tb::test
