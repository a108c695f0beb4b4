// SPDX-License-Identifier: MIT
#include "content_support.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace tb::test {

using nlohmann::json;

// Runs the command-line tool on a scene inside a private temporary folder and turns the trace it
// writes into JSON values for tests to query. Sim prepares the arguments and input script, Tool
// adds the environment, and the parsed lines land in a SimRun together with the tool's result. The
// SimRun queries scan the trace or the output from the top, so results keep file order and a
// single lookup gives the first match.
std::vector<std::string> SimRun::ScenesLoaded() const {
  std::vector<std::string> scenes;
  for (const auto& line : trace) {
    if (line.value("event", "") == "scene") scenes.push_back(line.value("name", ""));
  }
  return scenes;
}

int SimRun::FrameOfLoad(const std::string& scene) const {
  for (const auto& line : trace) {
    if (line.value("event", "") == "scene" && line.value("name", "") == scene) return line.value("frame", -1);
  }
  return -1;
}

json SimRun::Dump(const std::string& name, int frame) const {
  for (const auto& line : trace) {
    if (line.value("dump", "") == name && line.value("frame", -1) == frame) return line;
  }
  // Converts to a JSON null, so callers can test the result with is_null().
  return nullptr;
}

std::vector<std::string> SimRun::ProblemLines() const {
  std::vector<std::string> problems;
  std::istringstream lines(tool.output);
  for (std::string line; std::getline(lines, line);) {
    // Only the copy is lowered, so "Error: x" matches "error" but is reported as printed.
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("warning") != std::string::npos || lower.find("error") != std::string::npos) {
      problems.push_back(line);
    }
  }
  return problems;
}

ContentRun::ContentRun(std::string firstRoot) : firstRoot_(std::move(firstRoot)) {
  // The process id separates test processes running at once, and the counter separates objects
  // within one process: "-4321-0", then "-4321-1".
  static std::atomic<int> counter{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("tiltball-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir_);
}

ContentRun::~ContentRun() {
  // The error_code overload reports a failed removal without throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

ToolResult ContentRun::Tool(const std::vector<std::string>& args) const {
  // A first root "a" gives "a:" plus the game's assets; an empty one adds no stray colon.
  const std::string roots = (firstRoot_.empty() ? "" : firstRoot_ + ":") + TILTBALL_GAME_ASSETS;
  return RunTool(args, {"TILTBALL_ASSETS=" + roots, "ALSOFT_DRIVERS=null", "SDL_AUDIODRIVER=dummy"});
}

SimRun ContentRun::Sim(const std::string& scene, int frames, const std::vector<json>& input,
                       const std::vector<std::string>& watch) const {
  const auto trace = (dir_ / "trace.jsonl").string();
  std::vector<std::string> args = {"sim",
                                   "--scene",
                                   scene,
                                   "--frames",
                                   std::to_string(frames),
                                   "--trace",
                                   trace,
                                   "--data-dir",
                                   (dir_ / "data").string()};
  if (!input.empty()) {
    const auto script = (dir_ / "input.jsonl").string();
    // The stream closes at the end of this block, so the script is fully written before the tool
    // starts.
    std::ofstream out(script);
    for (const auto& line : input) out << line.dump() << "\n";
    args.insert(args.end(), {"--input", script});
  }
  for (const auto& name : watch) args.insert(args.end(), {"--watch", name});
  SimRun run;
  run.tool = Tool(args);
  for (const auto& line : ReadLines(trace)) {
    if (!line.empty()) run.trace.push_back(json::parse(line, nullptr, false));
  }
  // Removed so that a later Sim on this object cannot read an old trace. The "data" folder stays
  // until the destructor.
  std::filesystem::remove(trace);
  return run;
}

std::string ContentData() { return std::string(TILTBALL_TEST_DATA) + "/content"; }

std::vector<std::string> GameScenes() {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened sets `error` and yields no entries, so the list comes back
  // empty.
  for (const auto& entry : std::filesystem::directory_iterator(TILTBALL_SCENES_DIR, error)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting makes it repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tb::test
