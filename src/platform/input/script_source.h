// SPDX-License-Identifier: MIT
// ScriptSource: the input of `tiltball sim --input FILE`, JSON lines such as
//   {"frame": 120, "accel": [0.1, -0.6, -0.8]}
//   {"frame": 130, "axes": {"Horizontal": 1, "Vertical": 0}, "touch": 1}
//   {"frame": 140, "pointer": {"x": 540, "y": 960, "down": true}}
//   {"frame": 200, "click": "PauseButton"}
//   {"frame": 300, "pause": true}
//   {"frame": 0, "sensor": true}     (the device has a real tilt sensor, as a phone has)
//   {"frame": 320, "command": "back"}      (also "restart", "up", "down", "left", "right")
// Each reading takes effect on exactly the frame named and holds until a later line changes it.
// Before any line the device is at rest (the neutral tilt, nothing pressed). A touch count above
// 0 holds the primary pointer like a finger (at the last pointer position). Blank lines and lines
// starting with '#' are skipped. "click" and "pause" are one-frame actions that the program
// applies itself (ui::Click, Engine::SendApplicationPause): FrameActions() lists them.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/vec.h"
#include "platform/input/input_device.h"
#include "platform/input/source.h"

namespace tb::input {

struct ScriptPointer {
  float x = 0.0f;  // screen pixels, top-left origin
  float y = 0.0f;
  bool down = false;
};

struct ScriptLine {
  int lineNumber = 0;  // 1-based line in the file
  long frame = 0;
  std::optional<Vec3> accel;
  std::optional<float> horizontal;
  std::optional<float> vertical;
  std::optional<int> touch;
  std::optional<ScriptPointer> pointer;
  bool pointerKeepsDown = false;  // the pointer line had no "down": the press state stays
  std::optional<std::string> click;
  std::optional<bool> pause;
  std::optional<bool> sensor;
  std::optional<Command> command;  // given on that frame only
};

// A one-frame action for the program to apply, in file order.
struct ScriptAction {
  enum class Kind { Click, Pause };
  Kind kind = Kind::Click;
  std::string objectName;  // Click: the button's object name
  bool paused = false;     // Pause: true = the application goes to the background
  int lineNumber = 0;
};

// Parses the whole text; on the first bad line returns nothing and sets `error` to
// "<sourceName>:<line>: <what is wrong>".
std::optional<std::vector<ScriptLine>> ParseInputScript(std::string_view text, std::string_view sourceName,
                                                        std::string& error);

class ScriptSource : public InputSource {
 public:
  explicit ScriptSource(std::vector<ScriptLine> lines);
  // Null with `error` set when the file cannot be read or a line is bad.
  static std::unique_ptr<ScriptSource> FromFile(const std::filesystem::path& file, std::string& error);
  static std::unique_ptr<ScriptSource> FromText(std::string_view text, std::string_view sourceName, std::string& error);

  void Poll(InputDevice& device, const InputFrame& frame) override;
  bool HasTiltSensor() const override { return sensor_; }
  // The clicks and pause reports of the frame polled last (empty on frames without any).
  std::span<const ScriptAction> FrameActions() const { return frameActions_; }
  // The last frame any line names (tools run at least this long).
  long LastFrame() const;

 private:
  std::vector<ScriptLine> lines_;  // sorted by frame, file order kept within a frame
  std::vector<ScriptAction> actions_;
  std::vector<long> actionFrames_;  // frame of each action, ascending
  size_t nextLine_ = 0;
  size_t nextAction_ = 0;
  std::span<const ScriptAction> frameActions_;
  int touch_ = 0;
  bool pointerDown_ = false;
  bool sensor_ = false;
};

}  // namespace tb::input
