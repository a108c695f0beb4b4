// SPDX-License-Identifier: MIT
#include "platform/input/script_source.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/json_depth.h"
#include "platform/core/reflection.h"
#include "platform/input/input_device.h"

namespace tb::input {
namespace {

using nlohmann::json;

// Turns JSON-lines text into timed device input. FromFile reads the text and hands it to FromText,
// which has ParseInputScript split it into lines and ReadLine check each object, and the first
// problem ends the parse with an error naming the line. The constructor then sorts the lines by
// frame and copies clicks and pauses into a separate action list. Poll walks both lists with
// forward-only positions, so it has to be called with frame numbers that do not go down.
std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The type is tested first because get<double> throws on a value that is not a number.
bool FiniteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Reads one line's object into `out`; returns the problem, or empty.
std::string ReadLine(const json& doc, ScriptLine& out) {
  static const std::vector<std::string> kKeys = {"frame", "accel", "axes",   "touch",  "pointer",
                                                 "click", "pause", "sensor", "command"};
  if (!doc.is_object()) return "each line is a JSON object such as {\"frame\": 10, \"touch\": 1}";
  // Keys are checked before any value is read, so a misspelled key gets a hint instead of being
  // silently ignored.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end()) {
      std::string hint = SuggestName(it.key(), kKeys);
      return "unknown key " + Quote(it.key()) + (hint.empty() ? "" : " (did you mean " + Quote(hint) + "?)") +
             "; the keys are frame, accel, axes, touch, pointer, click, pause, sensor, command";
    }
  }
  // doc is const, and operator[] on a const object requires the key to exist. That is why each
  // lookup here and below comes after contains().
  if (!doc.contains("frame")) return "missing \"frame\" (the frame number the line applies from)";
  const json& frame = doc["frame"];
  // Only JSON integers pass: 10 is accepted, while 10.0 is stored as a float and refused.
  if (!frame.is_number_integer() || frame.get<long long>() < 0) return "\"frame\" must be a whole number 0 or above";
  out.frame = static_cast<long>(frame.get<long long>());

  if (doc.contains("accel")) {
    const json& a = doc["accel"];
    // The limit is tested on the double, before the value is narrowed to float.
    auto tilt = [](const json& v) { return FiniteNumber(v) && std::fabs(v.get<double>()) <= kMaxAcceleration; };
    if (!a.is_array() || a.size() != 3 || !tilt(a[0]) || !tilt(a[1]) || !tilt(a[2])) {
      return "\"accel\" must be [x, y, z], three numbers in g, each from -64 to 64";
    }
    out.accel = Vec3{a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
  }
  if (doc.contains("axes")) {
    const json& axes = doc["axes"];
    if (!axes.is_object()) return "\"axes\" must be an object such as {\"Horizontal\": 1, \"Vertical\": 0}";
    for (auto it = axes.begin(); it != axes.end(); ++it) {
      // Points at the field that the axis fills. An axis the line leaves out stays empty, and Poll
      // then does not touch it.
      std::optional<float>* slot = it.key() == "Horizontal" ? &out.horizontal
                                   : it.key() == "Vertical" ? &out.vertical
                                                            : nullptr;
      if (!slot) return "unknown axis " + Quote(it.key()) + " (the axes are \"Horizontal\" and \"Vertical\")";
      if (!FiniteNumber(it.value()) || std::fabs(it.value().get<double>()) > 1.0) {
        return "axis " + Quote(it.key()) + " must be a number from -1 to 1";
      }
      *slot = it.value().get<float>();
    }
  }
  if (doc.contains("touch")) {
    const json& t = doc["touch"];
    if (!t.is_number_integer() || t.get<long long>() < 0 || t.get<long long>() > 10) {
      return "\"touch\" must be a whole number of fingers from 0 to 10";
    }
    out.touch = static_cast<int>(t.get<long long>());
  }
  if (doc.contains("pointer")) {
    const json& p = doc["pointer"];
    // The order of these tests matters: contains and the lookups of x and y run only once p is
    // known to be an object.
    if (!p.is_object() || !p.contains("x") || !p.contains("y") || !FiniteNumber(p["x"]) || !FiniteNumber(p["y"])) {
      return "\"pointer\" must be {\"x\": pixels, \"y\": pixels, \"down\": true/false}";
    }
    for (auto it = p.begin(); it != p.end(); ++it) {
      if (it.key() != "x" && it.key() != "y" && it.key() != "down") {
        return "unknown pointer key " + Quote(it.key()) + " (the keys are x, y, down)";
      }
    }
    ScriptPointer pointer{p["x"].get<float>(), p["y"].get<float>(), false};
    if (p.contains("down")) {
      if (!p["down"].is_boolean()) return "pointer \"down\" must be true or false";
      pointer.down = p["down"].get<bool>();
    }
    out.pointer = pointer;
    // Without "down" the line is a pure move. After a line with "down": true at frame 10, one with
    // only x and y at frame 12 drags the pointer still pressed.
    out.pointerKeepsDown = !p.contains("down");
  }
  if (doc.contains("click")) {
    if (!doc["click"].is_string() || doc["click"].get<std::string>().empty()) {
      return "\"click\" must be the name of a button's object";
    }
    out.click = doc["click"].get<std::string>();
  }
  if (doc.contains("pause")) {
    if (!doc["pause"].is_boolean()) return "\"pause\" must be true (to the background) or false (back)";
    out.pause = doc["pause"].get<bool>();
  }
  if (doc.contains("sensor")) {
    if (!doc["sensor"].is_boolean()) return "\"sensor\" must be true (a real tilt sensor reports) or false";
    out.sensor = doc["sensor"].get<bool>();
  }
  if (doc.contains("command")) {
    Command command{};
    if (!doc["command"].is_string() || !ParseCommand(doc["command"].get<std::string>(), command)) {
      return "\"command\" must be one of \"back\", \"restart\", \"up\", \"down\", \"left\", \"right\"";
    }
    out.command = command;
  }
  return {};
}

}  // namespace

