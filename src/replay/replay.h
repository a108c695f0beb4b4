// SPDX-License-Identifier: MIT
// A replay: one run of a stage as the input device saw it, frame by frame, with the frame times,
// and everything a fresh program needs to run it again the same way (the clock and the
// process-wide stage state when the stage took over, the screen size). Playing it back gives the
// same result, bit for bit, as the run that made it. The text format is in docs/replay-format.md;
// replay_text.h reads and writes it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/vec.h"
#include "platform/core/engine.h"

namespace tb::replay {

inline constexpr int kFormatVersion = 1;

// What the device held at the end of one frame's input step (after its source and smoothing).
struct FrameInput {
  double seconds = 1.0 / 60;  // real length of the frame, exactly as the clock took it
  Vec3 accel{0.0f, -0.6f, -0.8f};
  float horizontal = 0.0f;
  float vertical = 0.0f;
  int touches = 0;
  int buttons = 0;  // bit 1: mouse button 1 held, bit 2: mouse button 2 held
  Vec2 pointer{};   // primary pointer position, screen pixels, top-left origin
  bool operator==(const FrameInput&) const = default;
};

// Something that happened at one moment of a frame's input step, in order.
struct FrameEvent {
  // Click: a button pressed by name (the tools' scripted clicks), not through the pointer.
  // Command: a key's or controller button's command ("back", "restart", "up", ...).
  enum class Kind { PointerDown, PointerUp, Background, Foreground, Click, Command };
  long frame = 0;  // 0-based index into Replay::frames
  Kind kind = Kind::PointerDown;
  Vec2 at{};         // pointer events: where
  std::string name;  // Click: the button's object name; Command: the command's name
  bool operator==(const FrameEvent&) const = default;
};

enum class Outcome { Unfinished, Goal, Ending, Fail };
const char* OutcomeName(Outcome outcome);

struct Replay {
  std::string scene;        // the stage scene the run played ("Stage3")
  std::string sceneDigest;  // check value of the scene file when recorded ("" unknown)
  std::string source;       // who made it: "play", "autoplay", "sim"
  // The player's tilt settings when the run began ("" all at their defaults), for people and
  // tools reading the file: the frames hold the readings after them, so playback needs none.
  std::string tilt;
  ClockState clock;        // when the scene took over
  int screenWidth = 1080;  // pixels of the screen the UI was laid out on
  int screenHeight = 1920;
  // Plain process-wide values ("Player.isGround" -> true) when the scene took over.
  std::vector<std::pair<std::string, std::string>> state;  // name, JSON text of the value
  bool pointerHeld = false;                                // the primary pointer was held when the scene took over
  Vec2 pointerStart{};
  std::vector<FrameInput> frames;
  std::vector<FrameEvent> events;  // ordered by frame, then as they happened

  // What the run came to.
  Outcome outcome = Outcome::Unfinished;
  double clearTime = -1.0;  // game seconds from the release of the ball to the goal; -1 none
  std::string finalDigest;  // check value of the final state (final_state.h)
  Vec3 finalBall{};         // where the ball was at the end (for people reading the file)
};

}  // namespace tb::replay
