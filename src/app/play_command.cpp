#include "app/play_command.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "app/window_options.h"
#include "platform/input/sdl_source.h"
#include "platform/render/display.h"
#include "platform/runtime/runtime.h"

namespace tb {

int RunPlay(const PlayOptions& options) {
  if (!options.safeArea.empty() && !ApplySafeAreaOption(options.safeArea)) return 2;
  RuntimeOptions runtimeOptions;
  runtimeOptions.window = true;
  runtimeOptions.windowWidth = options.width;
  runtimeOptions.windowHeight = options.height;
  runtimeOptions.audio = RuntimeAudio::Device;
  runtimeOptions.dataDir = options.dataDir;
  std::string error;
  auto runtime = Runtime::Create(runtimeOptions, &error);
  if (!runtime) {
    std::fprintf(stderr, "tiltball: %s\n", error.c_str());
    return 1;
  }
  Window& window = runtime->GetDisplay()->GetWindow();
  if (options.fullscreen) window.SetFullscreen(true);

  input::SdlSource sdl;
  sdl.AddEventListener([&window](const SDL_Event& event) { window.HandleEvent(event); });
  runtime->SetInputSource(&sdl);

  const std::string loadError = runtime->Start(options.scene);
  if (!loadError.empty()) {
    std::fprintf(stderr, "tiltball: scene \"%s\" cannot be loaded:\n%s\n", options.scene.c_str(), loadError.c_str());
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!window.CloseRequested() && !sdl.QuitRequested()) {
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    runtime->Step(seconds);
  }
  runtime->SetInputSource(nullptr);
  return 0;
}

}  // namespace tb
