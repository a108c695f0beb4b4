// SPDX-License-Identifier: MIT
// The game as a player runs it, measured: every stage along its solution replay headless (game
// seconds per wall second, where each frame's time goes, heap allocations in steady play), the
// physics step of the heaviest stage beside the same bodies on bare Bullet, loading the largest
// stage, the stage select screen's loading bar, start-up to the title's first frame, and frames
// in a window. Each measurement prints one `RESULT {json}` line; bench/run_all.sh runs them all.
#include <sys/resource.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "alloc_counter.h"
#include "bare_mirror.h"
#include "frame_phases.h"
#include "menus/stage_select_loading.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/memory_policy.h"
#include "platform/core/object.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/physics_system.h"
#include "platform/render/display.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/runtime/early_start.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_data.h"
#include "platform/ui/font.h"
#include "platform/ui/slider.h"
#include "replay/final_state.h"
#include "replay/replay_player.h"
#include "stage/player.h"
#include "stage/stage_state.h"
#include "stage_runs.h"

namespace tb::game_bench {
namespace {

// Turns one parsed subcommand into runs of the game, with or without a window, and prints their
// figures. main fills a single Options and hands it to one Run function, which gets its Runtime
// from NewRuntime. The stage and physics measurements take a replay from GetStageRun and drive it
// through PlayIn, whose frame callback decides whether a plain Step or a probed FramePhases frame
// is measured. Repeated timings are collected per repetition and reduced by Median. State left by
// an earlier runtime has to be cleared before the next one is made, which NewRuntime does first.
struct Options {
  // Empty means every stage that StageNames finds in the scene folder; RunSelect uses just the
  // last entry.
  std::vector<std::string> stages;
  std::string solutions = TILTBALL_SOURCE_DIR "/tests/solutions";
  int runs = 3;
  bool window = false;
  int warmup = 120;              // frames of a stage before steady play is counted
  long maxFrames = 0;            // stop a playback after this many frames (0: the whole run)
  float shadowDistance = -1.0f;  // >= 0: the sun's shadow distance instead of the stage's (0: no shadows)
  bool passTimes = false;        // in a window: time each pass of the renderer (waits for the driver after each)
};

// Takes the vector by value, so sorting leaves the caller's order alone; RunLoad relies on that to
// read its first repetition with front(). {3, 1, 2} gives 2, {1, 2, 3, 4} gives 2.5 and an empty
// list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// This clock adds up the CPU time of every thread in the process, so with several busy threads it
// can advance faster than wall time.
double ProcessCpu() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The high-water mark of the whole process, which never falls: a stage measured late in a run
// reports at least the peak of the stages before it. Linux gives ru_maxrss in kilobytes.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Flushed at once so that a script reading a pipe gets each line when it is measured, and keeps
// the finished ones if a later measurement dies.
void Print(const nlohmann::json& result) {
  std::printf("RESULT %s\n", result.dump().c_str());
  std::fflush(stdout);
}

// Gives null with `error` set by Runtime::Create when no runtime can be made. The clean-up comes
// first because single instances outlive the runtime that filled them. Preferences stay in memory,
// so a measured run does not depend on saved ones.
std::unique_ptr<Runtime> NewRuntime(bool window, std::string& error) {
  ForgetLastRuntime();
  RuntimeOptions options;
  options.memoryPrefs = true;
  options.window = window;
  options.windowWidth = 540;
  options.windowHeight = 960;
  return Runtime::Create(options, &error);
}

// One playback of a stage's run.
struct Playback {
  long frames = 0;
  double gameSeconds = 0.0;  // the run's own seconds of play
  double wall = 0.0;
  double cpu = 0.0;
  // Also true when there was nothing to compare: a replay without a digest, or a playback cut off
  // before the replay finished. It stays false when the scene did not start.
  bool sameEnd = false;               // ended in the recorded final state
  std::vector<uint32_t> allocations;  // per frame
  // drawCalls is a sum while the playback runs and becomes the mean over all its frames, warm-up
  // included, at the end of PlayIn.
  double drawCalls = 0, maxDrawCalls = 0;
  double steadyWall = 0.0;        // wall seconds of the frames after the warm-up
  double steadyProcessCpu = 0.0;  // CPU seconds of every thread (a software renderer's too) in them
  long steadyFrames = 0;
  long outcomeFrame = -1;  // the frame that cleared the stage (or started the ending), if one did
  double passMs[static_cast<int>(FramePass::Count)] = {};  // summed over the steady frames
  // Read once, after the scene has started and before its first measured frame.
  int rigidBodies = 0, staticColliders = 0;
};

// Plays `run` in `runtime` (fresh); `frame` runs one frame of the given seconds.
Playback PlayIn(Runtime& runtime, const StageRun& run, const Options& options,
                const std::function<void(double)>& frame) {
  Playback out;
  // Lives on this stack frame while the engine and the runtime hold its address, so each return
  // below has to unhook it first.
  replay::ReplayPlayer player(run.replay);
  Engine& engine = runtime.GetEngine();
  // The player is both the input source and a system of the engine, and is hooked up in both roles
  // before the scene starts.
  runtime.SetInputSource(&player);
  engine.AddSystem(&player);
  // An empty string means the scene started. Otherwise the default Playback goes back, with zero
  // frames and sameEnd false, which RunStages turns into a failing exit status.
  if (const std::string error = runtime.Start(run.replay.scene); !error.empty()) {
    std::fprintf(stderr, "%s: %s\n", run.replay.scene.c_str(), error.c_str());
    engine.RemoveSystem(&player);
    runtime.SetInputSource(nullptr);
    return out;
  }
  // Done after Start, since the lights are objects of the loaded scene. A distance of 0 switches
  // shadows off, a positive one switches them on, and the default of -1 leaves the stage's own
  // setting.
  if (options.shadowDistance >= 0.0f) {
    for (const auto& object : engine.Objects()) {
      if (auto* sun = object->GetComponent<DirectionalLight>()) {
        sun->shadows = options.shadowDistance > 0.0f;
        sun->shadowDistance = options.shadowDistance;
      }
    }
  }
  const PhysicsStats stats = runtime.Physics().Stats();
  out.rigidBodies = stats.rigidBodies;
  out.staticColliders = stats.staticColliders;
  out.allocations.reserve(run.replay.frames.size() + 16);
  // Bounds the loop should the player never finish. A replay of 1000 frames may take 1600 here,
  // and --max-frames 300 lowers that to 300.
  long limit = static_cast<long>(run.replay.frames.size()) + 600;
  if (options.maxFrames > 0) limit = std::min(limit, options.maxFrames);
  // Null without a display; the draw call and pass figures then stay at zero.
  Renderer* renderer = runtime.GetDisplay() ? &runtime.GetDisplay()->GetRenderer() : nullptr;
  if (renderer) renderer->SetPassTiming(options.passTimes);
  const double start = Now(), startCpu = ThreadCpu();
  // Starting values for a playback that ends before the warm-up does; steadyFrames is then 0.
  double steadyStart = start, steadyCpu = ProcessCpu();
  while (!player.Finished() && out.frames < limit) {
    const double seconds = player.FrameSeconds();
    // Tested before the frame runs, so with a warm-up of 120 the frames 0 to 119 are left out and
    // frame 120 is the first one counted.
    if (out.frames == options.warmup) {
      steadyStart = Now();
      steadyCpu = ProcessCpu();
    }
    // Brackets the frame call alone: allocations by the bookkeeping below, such as a vector
    // growing, are not charged to the game.
    const size_t before = HeapAllocationCount();
    frame(seconds);
    out.allocations.push_back(static_cast<uint32_t>(HeapAllocationCount() - before));
    // Latched on the first frame that shows either flag, because AllocationSummary uses it as the
    // end of steady play.
    if (out.outcomeFrame < 0 && (stage::State().goalFlg || stage::State().endingFlg)) out.outcomeFrame = out.frames;
    // Frames before the player reports its start count towards wall time and frames, but not
    // towards seconds of play.
    if (player.Started()) out.gameSeconds += seconds;
    if (renderer) {
      const double calls = renderer->LastFrameStats().drawCalls;
      out.drawCalls += calls;
      out.maxDrawCalls = std::max(out.maxDrawCalls, calls);
      // Pass times cover steady frames only, unlike the draw calls above, so the reader divides
      // them by steadyFrames.
      if (out.frames >= options.warmup) {
        for (int p = 0; p < static_cast<int>(FramePass::Count); ++p)
          out.passMs[p] += renderer->LastFrameStats().passMs[p];
      }
    }
    ++out.frames;
  }
  // Read before the digest is worked out, which keeps that cost out of the wall time.
  const double end = Now();
  out.wall = end - start;
  out.cpu = ThreadCpu() - startCpu;
  out.steadyWall = end - steadyStart;
  out.steadyProcessCpu = ProcessCpu() - steadyCpu;
  out.steadyFrames = std::max<long>(0, out.frames - options.warmup);
  if (renderer && out.frames) out.drawCalls /= static_cast<double>(out.frames);
  // The order of the tests matters: the digest of the engine's state is computed only when the
  // replay has one and was played to its end. It also has to come before the player is unhooked
  // and the runtime goes away.
  out.sameEnd =
      run.replay.finalDigest.empty() || !player.Finished() || replay::FinalDigest(engine) == run.replay.finalDigest;
  engine.RemoveSystem(&player);
  runtime.SetInputSource(nullptr);
  return out;
}

// Steady-play allocations: the frames after the warm-up and before the stage's outcome (the goal
// frame writes the clear key and lays out its message for the first time).
nlohmann::json AllocationSummary(const Playback& p, int warmup) {
  long total = 0, frames = 0;
  std::vector<long> where;
  // The outcome frame itself is excluded: with a warm-up of 120 and the goal on frame 900, frames
  // 120 to 899 are summed. If the outcome comes before the warm-up ends, the loop does not run and
  // the totals are zero.
  const size_t end = p.outcomeFrame >= 0 ? static_cast<size_t>(p.outcomeFrame) : p.allocations.size();
  for (size_t i = static_cast<size_t>(warmup); i < end && i < p.allocations.size(); ++i) {
    if (!p.allocations[i]) continue;
    total += p.allocations[i];
    ++frames;
    // Keeps the first eight frame numbers as a starting point for a search; the totals still cover
    // all the frames.
    if (where.size() < 8) where.push_back(static_cast<long>(i));
  }
  return {{"steady_allocations", total}, {"frames_allocating", frames}, {"first_allocating_frames", where}};
}

// Stages named on the command line are used as given, in their order and without a look at the
// scene folder.
std::vector<std::string> StagesOrAll(const Options& options) {
  if (!options.stages.empty()) return options.stages;
  return StageNames(TILTBALL_SOURCE_DIR "/assets/scenes");
}

nlohmann::json SharesOf(const FramePhases& phases) {
  nlohmann::json shares;
  const double total = phases.TotalSeconds();
  for (int s = 0; s < static_cast<int>(Share::Count); ++s) {
    const double seconds = phases.Seconds(static_cast<Share>(s));
    // Percent with one decimal: 0.1234 s of 1 s becomes round(123.4) / 10 = 12.3. With no time
    // recorded each share is 0, which avoids a division by zero.
    shares[ShareName(static_cast<Share>(s))] = total > 0 ? std::round(1000.0 * seconds / total) / 10.0 : 0.0;
  }
  return shares;
}

// ---- stages headless (or in a window) ----
int RunStages(const Options& options) {
  // Becomes 1 when a stage has no run or its last playback ended differently from the recording;
  // the remaining stages are still measured.
  int status = 0;
  for (const std::string& stage : StagesOrAll(options)) {
    StageRun run;
    std::string error;
    if (!GetStageRun(stage, options.solutions, run, error)) {
      Print({{"what", options.window ? "window" : "stage"}, {"stage", stage}, {"error", error}});
      status = 1;
      continue;
    }
    // Times are kept for each repetition and reported as medians. Frame counts, allocations, draw
    // calls and pass times come from the last playback alone.
    std::vector<double> walls, cpus, steadyFps, frameCpuMs;
    Playback last;
    for (int r = 0; r < options.runs; ++r) {
      auto runtime = NewRuntime(options.window, error);
      // Without a runtime no stage can be measured, so this ends the whole command, while a stage
      // without a run is just skipped.
      if (!runtime) {
        Print({{"what", "stage"}, {"stage", stage}, {"error", error}});
        return 1;
      }
      Runtime& rt = *runtime;
      // A plain Step with no probes around its parts, so the wall and CPU figures carry no probe
      // cost.
      last = PlayIn(rt, run, options, [&rt](double s) { rt.Step(s); });
      walls.push_back(last.wall);
      cpus.push_back(last.cpu);
      // Frames per second of steady play alone; loading and warm-up are not in it.
      if (last.steadyWall > 0) steadyFps.push_back(static_cast<double>(last.steadyFrames) / last.steadyWall);
      if (last.steadyFrames > 0)
        frameCpuMs.push_back(1e3 * last.steadyProcessCpu / static_cast<double>(last.steadyFrames));
    }
    // One more playback with the probes, for the shares.
    nlohmann::json shares;
    double physicsStepUs = 0;
    {
      auto runtime = NewRuntime(options.window, error);
      // Declared after the runtime it refers to, so it is destroyed before it. The probed
      // playback's own Playback is dropped; only the shares and the step time are kept.
      FramePhases phases(*runtime);
      PlayIn(*runtime, run, options, [&phases](double s) { phases.Frame(s); });
      shares = SharesOf(phases);
      const long steps = runtime->Physics().Stats().steps;
      // Divided by physics steps, not by frames, since a frame need not hold exactly one step:
      // 0.03 s over 6000 steps is 5 us.
      physicsStepUs = steps ? 1e6 * phases.PhysicsStepSeconds() / static_cast<double>(steps) : 0.0;
    }
    const double wall = Median(walls), cpu = Median(cpus);
    nlohmann::json result = {{"what", options.window ? "window" : "stage"},
                             {"stage", stage},
                             {"replay", run.source},
                             {"frames", last.frames},
                             {"game_seconds", last.gameSeconds},
                             {"same_end", last.sameEnd},
                             {"wall_s", wall},
                             {"cpu_s", cpu},
                             {"game_s_per_wall_s", wall > 0 ? last.gameSeconds / wall : 0.0},
                             {"game_s_per_cpu_s", cpu > 0 ? last.gameSeconds / cpu : 0.0},
                             {"us_per_frame", 1e6 * wall / static_cast<double>(std::max(1L, last.frames))},
                             {"physics_step_us", physicsStepUs},
                             {"rigid_bodies", last.rigidBodies},
                             {"static_colliders", last.staticColliders},
                             {"share_percent", shares},
                             {"runs", options.runs},
                             {"peak_kb", PeakKilobytes()}};
    result.update(AllocationSummary(last, options.warmup));
    // These figures mean something only when frames are really drawn, so a headless result leaves
    // the keys out.
    if (options.window) {
      result["fps"] = Median(steadyFps);
      result["fps_min_run"] = steadyFps.empty() ? 0.0 : *std::min_element(steadyFps.begin(), steadyFps.end());
      result["all_threads_cpu_ms_per_frame"] = Median(frameCpuMs);
      result["draw_calls_mean"] = last.drawCalls;
      result["draw_calls_max"] = last.maxDrawCalls;
      // Sums over the steady frames become milliseconds per frame: 240 ms over 600 frames is 0.4.
      if (options.passTimes && last.steadyFrames > 0) {
        nlohmann::json passes;
        for (int p = 0; p < static_cast<int>(FramePass::Count); ++p) {
          passes[kFramePassNames[p]] = last.passMs[p] / static_cast<double>(last.steadyFrames);
        }
        result["pass_ms"] = passes;
      }
    }
    if (!last.sameEnd) status = 1;
    Print(result);
  }
  return status;
}

// ---- physics: the engine's step against the same bodies on bare Bullet ----
int RunPhysics(const Options& options) {
  const std::vector<std::string> stages = StagesOrAll(options);
  for (const std::string& stage : stages) {
    StageRun run;
    std::string error;
    if (!GetStageRun(stage, options.solutions, run, error)) {
      Print({{"what", "physics"}, {"stage", stage}, {"error", error}});
      continue;
    }
    // cleanUs holds the engine measured without the mirror; beside engineUs it shows how much the
    // mirror's presence disturbs the engine's own step.
    std::vector<double> engineUs, bareUs, ratios, cleanUs;
    long begins = 0, ends = 0, steps = 0;
    int objects = 0;
    for (int r = 0; r < options.runs; ++r) {
      // The engine alone.
      {
        // The inner block destroys this runtime before the mirrored one is created, so the two
        // never exist together.
        auto runtime = NewRuntime(false, error);
        FramePhases phases(*runtime);
        PlayIn(*runtime, run, options, [&phases](double s) { phases.Frame(s); });
        const long n = runtime->Physics().Stats().steps;
        cleanUs.push_back(n ? 1e6 * phases.PhysicsStepSeconds() / static_cast<double>(n) : 0.0);
      }
      // The engine with bare Bullet stepping the same bodies after each of its steps.
      auto runtime = NewRuntime(false, error);
      FramePhases phases(*runtime);
      // Made from the runtime's physics world while the scene is still to be started by PlayIn. It
      // is declared last and so goes first, before the world it refers to.
      BareMirror mirror(runtime->Physics().Internal().world.World());
      // Has to be set before PlayIn, or the mirror would miss steps. Each engine step is followed
      // by a bare step of the same length, so both sides see the same work.
      phases.SetAfterPhysicsStep([&mirror](float seconds) { mirror.Step(seconds); });
      PlayIn(*runtime, run, options, [&phases](double s) { phases.Frame(s); });
      steps = mirror.Steps();
      objects = mirror.Objects();
      // The mirror's note time falls within the engine's measured step and is taken off: (0.60 s -
      // 0.12 s) over 6000 steps is 80 us. The max keeps a playback without steps from dividing by
      // zero.
      const double e =
          1e6 * (phases.PhysicsStepSeconds() - mirror.NoteSeconds()) / static_cast<double>(std::max(1L, steps));
      const double b = 1e6 * mirror.StepSeconds() / static_cast<double>(std::max(1L, steps));
      engineUs.push_back(e);
      bareUs.push_back(b);
      // A ratio is formed within each repetition, where both sides ran under the same conditions,
      // and the median is taken over the ratios. 80 us against 50 us gives 1.6.
      ratios.push_back(b > 0 ? e / b : 0.0);
      begins = mirror.ContactBegins();
      ends = mirror.ContactEnds();
    }
    Print({{"what", "physics"},
           {"stage", stage},
           {"steps", steps},
           {"objects", objects},
           {"engine_us_per_step", Median(engineUs)},
           {"engine_alone_us_per_step", Median(cleanUs)},
           {"bare_us_per_step", Median(bareUs)},
           {"ratio", Median(ratios)},
           {"bare_contact_begins", begins},
           {"bare_contact_ends", ends},
           {"runs", options.runs}});
  }
  return 0;
}

// ---- loading a stage: parse, build, first frame ----
int RunLoad(const Options& options) {
  for (const std::string& stage : StagesOrAll(options)) {
    std::vector<double> parse, build, first, total, startTotal;
    size_t objects = 0;
    for (int r = 0; r < options.runs; ++r) {
      std::string error;
      {
        auto runtime = NewRuntime(false, error);
        // Started after the runtime exists, so creating it is not part of the load time.
        const double t0 = Now();
        std::vector<std::string> errors;
        // Parsing is called on its own here so that it can be timed apart from building; Start
        // below does the whole load in one call.
        auto data = ParseSceneFile(assets::Resolve("scenes/" + stage + ".json"), stage, errors);
        const double t1 = Now();
        if (!data) {
          Print({{"what", "load"}, {"stage", stage}, {"error", errors.empty() ? "parse" : errors.front()}});
          return 1;
        }
        // An empty string means the scene was built.
        if (const std::string e = runtime->GetEngine().LoadSceneNow(*data); !e.empty()) {
          Print({{"what", "load"}, {"stage", stage}, {"error", e}});
          return 1;
        }
        const double t2 = Now();
        // The first frame is timed by itself, as work put off until something is first updated or
        // drawn lands here and not in the build.
        runtime->Step();
        const double t3 = Now();
        objects = runtime->GetEngine().Objects().size();
        parse.push_back(t1 - t0);
        build.push_back(t2 - t1);
        first.push_back(t3 - t2);
        // The sum of the three parts, taken from the same four clock readings, so nothing falls
        // between them.
        total.push_back(t3 - t0);
      }
      {
        // The same through the runtime's own start.
        auto runtime = NewRuntime(false, error);
        // The clock starts after the runtime is made, as in the block above, so total and start
        // time can be compared.
        const double t0 = Now();
        runtime->Start(stage);
        runtime->Step();
        startTotal.push_back(Now() - t0);
      }
    }
    // The first repetition decodes the stage's pictures (sky faces, textures); later ones find
    // them in the asset cache, as a stage played again does.
    Print({{"what", "load"},
           {"stage", stage},
           {"objects", objects},
           {"cold_parse_ms", 1e3 * parse.front()},
           {"cold_build_ms", 1e3 * build.front()},
           {"cold_first_frame_ms", 1e3 * first.front()},
           {"cold_total_ms", 1e3 * total.front()},
           {"parse_ms", 1e3 * Median(parse)},
           {"build_ms", 1e3 * Median(build)},
           {"first_frame_ms", 1e3 * Median(first)},
           {"total_ms", 1e3 * Median(total)},
           {"start_and_first_frame_ms", 1e3 * Median(startTotal)},
           {"runs", options.runs}});
  }
  return 0;
}

// ---- the stage select screen's loading bar ----
int RunSelect(const Options& options) {
  const std::vector<std::string> stages = StagesOrAll(options);
  // StageNames sorts by number, so by default this is the highest-numbered stage; with --stage it
  // is the last one given.
  const std::string stage = stages.empty() ? "Stage1" : stages.back();
  std::string error;
  auto runtime = NewRuntime(options.window, error);
  if (!runtime || !runtime->Start("StageSelect").empty()) {
    Print({{"what", "select"}, {"error", "StageSelect does not start: " + error}});
    return 1;
  }
  // Ten frames let the screen get past its own first frames, so their cost does not show up in the
  // bar's timings.
  for (int i = 0; i < 10; ++i) runtime->Step();
  Engine& engine = runtime->GetEngine();
  // The button is looked up by name, such as \"Stage12Btn\" for Stage12, and has to carry the
  // loading component with its slider set.
  GameObject* button = engine.Find(stage + "Btn");
  auto* loading = button ? button->GetComponent<StageSelectLoading>() : nullptr;
  if (!loading || !loading->slider) {
    Print({{"what", "select"}, {"stage", stage}, {"error", "no loading button or bar"}});
    return 1;
  }
  Slider* slider = loading->slider;
  // Begins the load directly, with no simulated tap; the loop below then watches it frame by
  // frame.
  loading->NextScene();
  std::vector<float> values;
  std::vector<double> frameMs;
  double longest = 0;
  // Ends when the active scene changes, or after 600 frames if it never does; scene_after in the
  // result tells which.
  for (int frame = 0; frame < 600 && engine.ActiveSceneName() == "StageSelect"; ++frame) {
    const double t0 = Now();
    runtime->Step();
    const double ms = 1e3 * (Now() - t0);
    // The slider belongs to the scene that has just been left, so it must not be read after the
    // switch. This frame's time is listed in frame_ms but stays out of longest_frame_ms.
    if (engine.ActiveSceneName() != "StageSelect") {
      frameMs.push_back(ms);
      break;
    }
    // Three decimals, so tiny float differences do not count as movement of the bar.
    values.push_back(std::round(1000.0f * slider->value) / 1000.0f);
    frameMs.push_back(ms);
    longest = std::max(longest, ms);
  }
  std::vector<float> distinct = values;
  // Removes neighbouring repeats only, which counts the bar's visible moves: 0, 0, 0.5, 0.5, 0.9
  // leaves 3 values.
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  Print({{"what", "select"},
         {"stage", stage},
         {"frames_to_switch", frameMs.size()},
         {"bar_values", values},
         {"distinct_bar_values", distinct.size()},
         {"frame_ms", frameMs},
         {"longest_frame_ms", longest},
         {"scene_after", engine.ActiveSceneName()}});
  return 0;
}

// ---- what a first load pays: fonts, textures, skies decoded from their files ----
int RunAssets(const Options&) {
  std::string error;
  auto runtime = NewRuntime(false, error);  // for the asset roots
  nlohmann::json times;
  // Records wall time beside this thread's CPU time; a wall figure well above the other points to
  // waiting or to work done elsewhere. Each item is loaded once, since a repeat could be served
  // from a cache.
  auto time = [&times](const std::string& name, const std::function<void()>& load) {
    const double t0 = Now(), c0 = ThreadCpu();
    load();
    times[name] = {{"wall_ms", 1e3 * (Now() - t0)}, {"thread_cpu_ms", 1e3 * (ThreadCpu() - c0)}};
  };
  time("fonts", [] { Font::Default(); });
  for (const char* texture : {"floor_tile", "goal_checker", "wood_planks", "metal_plate", "crate", "jump_pad"}) {
    time(std::string("texture ") + texture, [texture] { LoadTexture(texture); });
  }
  // Loads Skybox1 to Skybox6 by name as materials.
  for (int sky = 1; sky <= 6; ++sky) {
    const std::string name = "Skybox" + std::to_string(sky);
    time("sky " + name, [name] { LoadMaterial(name); });
  }
  Print({{"what", "assets"}, {"cold", times}});
  return 0;
}

// ---- start-up: process start to the title's first frame ----
int RunStartup(const Options& options) {
  // As the game starts (app/play_command.cpp): the parse and the pictures on workers meanwhile.
  std::optional<EarlyStart> early;
  // Created before the runtime so that its work overlaps the runtime's creation. Without a window
  // it stays empty and Start takes the plain path.
  if (options.window) early.emplace("Title");
  std::string error;
  auto runtime = NewRuntime(options.window, error);
  // Both forms of Start return an error text, and an empty one means the title is up. The runtime
  // is tested first because it may be null.
  if (!runtime || !(early ? runtime->Start("Title", *early) : runtime->Start("Title")).empty()) {
    Print({{"what", "startup"}, {"error", "Title does not start: " + error}});
    return 1;
  }
  runtime->Step();
  if (early) early->Finish();
  timespec now;
  // Real time and not a monotonic clock, so that whoever launched the process can subtract the
  // moment it noted before the launch.
  clock_gettime(CLOCK_REALTIME, &now);
  // Whole microseconds, rounded down: 5 s and 2,500,999 ns become 5,002,500.
  const long long unixUs = static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000;
  Print(
      {{"what", "startup"}, {"window", options.window}, {"first_frame_unix_us", unixUs}, {"peak_kb", PeakKilobytes()}});
  return 0;
}

}  // namespace
}  // namespace tb::game_bench

