// SPDX-License-Identifier: MIT
#include "app/autoplay_command.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/runtime/runtime.h"
#include "replay/autopilot.h"
#include "replay/final_state.h"
#include "replay/replay_text.h"
#include "replay/run_tracker.h"

namespace tb {
namespace {

// The main camera's heading about world up, degrees from +Z toward +X.
float HeadingDegrees() {
  const Camera* camera = MainCamera();
  if (!camera) return 0.0f;
  const Vec3 f = camera->Forward();
  // With x as the first argument, +Z gives 0, +X gives 90 and -X gives -90; the camera's pitch
  // drops out because y is ignored.
  return std::atan2(f.x, f.z) * 57.29578f;
}

}  // namespace

// CLI11 keeps references to the option fields and fills them during parsing, so the options object
// must outlive the parse. The app owns the returned subcommand.
CLI::App* AddAutoplayCommand(CLI::App& app, AutoplayOptions& options) {
  CLI::App* command = app.add_subcommand(
      "autoplay", "play a stage headless along its \"route\" with tilt input only, and write the replay");
  command->add_option("--scene", options.scene, "the stage scene (\"Stage3\")")->required();
  command->add_option("--out", options.out, "write the replay of the run to this file");
  command->add_option("--data-dir", options.dataDir, "folder of the preferences store (default: in memory only)");
  command->add_flag("--verbose", options.verbose, "print a line for each finished step of the route");
  command->add_option("--trace", options.trace,
                      "write a JSON line per frame: {\"frame\",\"step\",\"ball\":[x,y,z],\"velocity\":[..],"
                      "\"tilt\":[..],\"ground\"}");
  return command;
}

// Returns 0 only when the pilot completes its route, the recorded run ends in a goal or ending,
// and any requested replay is written; otherwise 1. The pilot supplies the input while the tracker
// records the run and hands it over through a callback.
int RunAutoplay(const AutoplayOptions& options) {
  std::string error;
  replay::Route route;
  if (!replay::LoadRoute(options.scene, route, error)) {
    std::fprintf(stderr, "tiltball autoplay: %s\n", error.c_str());
    return 1;
  }

  RuntimeOptions runtimeOptions;
  runtimeOptions.dataDir = options.dataDir;
  runtimeOptions.memoryPrefs = options.dataDir.empty();
  auto runtime = Runtime::Create(runtimeOptions, &error);
  if (!runtime) {
    std::fprintf(stderr, "tiltball autoplay: %s\n", error.c_str());
    return 1;
  }
  Engine& engine = runtime->GetEngine();
  replay::Autopilot pilot(route);
  runtime->SetInputSource(&pilot);
  replay::RunTracker tracker(engine, runtime->Input(), {.record = true, .source = "autoplay"});
  replay::Replay run;
  bool haveRun = false;
  tracker.SetOnRun([&](const replay::Replay& finished) {
    // Later runs are dropped so they cannot overwrite the first; haveRun also ends the frame loop.
    if (haveRun) return;  // only the stage's own run
    run = finished;
    haveRun = true;
  });
  engine.AddSystem(&tracker);
  bool loadFailed = false;
  // Start reports its own failure through its return value; this listener lets a load that fails
  // during play stop the loop.
  engine.SetLoadErrorListener([&](const std::string& message) {
    std::fprintf(stderr, "tiltball autoplay: %s\n", message.c_str());
    loadFailed = true;
  });

  const std::string loadError = runtime->Start(options.scene);
  if (!loadError.empty()) {
    std::fprintf(stderr, "tiltball autoplay: scene \"%s\" cannot be loaded:\n%s\n", options.scene.c_str(),
                 loadError.c_str());
    engine.RemoveSystem(&tracker);
    return 1;
  }

  std::FILE* trace = nullptr;
  if (!options.trace.empty()) {
    trace = std::fopen(options.trace.string().c_str(), "w");
    // A trace that cannot be opened is reported but not fatal: the pointer stays null and
    // traceFrame does nothing.
    if (!trace) std::fprintf(stderr, "tiltball autoplay: cannot write %s\n", options.trace.string().c_str());
  }
  replay::StaticFlag grounded("Player.isGround");
  auto traceFrame = [&] {
    const GameObject* ball = engine.Find("Player");
    // Frames without a ball get no line, so frame numbers in the trace can have gaps.
    if (!trace || !ball) return;
    const Vec3 p = ball->GetTransform().Position();
    const RigidBody* body = ball->GetComponent<RigidBody>();
    const Vec3 v = body ? body->Velocity() : Vec3{};
    const Vec3 a = runtime->Input().Device().Acceleration();
    // dump() without an indent keeps each object on one line, and this JSON type sorts its keys,
    // so they come out alphabetically rather than in the order given here.
    const nlohmann::json line = {{"frame", engine.FrameCount()}, {"step", pilot.StepIndex()},
                                 {"ball", {p.x, p.y, p.z}},      {"velocity", {v.x, v.y, v.z}},
                                 {"tilt", {a.x, a.y, a.z}},      {"ground", grounded.Get()},
                                 {"heading", HeadingDegrees()}};
    std::fprintf(trace, "%s\n", line.dump().c_str());
  };

  // Every step has its own time limit; this only stops a run that something else holds up.
  const long frameLimit = static_cast<long>((route.steps.size() + 2) * replay::Autopilot::kStepTimeout * 60.0);
  // Index of the first route step not yet printed; used only for verbose output.
  int reportedStep = 0;
  long frames = 0;
  while (frames < frameLimit && !loadFailed && !haveRun) {
    runtime->Step();
    ++frames;
    // Traced after the step, so a line shows the state the frame ended in.
    traceFrame();
    if (options.verbose) {
      // A loop, because the pilot may pass several steps in one frame. The second condition covers
      // a pilot that is Done while its index still points at the last step: with three steps and
      // both indices at 2, step 2 is printed and reportedStep becomes 3.
      while (reportedStep < pilot.StepIndex() ||
             (reportedStep == pilot.StepIndex() && pilot.GetState() == replay::Autopilot::State::Done)) {
        const Vec3 p = replay::BallPosition(engine);
        std::printf("%s: %s done at %.2f s, ball at [%.2f, %.2f, %.2f]\n", options.scene.c_str(),
                    route.steps[reportedStep].Describe().c_str(), engine.Clock().gameTime, p.x, p.y, p.z);
        ++reportedStep;
        // Leaves before the condition is tested again, so route.steps is never indexed past its
        // end.
        if (reportedStep >= static_cast<int>(route.steps.size())) break;
      }
    }
    // Checked after the verbose output, otherwise the last step would go unprinted.
    if (pilot.GetState() == replay::Autopilot::State::Done || pilot.GetState() == replay::Autopilot::State::Failed) {
      break;
    }
  }
  if (trace) std::fclose(trace);
  // The loop can end on the pilot's state with haveRun still false. Finishing the tracker before
  // the verdict lets a run handed over only now still count.
  tracker.Finish();
  engine.RemoveSystem(&tracker);
  // The listener captures locals of this function by reference, so it must not stay attached to
  // the engine.
  engine.SetLoadErrorListener(nullptr);

  int status = 0;
  const Vec3 ball = haveRun ? run.finalBall : Vec3{};
  // Both are required: reaching the end of the route does not prove a goal, and a run that ends
  // before the pilot is Done counts as a failure.
  if (pilot.GetState() == replay::Autopilot::State::Done &&
      (run.outcome == replay::Outcome::Goal || run.outcome == replay::Outcome::Ending)) {
    std::printf("%s: goal in %.3f s of game time (%zu frames)\n", options.scene.c_str(), run.clearTime,
                run.frames.size());
  } else {
    status = 1;
    // The most specific reason wins: the pilot's own message, then a failed load, then the frame
    // count.
    const std::string why = pilot.GetState() == replay::Autopilot::State::Failed ? pilot.Failure()
                            : loadFailed ? std::string("a scene could not be loaded")
                                         : "the run did not finish in " + std::to_string(frames) + " frames";
    std::fprintf(stderr, "tiltball autoplay: %s failed: %s; the ball is at [%.2f, %.2f, %.2f]\n", options.scene.c_str(),
                 why.c_str(), ball.x, ball.y, ball.z);
  }
  // A failed run is written too, if the tracker delivered one, but the confirmation is printed
  // only on success. A write error turns a successful run into status 1.
  if (!options.out.empty() && haveRun) {
    if (!replay::WriteFile(options.out, run, error)) {
      std::fprintf(stderr, "tiltball autoplay: %s\n", error.c_str());
      status = 1;
    } else if (status == 0) {
      std::printf("replay written to %s\n", options.out.string().c_str());
    }
  }
  // The pilot is declared after the runtime and so is destroyed before it; clearing the source
  // keeps the runtime from pointing at a dead object.
  runtime->SetInputSource(nullptr);
  return status;
}

}  // namespace tb
