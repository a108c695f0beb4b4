// SPDX-License-Identifier: MIT
// The autopilot: plays a stage along its route with tilt input only, the way a careful player
// holds the phone. It is an input source: each frame it looks at the ball, the camera and the
// objects the route names, and sets the device's tilt (and the one touch that releases the ball).
//
// Steering law: the route gives a wanted velocity (pure pursuit along each straight leg, slowing
// for stops, riding with moving points); the velocity error asks for an acceleration; sideways
// tilt turns the camera until forward tilt can deliver it (as the ball steers relative to the
// camera), and forward tilt delivers its share along the camera's heading. The tilt always stays
// a reading a real device gives: |accel| = 1 g.
#pragma once

#include <string>

#include "common/vec.h"
#include "platform/input/source.h"
#include "replay/final_state.h"
#include "replay/route.h"

namespace tb {
class Engine;
class GameObject;
}  // namespace tb

namespace tb::replay {

class Autopilot : public input::InputSource {
 public:
  enum class State { Starting, Running, Done, Failed };
  static constexpr double kStepTimeout = 30.0;  // game seconds a step may take

  explicit Autopilot(Route route);
  void Poll(input::InputDevice& device, const input::InputFrame& frame) override;
  // It steers the plain law: the player's tilt settings would only get in its way.
  bool DeliversFinalTilt() const override { return true; }

  State GetState() const { return state_; }
  // Why the run failed: "step 3 (waitFor "Lift" near [0, 0, 20]) not done in 30 game seconds".
  const std::string& Failure() const { return failure_; }
  int StepIndex() const { return stepIndex_; }

 private:
  struct Control {
    Vec3 velocity{};    // wanted ball velocity (world, y ignored)
    bool hold = false;  // holding still: no heading changes for small corrections
  };
  void BeginStep(Engine& engine, const GameObject& ball);
  bool StepDone(Engine& engine, const GameObject& ball, double now);
  Control Want(Engine& engine, const GameObject& ball, float seconds);
  Vec3 Steer(const GameObject& ball, const Control& control, float seconds);
  Vec3 RidingPoint(Engine& engine, std::string_view object, Vec3 local, bool& found) const;
  void Fail(std::string why);

  Route route_;
  State state_ = State::Starting;
  std::string failure_;
  int stepIndex_ = 0;
  int startFrames_ = 0;        // frames since the release
  bool stageStarted_ = false;  // the stage's first frame has run: its flags are its own
  bool touched_ = false;
  double stepStart_ = 0.0;  // game time when the step began
  Vec3 legStart_{};         // where the ball was when the step began
  Vec3 target_{};           // the step's point in world space (this frame)
  Vec3 lastTarget_{};
  Vec3 targetVelocity_{};  // how fast the point moves (riding)
  Vec3 ridingLocal_{};     // the point in the ridden object's frame
  bool targetKnown_ = false;
  Vec3 tilt_;
  StaticFlag startFlg_{"GameController.startFlg"};
  StaticFlag pauseFlg_{"GameController.pauseFlg"};
  StaticFlag goalFlg_{"Player.goalFlg"};
  StaticFlag endingFlg_{"Player.endingFlg"};
  StaticFlag gameoverFlg_{"Player.gameoverFlg"};
  StaticFlag isGround_{"Player.isGround"};
};

}  // namespace tb::replay
