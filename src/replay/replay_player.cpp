// SPDX-License-Identifier: MIT
#include "replay/replay_player.h"

#include "platform/core/log.h"
#include "platform/input/input_device.h"
#include "platform/input/screen.h"
#include "platform/ui/ui.h"
#include "replay/final_state.h"

namespace tb::replay {

// Feeds a recorded run into the input device, one recorded frame per Poll. Loading the replay's
// scene starts it by restoring clock, screen size and state; from then on `next_` and `nextEvent_`
// walk the frames and events side by side. The host must ask FrameSeconds before it runs each
// frame, because Poll moves on to the next one.
ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

double ReplayPlayer::FrameSeconds() const {
  return started_ && next_ < replay_.frames.size() ? replay_.frames[next_].seconds : 1.0 / 60;
}

// Scenes loaded before the replay's own are ignored, and a reload of it does not start the run
// again.
void ReplayPlayer::AfterSceneLoad(const std::string& sceneName) {
  if (started_ || sceneName != replay_.scene) return;
  Begin();
}

void ReplayPlayer::Begin() {
  started_ = true;
  Engine::Current().RestoreClock(replay_.clock);
  screen::SetSize(replay_.screenWidth, replay_.screenHeight);
  refused_ = RestoreState(replay_.state);
  for (const std::string& why : refused_) log::Warning("replay: " + why + "; it stays as it is");
}

void ReplayPlayer::Poll(input::InputDevice& device, const input::InputFrame&) {
  if (!started_ || next_ >= replay_.frames.size()) return;
  if (!primed_) {
    // The pointer as it stood when the scene took over, without a press or release of its own.
    primed_ = true;
    device.PointerMove(replay_.pointerStart);
    if (replay_.pointerHeld != device.PointerHeld()) {
      if (replay_.pointerHeld)
        device.PointerDown(replay_.pointerStart);
      else
        device.PointerUp(replay_.pointerStart);
      device.BeginFrame();
      device.BeginFrame();
    }
  }
  const FrameInput& frame = replay_.frames[next_];
  // Counts on the events being ordered by frame: the walk stops at the first one of a later frame,
  // so frames without events cost one comparison.
  while (nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame == static_cast<long>(next_)) {
    const FrameEvent& event = replay_.events[nextEvent_++];
    switch (event.kind) {
      case FrameEvent::Kind::PointerDown: device.PointerDown(event.at); break;
      case FrameEvent::Kind::PointerUp: device.PointerUp(event.at); break;
      case FrameEvent::Kind::Background: Engine::Current().SendApplicationPause(true); break;
      case FrameEvent::Kind::Foreground: Engine::Current().SendApplicationPause(false); break;
      case FrameEvent::Kind::Click:
        if (!ui::Click(event.name)) log::Warning("replay: \"" + event.name + "\" did not click");
        break;
      case FrameEvent::Kind::Command: {
        input::Command command{};
        if (input::ParseCommand(event.name, command)) device.GiveCommand(command);
        break;
      }
    }
  }
  // Set after the events, so the device ends the step with the values recorded for its end,
  // whatever the events did.
  device.SetAcceleration(frame.accel);
  device.SetAxisValue(input::Axis::Horizontal, frame.horizontal);
  device.SetAxisValue(input::Axis::Vertical, frame.vertical);
  device.SetTouchCount(frame.touches);
  // A `buttons` of 2 is button 1 alone, 4 is button 2 alone, 6 is both.
  device.SetButton(1, (frame.buttons & 2) != 0);
  device.SetButton(2, (frame.buttons & 4) != 0);
  device.PointerMove(frame.pointer);
  ++next_;
}

}  // namespace tb::replay
