// SPDX-License-Identifier: MIT
// tiltball: plays the game, or runs one of the headless tools.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/autoplay_command.h"
#include "app/check_command.h"
#include "app/play_command.h"
#include "app/prefs_command.h"
#include "app/replay_command.h"
#include "app/shot_command.h"
#include "app/sim_command.h"
#include "platform/core/log.h"
#include "platform/core/memory_policy.h"
#include "platform/prefs/prefs.h"

#ifndef TILTBALL_VERSION
// Declares the whole command line, parses it once and passes control to the one function that does
// the chosen job, whose result becomes the exit code. Options are bound to the structs in main,
// which therefore have to outlive the parse; the command pointers are kept to ask afterwards which
// subcommand was given. Everything must be registered before the parse, and the flags read only
// after it. The version here is the fallback for a build that defines none.
#define TILTBALL_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
  tb::memory_policy::ReturnLargeBlocksWhenFreed();
  CLI::App app{
      "Tiltball: roll a ball through 25 stages by tilting.\n"
      "With no subcommand it plays in a window."};
  app.set_version_flag("--version", std::string("tiltball ") + TILTBALL_VERSION);
  // None or one: with none, control falls through to RunPlay at the end, and two are a parse
  // error.
  app.require_subcommand(0, 1);

  tb::PlayOptions play;
  tb::AddPlayOptions(app, play);

  tb::SimOptions sim;
  auto* simCommand = app.add_subcommand("sim", "run the game headless on a virtual clock and write a trace");
  // Not marked required, since a replay can supply the scene and the parser would otherwise reject
  // a run with --replay alone.
  simCommand->add_option("--scene", sim.scene, "scene to start from (required unless --replay gives it)");
  // The option is kept because its count, read after the parse, tells a typed value from the
  // default.
  auto* simFrames =
      simCommand->add_option("--frames", sim.frames, "frames to run (a replay: its own length)")->capture_default_str();
  simCommand->add_option("--input", sim.input,
                         "input script, JSON lines: {\"frame\":N, \"accel\":[x,y,z] (g), "
                         "\"axes\":{\"Horizontal\":h,\"Vertical\":v}, \"touch\":count, "
                         "\"pointer\":{\"x\":px,\"y\":px,\"down\":bool}, \"click\":\"object name\", "
                         "\"pause\":bool, \"command\":\"back\"|\"restart\"|\"up\"|\"down\"|\"left\"|\"right\"}; "
                         "each reading holds from its frame on");
  simCommand->add_option(
      "--trace", sim.trace,
      "trace file ('-' for stdout), JSON lines: per frame "
      "{\"frame\",\"scene\",\"timeScale\",\"time\"}; events {\"event\":\"log\"|\"scene\"|\"ad\",\"frame\",...}; "
      "dumps {\"dump\":NAME,\"frame\",\"active\",\"position\",\"rotation\",\"components\"}");
  simCommand->add_option("--watch", sim.watch,
                         "dump this object every frame (repeatable); 'globals' dumps the shared state");
  simCommand->add_option("--data-dir", sim.dataDir,
                         "folder of the preferences store (with --replay or --monkey the default is in memory only)");
  simCommand->add_option("--fps", sim.fps, "virtual frames per second")->capture_default_str();
  simCommand->add_option("--audio-out", sim.audioOut, "render the sound mix into this WAV file");
  simCommand->add_option("--safe-area", sim.safeArea, "safe area x,y,w,h in screen pixels");
  // CLI11 looks the name up at this moment and throws if it is unknown, so --input has to be added
  // earlier. The exclusion holds in both directions.
  simCommand->add_option("--replay", sim.replay, "play this replay back headless and check its final state")
      ->excludes("--input");
  simCommand->add_option("--record", sim.record,
                         "record the run of the first scene as a replay (and its ghost track beside it, FILE.ghost)");
  // Random play supplies its own input, so it cannot be combined with a script or a replay. It
  // stands after --input, --replay and --record because it names all three.
  simCommand
      ->add_option("--monkey", sim.monkey,
                   "random play from this seed (tilt, keys, touches, taps, button clicks, pause reports); "
                   "prints a summary line and exits 1 on a non-finite body or a minute without a clickable button")
      ->excludes("--input")
      ->excludes("--replay")
      ->excludes("--record");
  simCommand
      ->add_option("--monkey-patience", sim.monkeyPatience,
                   "seconds without a clickable button that the monkey counts as stuck (0: never)")
      ->capture_default_str();

  tb::ShotOptions shot;
  auto* shotCommand =
      app.add_subcommand("shot", "render a scene after some frames into a PNG (needs a display; Xvfb serves)");
  // A required option of a subcommand is only demanded when that subcommand is given, so plain
  // play is not affected.
  shotCommand->add_option("--scene", shot.scene, "scene to render")->required();
  shotCommand->add_option("--frames", shot.frames, "frames to run first")->capture_default_str();
  shotCommand->add_option("--out", shot.out, "PNG file to write")->required();
  shotCommand->add_option("--input", shot.input, "input script (as for sim)");
  shotCommand->add_option("--data-dir", shot.dataDir, "folder of the preferences store");
  shotCommand->add_option("--width", shot.width, "window width in pixels")->capture_default_str();
  shotCommand->add_option("--height", shot.height, "window height in pixels")->capture_default_str();
  shotCommand->add_option("--safe-area", shot.safeArea, "safe area x,y,w,h in screen pixels");
  shotCommand->add_option("--ghost", shot.ghost, "race this ghost track (a .ghost file) in its stage");
  // The name is looked up within shot, so this refers to shot's own --input, not to the one of
  // sim.
  shotCommand->add_option("--replay", shot.replay, "play this replay (from its scene) before the picture")
      ->excludes("--input");

  tb::AutoplayOptions autoplay;
  auto* autoplayCommand = tb::AddAutoplayCommand(app, autoplay);

  tb::ReplayOptions replayOptions;
  auto* replayCommand = tb::AddReplayCommand(app, replayOptions);

  auto* checkCommand = app.add_subcommand("check", "validate every scene and prefab file");

  std::vector<std::string> prefsArgs;
  std::filesystem::path prefsDataDir;
  auto* prefsCommand =
      app.add_subcommand("prefs", "read and write the preferences store: get KEY | set KEY VALUE | list");
  // A positional list that takes the words as they come: "prefs set MasterVolume 80" gives three
  // entries. The parser only insists on at least one.
  prefsCommand->add_option("args", prefsArgs, "get KEY, set KEY VALUE, or list")->required();
  prefsCommand->add_option("--data-dir", prefsDataDir, "folder of the preferences store");

  // Playing and every tool that runs the game take --verbose, before or after the subcommand.
  bool verbose = false;
  const char* verboseHelp = "also show the game's own log lines on the terminal (always in the log file and the trace)";
  // The same variable is bound here and in the loop below, so the flag has one effect wherever it
  // stands.
  app.add_flag("--verbose", verbose, verboseHelp);
  // With an empty filter CLI11 returns every registered subcommand; without an argument it would
  // return only the parsed ones, which is none yet. The loop must therefore follow the last
  // registration.
  for (CLI::App* command : app.get_subcommands({})) {
    // These two do not run the game, so they have no game log lines to show.
    if (command == prefsCommand || command == checkCommand) continue;
    // Adding a name twice throws in CLI11, so a command that brings its own --verbose keeps it.
    if (!command->get_option_no_throw("--verbose")) command->add_flag("--verbose", verbose, verboseHelp);
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version also arrive here as exceptions; exit prints their text and returns 0.
    // CLI11 has a separate code for each kind of error, and all of them become 2, the code for bad
    // arguments.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }

  // Typing --frames with the default number still counts as given, which comparing values could
  // not show.
  sim.framesGiven = simFrames->count() > 0;
  // The game's own log lines go to the log file and the trace; the terminal gets them on request.
  tb::log::SetVerbose(verbose || autoplay.verbose);
  // A command converts to true when it was parsed. At most one can be, so the order of these tests
  // does not matter.
  if (*simCommand) return tb::RunSim(sim);
  if (*replayCommand) return tb::RunReplay(replayOptions);
  if (*shotCommand) return tb::RunShot(shot);
  if (*autoplayCommand) return tb::RunAutoplay(autoplay);
  if (*checkCommand) return tb::RunCheck(std::cout, std::cerr);
  if (*prefsCommand) return tb::RunPrefsCommand(prefsArgs, prefsDataDir, std::cout, std::cerr);
  return tb::RunPlay(play);
}