// Empty text, or text with only blanks and comments, is a valid script and returns an empty
// vector, not nullopt. The caller has to test the optional, not the number of lines.
std::optional<std::vector<ScriptLine>> ParseInputScript(std::string_view text, std::string_view sourceName,
                                                        std::string& error) {
  std::vector<ScriptLine> lines;
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Counted before blank and comment lines are skipped, so the numbers in errors match what an
    // editor shows.
    ++lineNumber;
    start = end + 1;
    // Files with CRLF line ends leave a '\r' here, since the text is split at '\n' only.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    const std::string where = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": ";
    // Nesting is checked on the raw text, so a line with a depth problem never reaches
    // json::parse. The problem text up to its first ", " is replaced by the script's own name and
    // line number.
    if (std::string problem = json_depth::DepthProblem(line); !problem.empty()) {
      error =
          std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + problem.substr(problem.find(", ") + 2);
      return std::nullopt;
    }
    // With exceptions off, bad JSON comes back as a discarded value, which the next test turns
    // into an error.
    json doc = json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
      error = where + "not valid JSON: " + std::string(line.substr(0, 80));
      return std::nullopt;
    }
    ScriptLine parsed;
    parsed.lineNumber = lineNumber;
    if (std::string problem = ReadLine(doc, parsed); !problem.empty()) {
      error = where + problem;
      return std::nullopt;
    }
    lines.push_back(std::move(parsed));
    if (end == text.size()) break;
  }
  return lines;
}

ScriptSource::ScriptSource(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {
  // The sort must be stable: lines naming the same frame are applied in file order, so a press
  // followed by a release stays in that order.
  std::stable_sort(lines_.begin(), lines_.end(),
                   [](const ScriptLine& a, const ScriptLine& b) { return a.frame < b.frame; });
  for (const ScriptLine& line : lines_) {
    // Runs after the sort, so actionFrames_ ascends and matches actions_ index by index. A line
    // with both keys yields its click before its pause.
    if (line.click) {
      actions_.push_back({ScriptAction::Kind::Click, *line.click, false, line.lineNumber});
      actionFrames_.push_back(line.frame);
    }
    if (line.pause) {
      actions_.push_back({ScriptAction::Kind::Pause, {}, *line.pause, line.lineNumber});
      actionFrames_.push_back(line.frame);
    }
  }
}

std::unique_ptr<ScriptSource> ScriptSource::FromText(std::string_view text, std::string_view sourceName,
                                                     std::string& error) {
  auto lines = ParseInputScript(text, sourceName, error);
  if (!lines) return nullptr;
  return std::make_unique<ScriptSource>(std::move(*lines));
}

std::unique_ptr<ScriptSource> ScriptSource::FromFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot read the input script";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(text.str(), file.string(), error);
}

// The lines are sorted, so the last one has the highest frame. An empty script gives 0.
long ScriptSource::LastFrame() const { return lines_.empty() ? 0 : lines_.back().frame; }

void ScriptSource::Poll(InputDevice& device, const InputFrame& frame) {
  // Lines naming this frame (or, for frame 0, the time before the first frame) apply now.
  while (nextLine_ < lines_.size() && lines_[nextLine_].frame <= frame.frame) {
    // Each line is used once. If polling goes from frame 118 to 120, a line for 119 is applied at
    // 120 as well.
    const ScriptLine& line = lines_[nextLine_++];
    if (line.accel) device.SetAcceleration(*line.accel);
    if (line.horizontal) device.SetAxisValue(Axis::Horizontal, *line.horizontal);
    if (line.vertical) device.SetAxisValue(Axis::Vertical, *line.vertical);
    if (line.touch) touch_ = *line.touch;
    if (line.sensor) sensor_ = *line.sensor;
    // Unlike the readings, a command does not hold: when its line is applied later than the frame
    // it names, the command is dropped.
    if (line.command && line.frame == frame.frame) device.GiveCommand(*line.command);
    if (line.pointer) {
      // The move comes before the press test below, so a press on the same line lands at the new
      // position.
      device.PointerMove({line.pointer->x, line.pointer->y});
      if (!line.pointerKeepsDown) pointerDown_ = line.pointer->down;
    }
    // Press and release within one line-set are applied in order, so a line that lifts the
    // pointer after one that pressed it in the same frame still gives a press and a release.
    const bool wantHeld = pointerDown_ || touch_ > 0;
    // A finger and the scripted button share one pointer. Comparing the wanted state with the
    // device's sends only changes: with touch at 1, a line with "down": false does not release
    // until touch returns to 0.
    if (wantHeld && !device.PointerHeld()) device.PointerDown(device.PointerPosition());
    if (!wantHeld && device.PointerHeld()) device.PointerUp(device.PointerPosition());
  }
  device.SetTouchCount(touch_);

  const size_t first = nextAction_;
  while (nextAction_ < actions_.size() && actionFrames_[nextAction_] <= frame.frame) ++nextAction_;
  // The span points into actions_, which does not change after construction. It covers just the
  // actions passed in this poll and is empty when there are none.
  frameActions_ = std::span<const ScriptAction>(actions_.data() + first, nextAction_ - first);
}

}  // namespace tb::input