int main(int argc, char** argv) {
  // Set before anything else so that it already holds for the allocations that follow.
  tb::memory_policy::ReturnLargeBlocksWhenFreed();  // as the game does
  using namespace tb::game_bench;
  CLI::App app{"Tiltball measured as a player runs it; each figure is a RESULT {json} line"};
  // Exactly one subcommand per call, so each process measures one thing.
  app.require_subcommand(1, 1);
  Options options;
  // Every subcommand binds its options to the same Options object; as only one of them is parsed,
  // they cannot overwrite each other.
  auto common = [&options](CLI::App* command) {
    command->add_option("--stage", options.stages, "stage scenes (default: every Stage<N>.json)");
    command->add_option("--solutions", options.solutions, "folder of the solution replays")->capture_default_str();
    command->add_option("--runs", options.runs, "repetitions (medians)")->capture_default_str();
    command->add_flag("--window", options.window, "open a 540 x 960 window and draw (needs a display)");
    return command;
  };
  auto* stages = common(app.add_subcommand("stages", "every stage along its solution replay"));
  stages->add_option("--warmup", options.warmup, "frames before steady play")->capture_default_str();
  stages->add_option("--shadow-distance", options.shadowDistance,
                     "the sun's shadow distance in metres instead of the stage's (0: no shadows)");
  stages->add_flag("--pass-times", options.passTimes,
                   "in a window: each pass of the renderer timed (waiting for the driver after each), pass_ms");
  stages->add_option("--max-frames", options.maxFrames, "stop each playback after this many frames (0: whole run)")
      ->capture_default_str();
  auto* physics = common(app.add_subcommand("physics", "the engine's physics step beside bare Bullet"));
  auto* load = common(app.add_subcommand("load", "parse, build and first frame of a stage"));
  auto* select = common(app.add_subcommand("select", "the stage select screen's loading bar, frame by frame"));
  auto* assetTimes = common(app.add_subcommand("assets", "decoding the fonts, textures and skies the first time"));
  auto* startup = common(app.add_subcommand("startup", "prints the wall clock at the title's first frame"));
  // The macro returns from main itself on a parse error or on --help.
  CLI11_PARSE(app, argc, argv);
  // Keeps the engine's log lines off the terminal while figures are printed.
  tb::log::SetEchoToStderr(false);
  if (stages->parsed()) return RunStages(options);
  if (physics->parsed()) return RunPhysics(options);
  if (load->parsed()) return RunLoad(options);
  if (select->parsed()) return RunSelect(options);
  if (startup->parsed()) return RunStartup(options);
  if (assetTimes->parsed()) return RunAssets(options);
  return 2;
}
