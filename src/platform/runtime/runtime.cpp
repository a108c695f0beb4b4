// SPDX-License-Identifier: MIT
#include "platform/runtime/runtime.h"

#include "platform/audio/audio.h"
#include "platform/core/log_file.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics.h"
#include "platform/render/display.h"
#include "platform/runtime/early_start.h"
#include "platform/runtime/language_button.h"
#include "platform/runtime/play_settings.h"
#include "platform/ui/ui_system.h"

namespace tb {
namespace {

// At the end of every frame, writes that wait for a busy or full preferences file get their next
// try when it is due; the try never waits on the file.
class PrefsRetry : public EngineSystem {
 public:
  explicit PrefsRetry(PrefsStore& store) : store_(store) {}
  void EndFrame() override { store_.RetryWaitingWrites(); }

 private:
  PrefsStore& store_;
};

}  // namespace

std::unique_ptr<Runtime> Runtime::Create(const RuntimeOptions& options, std::string* error) {
  return Create(options, nullptr, error);
}

std::unique_ptr<Runtime> Runtime::Create(const RuntimeOptions& options, std::unique_ptr<PrefsStore> prefs,
                                         std::string* error) {
  std::unique_ptr<Runtime> runtime(new Runtime());
  runtime->options_ = options;
  // A player in a window learns on screen that progress cannot be saved; it listens before the
  // store opens, because that is when a read-only data folder says so.
  if (options.window) runtime->saveWarning_ = std::make_unique<SaveWarningBanner>();
  if (prefs) {
    runtime->prefs_ = std::move(prefs);
  } else {
    runtime->prefs_ = options.memoryPrefs ? PrefsStore::InMemory() : PrefsStore::Open(PrefsFile(options.dataDir));
  }
  prefs::SetCurrent(runtime->prefs_.get());
  language_setting::ApplyStored();
  // The game's chatter (per-frame lines, ad and background notices) goes here, not to the terminal.
  if (!options.memoryPrefs) runtime->logFile_ = log::LogFile::Open(PrefsFile(options.dataDir).parent_path() / "logs");

  switch (options.audio) {
    case RuntimeAudio::Silent: runtime->audio_ = CreateSilentAudio(); break;
    case RuntimeAudio::Device: runtime->audio_ = CreateDeviceAudio(); break;
    case RuntimeAudio::Loopback: {
      std::string audioError;
      runtime->audio_ = CreateLoopbackAudio(options.audioOut, audioError);
      if (!runtime->audio_) {
        if (error) *error = audioError;
        return nullptr;
      }
      break;
    }
  }

  if (options.window) {
    DisplayDef def;
    def.window.width = options.windowWidth;
    def.window.height = options.windowHeight;
    def.window.fullscreen = options.fullscreen;
    def.window.hidden = options.hiddenWindow;
    def.window.offscreen = options.offscreen;
    std::string displayError;
    runtime->display_ = OpenDisplay(def, &displayError);
    if (!runtime->display_) {
      if (error) *error = displayError;
      return nullptr;
    }
  }

  runtime->engine_ = std::make_unique<Engine>();
  runtime->engine_->SetLoadsWaitForFiles(options.loadsWaitForFiles);
  runtime->input_ = std::make_unique<input::InputSystem>();
  runtime->ui_ = std::make_unique<ui::UiSystem>();
  runtime->physics_ = std::make_unique<PhysicsSystem>();
  runtime->haptics_ = std::make_unique<haptics::HapticsSystem>();
  // The player's rumble goes to real controllers and vibrators only in the player's window.
  if (options.window && !options.hiddenWindow && !options.offscreen) {
    runtime->rumble_ = std::make_unique<haptics::SdlRumble>();
    haptics::SetBackend(runtime->rumble_.get());
  }
  // The player's tilt, rumble and view settings, and a calibration stored the moment it is taken.
  play_settings::Apply(play_settings::Read(*runtime->prefs_));
  PrefsStore* store = runtime->prefs_.get();
  runtime->input_->SetOnCalibrated([store](const input::ComfortSettings& comfort) {
    PlaySettings settings = play_settings::Read(*store);
    const PlaySettings before = settings;
    settings.neutral = comfort.calibrated ? std::optional(comfort.neutral) : std::nullopt;
    play_settings::Store(*store, settings, &before);
  });
  Engine& engine = *runtime->engine_;
  // Frame order: input before the UI reads the pointer; drawing last.
  engine.AddSystem(runtime->input_.get());
  engine.AddSystem(runtime->ui_.get());
  if (runtime->saveWarning_) engine.AddSystem(runtime->saveWarning_.get());
  engine.AddSystem(runtime->physics_.get());
  engine.AddSystem(runtime->audio_.get());
  engine.AddSystem(runtime->haptics_.get());
  if (runtime->display_) engine.AddSystem(&runtime->display_->GetRenderer());
  runtime->prefsRetry_ = std::make_unique<PrefsRetry>(*runtime->prefs_);
  engine.AddSystem(runtime->prefsRetry_.get());
  return runtime;
}

Runtime::~Runtime() {
  // The scene goes first, while every system that its components talk to still exists.
  engine_.reset();
  prefsRetry_.reset();
  saveWarning_.reset();
  display_.reset();
  physics_.reset();
  if (rumble_ && haptics::Backend() == rumble_.get()) haptics::SetBackend(nullptr);
  rumble_.reset();
  haptics_.reset();
  ui_.reset();
  input_.reset();
  audio_.reset();
  if (prefs::Current() == prefs_.get()) prefs::SetCurrent(nullptr);
}

void Runtime::SetInputSource(input::InputSource* source) { input_->SetSource(source); }

std::string Runtime::Start(std::string_view sceneName) { return engine_->LoadSceneNow(sceneName); }

std::string Runtime::Start(std::string_view sceneName, EarlyStart& early) {
  if (sceneName == early.SceneName()) {
    if (auto scene = early.TakeScene()) return engine_->LoadSceneNow(std::move(scene));
  }
  return engine_->LoadSceneNow(sceneName);
}

void Runtime::Step() { Step(options_.frameSeconds); }

void Runtime::Step(double seconds) { engine_->RunFrame(seconds); }

}  // namespace tb
