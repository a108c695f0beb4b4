// SPDX-License-Identifier: MIT
// What the menu and game-sound scenario tests share: the test scenes with their pictures and
// sounds, a fresh game state per test, a runtime stepped by hand, and a pointer driven by hand.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/vec.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/source.h"
#include "platform/runtime/runtime.h"

namespace tb {
class AudioOutput;
class Sprite;
}  // namespace tb

namespace tb::test {

// Writes the small pictures (ui/*.png) and sounds (sounds/*.wav) that the menu scenes name
// into a temporary folder, and searches it after tests/data/menus for the rest of the process.
void UseMenuAssets();

// A test picture ("ui/stage_open.png"); throws when it does not load, so that two missing
// pictures never compare equal.
std::shared_ptr<Sprite> LoadedSprite(std::string_view name);

// Clears what the game keeps process-wide (single instances, stage flags, the title's panels,
// the mixer, display pacing), as a new process would start.
void ResetGameState();

// A pointer the test moves: each Press / Release / Tap is delivered on the next frame.
class HandPointer : public input::InputSource {
 public:
  // Screen pixels, top-left origin (the headless screen is 1080 x 1920).
  void Press(Vec2 at) { pending_.push_back({true, at}); }
  void Release(Vec2 at) { pending_.push_back({false, at}); }
  // Down and up within one frame.
  void Tap(Vec2 at) {
    Press(at);
    Release(at);
  }
  void Poll(input::InputDevice& device, const input::InputFrame& frame) override;

 private:
  struct Event {
    bool down;
    Vec2 at;
  };
  std::vector<Event> pending_;
};

// The headless game, stepped by hand. Each test starts from a fresh game state.
class GameScenario : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  struct BootOptions {
    std::filesystem::path dataDir;     // the preferences folder; empty: preferences in memory
    std::map<std::string, int> prefs;  // stored before the scene loads
  };
  static BootOptions WithPrefs(std::map<std::string, int> prefs) {
    BootOptions options;
    options.prefs = std::move(prefs);
    return options;
  }
  static BootOptions OnDisk(std::filesystem::path dataDir) {
    BootOptions options;
    options.dataDir = std::move(dataDir);
    return options;
  }
  // A fresh game state and runtime, started on `scene` (creation hooks done, no frame run yet).
  void Boot(std::string_view scene, const BootOptions& options);
  void Boot(std::string_view scene) { Boot(scene, BootOptions{}); }
  // Closes the runtime (the process "ends"): engine, systems and preferences store.
  void ShutDown();
  void Step(int frames = 1);
  // Steps frames until the active scene is `scene`, waiting a moment of real time between frames
  // because the stage is read on a loader thread; gives up after `realSeconds`.
  bool StepUntilScene(std::string_view scene, double realSeconds = 10.0);
  Engine& GetEngine() { return runtime->GetEngine(); }
  const std::string& SceneName() { return GetEngine().ActiveSceneName(); }
  // Throws (failing the test) when no active object has that name.
  GameObject& Object(std::string_view name);
  // The component C on that object; throws when it has none.
  template <class C>
  C& Get(std::string_view name) {
    C* component = Object(name).GetComponent<C>();
    if (!component) throw std::runtime_error("\"" + std::string(name) + "\" lacks the component the test reads");
    return *component;
  }
  // The centre of a UI object in screen pixels.
  Vec2 ScreenPoint(std::string_view name);
  // The music player's output (the persistent "MusicPlayer" object).
  AudioOutput& Music();

  std::unique_ptr<Runtime> runtime;
  HandPointer pointer;
};

}  // namespace tb::test
