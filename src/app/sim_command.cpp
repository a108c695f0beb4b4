// SPDX-License-Identifier: MIT
#include "app/sim_command.h"

#include <cstdio>

#include "app/monkey.h"
#include "app/replay_command.h"
#include "app/script_actions.h"
#include "app/trace.h"
#include "app/window_options.h"
#include "platform/audio/audio.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/state_dump.h"
#include "platform/input/script_source.h"
#include "platform/runtime/runtime.h"

namespace tb {
namespace {

// Virtual frames per second: a frame of a second at most (the engine drops longer hitches), and no
// faster than a frame time that still moves the clock by a useful step.
constexpr double kMinFps = 1.0;
constexpr double kMaxFps = 10000.0;

}  // namespace

int RunSim(const SimOptions& options) {
  // NaN passes every comparison but this one; infinity would freeze the clock at frames of 0 s.
  if (!(options.fps >= kMinFps && options.fps <= kMaxFps)) {
    std::fprintf(stderr, "tiltball sim: --fps must be a number from %g to %g, not %g\n", kMinFps, kMaxFps, options.fps);
    return 2;
  }
  if (!options.safeArea.empty() && !ApplySafeAreaOption(options.safeArea)) return 2;

  SimReplay replays;
  std::string scene = options.scene;
  long frameCount = options.frames;
  if (!replays.Prepare(options.replay, options.record, scene, frameCount, options.framesGiven)) return 1;
  if (scene.empty()) {
    std::fprintf(stderr, "tiltball sim: --scene or --replay is required\n");
    return 2;
  }

  std::string error;
  std::unique_ptr<input::ScriptSource> script;
  if (!options.input.empty()) {
    script = input::ScriptSource::FromFile(options.input, error);
    if (!script) {
      std::fprintf(stderr, "tiltball sim: %s\n", error.c_str());
      return 1;
    }
  } else {
    script = std::make_unique<input::ScriptSource>(std::vector<input::ScriptLine>{});
  }

  TraceWriter trace;
  if (!trace.Open(options.trace, &error)) {
    std::fprintf(stderr, "tiltball sim: %s\n", error.c_str());
    return 1;
  }

  RuntimeOptions runtimeOptions;
  runtimeOptions.dataDir = options.dataDir;
  // Playing a replay back or random play must not touch the player's own progress and settings:
  // unless a folder is named they run on a store in memory, as `tiltball replay` does.
  runtimeOptions.memoryPrefs = options.dataDir.empty() && (!options.replay.empty() || options.monkey);
  runtimeOptions.frameSeconds = 1.0 / options.fps;
  // A stage select press loads on a thread; on the virtual clock the run waits for the file so
  // that the load ends on the same frame however busy the machine is.
  runtimeOptions.loadsWaitForFiles = true;
  if (!options.audioOut.empty()) {
    runtimeOptions.audio = RuntimeAudio::Loopback;
    runtimeOptions.audioOut = options.audioOut;
  }
  auto runtime = Runtime::Create(runtimeOptions, &error);
  if (!runtime) {
    std::fprintf(stderr, "tiltball sim: %s\n", error.c_str());
    return 1;
  }
  Engine& engine = runtime->GetEngine();
  runtime->SetInputSource(script.get());
  replays.Attach(*runtime, script.get());
  std::unique_ptr<Monkey> monkey;
  if (options.monkey) {
    monkey = std::make_unique<Monkey>(engine, *options.monkey, options.monkeyPatience);
    runtime->SetInputSource(monkey.get());
    engine.AddSystem(monkey.get());
  }

  const int logHandler = log::AddHandler([&](log::Level level, std::string_view text) {
    if (level != log::Level::Info) return;
    trace.Write({{"event", "log"}, {"frame", engine.FrameCount()}, {"text", std::string(text)}});
  });
  const int eventListener = events::AddListener([&](std::string_view kind) {
    trace.Write({{"event", std::string(kind)}, {"frame", engine.FrameCount()}});
  });
  engine.SetSceneListener([&](const std::string& name) {
    trace.Write({{"event", "scene"}, {"frame", engine.FrameCount()}, {"name", name}});
  });

  ScriptActions actions(engine, script.get());
  actions.SetAfterTicks([&] {
    if (!trace.Enabled()) return;
    const long frame = engine.FrameCount();
    trace.Write({{"frame", frame},
                 {"scene", engine.ActiveSceneName()},
                 {"timeScale", engine.TimeScale()},
                 {"time", engine.GameTime()}});
    for (const std::string& name : options.watch) {
      nlohmann::json line;
      if (name == "globals") {
        line = DumpGlobals();
      } else {
        line = DumpObjectNamed(engine, name);
        if (line.is_null()) line = {{"active", false}, {"found", false}};
      }
      line["dump"] = name;
      line["frame"] = frame;
      trace.Write(line);
    }
  });
  engine.AddSystem(&actions);

  int status = 0;
  const std::string loadError = runtime->Start(scene);
  if (!loadError.empty()) {
    std::fprintf(stderr, "tiltball sim: scene \"%s\" cannot be loaded:\n%s\n", scene.c_str(), loadError.c_str());
    status = 1;
  } else {
    engine.SetLoadErrorListener([&](const std::string& message) {
      std::fprintf(stderr, "tiltball sim: %s\n", message.c_str());
      status = 1;
    });
    const long frames = std::max(frameCount, 0L);
    for (long i = 0; i < frames; ++i) {
      runtime->Step(replays.NextFrameSeconds(runtimeOptions.frameSeconds));
      if (monkey && !monkey->Faults().empty()) break;
    }
  }
  if (monkey) {
    std::printf("%s\n", monkey->Summary().c_str());
    for (const std::string& fault : monkey->Faults()) std::fprintf(stderr, "tiltball sim: monkey: %s\n", fault.c_str());
    if (!monkey->Faults().empty()) status = 1;
    engine.RemoveSystem(monkey.get());
    runtime->SetInputSource(nullptr);
  }

  if (loadError.empty()) status |= replays.Finish(*runtime);

  if (!options.audioOut.empty()) {
    std::string audioError;
    if (!runtime->Audio().Finish(&audioError)) {
      std::fprintf(stderr, "tiltball sim: the sound file is incomplete: %s\n", audioError.c_str());
      status = 1;
    }
  }
  engine.RemoveSystem(&actions);
  engine.SetSceneListener(nullptr);
  log::RemoveHandler(logHandler);
  events::RemoveListener(eventListener);
  runtime.reset();
  return status;
}

}  // namespace tb
