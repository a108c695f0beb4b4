// SPDX-License-Identifier: MIT
// The running game's platform in one piece: the engine and every system in frame order, the
// preferences store, and, when asked, a window with its renderer.
//
//   tb::RuntimeOptions options;             // headless, silent, virtual clock at 60 fps
//   auto runtime = tb::Runtime::Create(options, &error);
//   runtime->Start("Stage1");
//   for (int i = 0; i < 600; ++i) runtime->Step();
//
// Headless runs use the virtual clock (a fixed frame time) so the same inputs always give the
// same result; the player's window uses the real clock.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/save_warning_banner.h"

namespace tb {

class PhysicsSystem;
class EarlyStart;
class AudioSystem;
class Display;
namespace input {
class InputSystem;
class InputSource;
}  // namespace input
namespace log {
class LogFile;
}
namespace ui {
class UiSystem;
}
namespace haptics {
class HapticsSystem;
class SdlRumble;
}  // namespace haptics

enum class RuntimeAudio { Silent, Device, Loopback };

struct RuntimeOptions {
  bool window = false;        // open a window and draw
  bool hiddenWindow = false;  // a window that is never shown (screenshots)
  bool offscreen = false;     // SDL's offscreen driver: drawing with no X server at all
  int windowWidth = 540;      // points
  int windowHeight = 960;     // points
  bool fullscreen = false;    // desktop fullscreen from the start
  RuntimeAudio audio = RuntimeAudio::Silent;
  std::filesystem::path audioOut;  // the WAV file of RuntimeAudio::Loopback
  std::filesystem::path dataDir;   // preferences folder; empty: the XDG data folder
  bool memoryPrefs = false;        // keep preferences in memory only (tests)
  double frameSeconds = 1.0 / 60;  // the virtual clock's frame time
  bool loadsWaitForFiles = false;  // see Engine::SetLoadsWaitForFiles (headless runs)
};

class Runtime {
 public:
  // Null, with `error` set, when a required piece cannot start (a window without a display, an
  // audio file that cannot be written). Missing sound hardware only warns.
  static std::unique_ptr<Runtime> Create(const RuntimeOptions& options, std::string* error);
  // The same with a store the caller has opened already (to read settings that shape the window);
  // null `prefs` opens one as the options say.
  static std::unique_ptr<Runtime> Create(const RuntimeOptions& options, std::unique_ptr<PrefsStore> prefs,
                                         std::string* error);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Engine& GetEngine() { return *engine_; }
  PhysicsSystem& Physics() { return *physics_; }
  AudioSystem& Audio() { return *audio_; }
  input::InputSystem& Input() { return *input_; }
  ui::UiSystem& Ui() { return *ui_; }
  // Null without a window.
  const SaveWarningBanner* SaveWarning() const { return saveWarning_.get(); }
  PrefsStore& Prefs() { return *prefs_; }
  Display* GetDisplay() { return display_.get(); }
  const RuntimeOptions& Options() const { return options_; }

  // Where input comes from: a script, the SDL devices, a test's own source. Not owned.
  void SetInputSource(input::InputSource* source);

  // Loads the first scene now; empty on success, else the error lines.
  std::string Start(std::string_view sceneName);
  // The same from the scene `early` parsed while the runtime was made (parsed now if it did not).
  std::string Start(std::string_view sceneName, EarlyStart& early);
  // One frame on the virtual clock, or of `seconds`.
  void Step();
  void Step(double seconds);

 private:
  Runtime() = default;
  RuntimeOptions options_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<log::LogFile> logFile_;  // beside a real store; none for one in memory
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<input::InputSystem> input_;
  std::unique_ptr<ui::UiSystem> ui_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<haptics::HapticsSystem> haptics_;
  std::unique_ptr<haptics::SdlRumble> rumble_;  // only in the player's window
  std::unique_ptr<Display> display_;
  std::unique_ptr<SaveWarningBanner> saveWarning_;  // only with a window
  std::unique_ptr<EngineSystem> prefsRetry_;        // gives waiting writes their next try
};

}  // namespace tb
