// SPDX-License-Identifier: MIT
#include "replay/autopilot.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/reflection.h"
#include "platform/input/input_device.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"

namespace tb::replay {
namespace {

// Ball drive as the game applies it (force per unit of steering, by speed tier).
constexpr float kDriveStrength = 75.0f;
constexpr float kNeutralTilt = 0.6f;  // the game counts a.y = -0.6 as level

// Steering law.
constexpr float kVelocityTime = 0.3f;        // s to close a velocity error
constexpr float kLookahead = 1.2f;           // m along the leg that pure pursuit aims at
constexpr float kBraking = 2.5f;             // m/s^2 the approach to a stop plans with
constexpr float kHoldGain = 1.5f;            // 1/s: wanted speed per metre off a holding point
constexpr float kCameraTurnPerFrame = 3.0f;  // degrees per frame per g of sideways tilt
constexpr float kTurnFrames = 6.0f;          // frames to face the wanted acceleration, at the most
constexpr float kHoldDeadband = 0.1f;        // m/s: smaller velocity errors at a holding point do not turn the view
constexpr float kHoldTurn = 0.5f;            // g of sideways tilt at most while holding a point
constexpr float kRollingShare = 0.7f;        // of a push that a rolling ball takes as acceleration
constexpr float kStopSpeed = 0.3f;           // m/s: at rest
constexpr float kMaxForwardTilt = 1.0f;      // t = a.y + 0.6 from -0.4 (device upright) to 1
constexpr float kQuantum = 0.001f;           // g: tilt readings are rounded to this
constexpr int kSettleFrames = 10;            // frames at rest after the release, until the ball sits

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

float Quantize(float v) { return std::round(v / kQuantum) * kQuantum; }

// The share of sideways tilt in the steering, as the game sets it from the speed tier.
float SideShare(float speed) {
  if (speed < 2.2f) return 0.1f;
  if (speed < 2.5f) return 0.3f;
  return 0.4f;
}

float TierFactor(float speed) {
  if (speed < 2.2f) return 1.0f;
  if (speed < 2.5f) return 1.2f;
  return 2.0f;
}

// Angle in degrees from `from` to `to` about world up, positive turning +Z toward +X.
float SignedAngle(Vec3 from, Vec3 to) {
  const float cross = from.z * to.x - from.x * to.z;
  const float dot = from.x * to.x + from.z * to.z;
  return std::atan2(cross, dot) * 57.29578f;
}

GameObject* FindActive(Engine& engine, std::string_view name) { return engine.Find(name); }

bool SwitchPressed(const GameObject& object, bool& found) {
  Component* component = object.GetComponent("ButtonOnOff");
  found = component != nullptr;
  if (!component) return false;
  bool pressed = false;
  for (const char* name : {"buttonOnOff", "buttonStay"}) {
    if (const FieldInfo* field = component->Type().FindField(name); field && field->dump) {
      nlohmann::json value;
      field->dump(*component, value);
      pressed = pressed || (value.is_boolean() && value.get<bool>());
    }
  }
  return pressed;
}

const GameObject* NearestGoal(const Engine& engine, Vec3 from) {
  const GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& object : engine.Objects()) {
    if (!object->ActiveInHierarchy() || object->IsDestroyPending() || !object->CompareTag("Goal")) continue;
    const float d = Distance(Flat(object->GetTransform().Position()), Flat(from));
    if (!best || d < bestDistance) {
      best = object.get();
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

Autopilot::Autopilot(Route route) : route_(std::move(route)), tilt_(input::kRestAcceleration) {}

void Autopilot::Fail(std::string why) {
  state_ = State::Failed;
  failure_ = std::move(why);
}

Vec3 Autopilot::RidingPoint(Engine& engine, std::string_view object, Vec3 local, bool& found) const {
  const GameObject* carrier = FindActive(engine, object);
  found = carrier != nullptr;
  return carrier ? carrier->GetTransform().TransformPoint(local) : Vec3{};
}

void Autopilot::Poll(input::InputDevice& device, const input::InputFrame& frame) {
  device.SetTouchCount(0);
  if (state_ == State::Done || state_ == State::Failed || !Engine::HasCurrent()) {
    device.SetAcceleration(input::kRestAcceleration);
    return;
  }
  Engine& engine = Engine::Current();
  const GameObject* ball = engine.Find("Player");
  if (!ball) {
    device.SetAcceleration(input::kRestAcceleration);
    return;
  }
  if (!stageStarted_) {
    // Input comes before the stage's first-frame hooks, which reset the stage flags: until
    // then they still hold how the last stage of this process ended.
    stageStarted_ = true;
    device.SetAcceleration(input::kRestAcceleration);
    return;
  }
  const double now = engine.Clock().gameTime;
  const float seconds = std::max(frame.unscaledSeconds * frame.timeScale, 1e-4f);

  if (goalFlg_.Get() || endingFlg_.Get()) {
    state_ = State::Done;
    device.SetAcceleration(input::kRestAcceleration);
    return;
  }
  if (gameoverFlg_.Get()) {
    const RouteStep* step = stepIndex_ < static_cast<int>(route_.steps.size()) ? &route_.steps[stepIndex_] : nullptr;
    Fail("the ball fell into a fail zone during " + (step ? step->Describe() : std::string("the start")));
    device.SetAcceleration(input::kRestAcceleration);
    return;
  }

  if (state_ == State::Starting) {
    // The release: one touch once the fade-in has finished, then the device held level until
    // the ball sits on the floor.
    device.SetAcceleration(input::kRestAcceleration);
    if (!touched_) {
      if (startFlg_.Get()) {
        device.SetTouchCount(1);
        touched_ = true;
      }
      return;
    }
    if (pauseFlg_.Get()) return;
    if (++startFrames_ < kSettleFrames) return;
    state_ = State::Running;
    BeginStep(engine, *ball);
  }

  // Several steps can finish in one frame (a switch already pressed, a wait of 0).
  for (int guard = 0; guard < 8 && StepDone(engine, *ball, now); ++guard) {
    if (++stepIndex_ >= static_cast<int>(route_.steps.size())) {
      // Past the goal step without the goal: the goal step's own check reports it.
      Fail("the route ended without reaching the goal");
      device.SetAcceleration(input::kRestAcceleration);
      return;
    }
    BeginStep(engine, *ball);
  }
  if (state_ == State::Failed) {
    device.SetAcceleration(input::kRestAcceleration);
    return;
  }
  if (now - stepStart_ > kStepTimeout) {
    Fail(route_.steps[stepIndex_].Describe() + " not done in 30 game seconds");
    device.SetAcceleration(input::kRestAcceleration);
    return;
  }
  if (frame.timeScale <= 0.0f) {
    device.SetAcceleration(tilt_);
    return;
  }
  tilt_ = Steer(*ball, Want(engine, *ball, seconds), seconds);
  device.SetAcceleration(tilt_);
}

void Autopilot::BeginStep(Engine& engine, const GameObject& ball) {
  const RouteStep& step = route_.steps[stepIndex_];
  stepStart_ = engine.Clock().gameTime;
  legStart_ = ball.GetTransform().Position();
  targetVelocity_ = {};
  targetKnown_ = true;
  Vec3 point = legStart_;
  switch (step.kind) {
    case RouteStep::Kind::To: point = step.point; break;
    case RouteStep::Kind::Goal:
      if (const GameObject* goal = NearestGoal(engine, legStart_))
        point = goal->GetTransform().Position();
      else
        targetKnown_ = false;
      break;
    default: break;  // holding still where the step began
  }
  if (!step.riding.empty()) {
    if (const GameObject* carrier = FindActive(engine, step.riding)) {
      ridingLocal_ = carrier->GetTransform().InverseTransformPoint(point);
    } else {
      targetKnown_ = false;
    }
  }
  target_ = lastTarget_ = point;
}

bool Autopilot::StepDone(Engine& engine, const GameObject& ball, double now) {
  const RouteStep& step = route_.steps[stepIndex_];
  const Vec3 p = ball.GetTransform().Position();
  const RigidBody* body = ball.GetComponent<RigidBody>();
  const Vec3 v = body ? body->Velocity() : Vec3{};
  switch (step.kind) {
    case RouteStep::Kind::To: {
      const Vec3 offset = step.hasHeight ? target_ - p : Flat(target_ - p);
      if (offset.Length() > step.within) return false;
      return !step.stop || Flat(v - targetVelocity_).Length() < kStopSpeed;
    }
    case RouteStep::Kind::Wait: return now - stepStart_ + 1e-9 >= step.seconds;
    case RouteStep::Kind::WaitFor: {
      const GameObject* object = FindActive(engine, step.object);
      if (!object) return false;
      const Vec3 at = object->GetTransform().Position();
      const Vec3 offset = step.nearHasHeight ? at - step.near : Flat(at - step.near);
      return offset.Length() <= step.within;
    }
    case RouteStep::Kind::WaitForSwitch: {
      const GameObject* object = FindActive(engine, step.object);
      if (!object) return false;
      bool found = false;
      const bool pressed = SwitchPressed(*object, found);
      return found && pressed == step.switchState;
    }
    case RouteStep::Kind::Goal: return goalFlg_.Get() || endingFlg_.Get();
  }
  return false;
}

Autopilot::Control Autopilot::Want(Engine& engine, const GameObject& ball, float seconds) {
  const RouteStep& step = route_.steps[stepIndex_];
  const Vec3 p = ball.GetTransform().Position();
  if (!step.riding.empty()) {
    bool found = false;
    const Vec3 point = RidingPoint(engine, step.riding, ridingLocal_, found);
    if (found) {
      target_ = point;
      targetVelocity_ = Flat(point - lastTarget_) / seconds;
      lastTarget_ = point;
    }
  }
  Control control;
  const Vec3 toTarget = Flat(target_ - p);
  const float distance = toTarget.Length();
  const bool holding = step.kind == RouteStep::Kind::Wait || step.kind == RouteStep::Kind::WaitFor ||
                       step.kind == RouteStep::Kind::WaitForSwitch;
  if (holding || !targetKnown_) {
    control.velocity = targetVelocity_ + toTarget * kHoldGain;
    if (control.velocity.Length() > 2.0f) control.velocity = control.velocity.Normalized() * 2.0f;
    control.hold = true;
    return control;
  }
  float speed = step.speed;
  if (step.stop) speed = std::min(speed, std::sqrt(2.0f * kBraking * distance) * 0.9f + 0.05f);
  Vec3 aim = toTarget;
  if (step.riding.empty()) {
    // Pure pursuit: aim at a point a little ahead on the leg, so the ball comes back onto it.
    const Vec3 leg = Flat(target_ - legStart_);
    const float legLength = leg.Length();
    if (legLength > 1e-3f) {
      const Vec3 along = leg / legLength;
      const float s = std::clamp(Dot(Flat(p - legStart_), along), 0.0f, legLength);
      const Vec3 ahead = Flat(legStart_) + along * std::min(legLength, s + kLookahead);
      aim = ahead - Flat(p);
    }
  }
  if (aim.Length() > 1e-4f) control.velocity = targetVelocity_ + aim.Normalized() * speed;
  if (step.stop && distance < step.within * 0.5f) {
    control.velocity = targetVelocity_ + toTarget * kHoldGain;
    control.hold = true;
  }
  return control;
}

Vec3 Autopilot::Steer(const GameObject& ball, const Control& control, float /*seconds*/) {
  const RigidBody* body = ball.GetComponent<RigidBody>();
  const Vec3 v = body ? body->Velocity() : Vec3{};
  const float mass = body && body->Mass() > 0.0f ? body->Mass() : 1.0f;
  const Camera* camera = MainCamera();
  Vec3 forward = camera ? Flat(camera->Forward()) : Vec3{0, 0, 1};
  if (forward.Length() < 1e-4f) forward = {0, 0, 1};
  forward = forward.Normalized();
  const Vec3 right{forward.z, 0.0f, -forward.x};

  Vec3 error = Flat(control.velocity - v);
  const float speed = v.Length();
  const bool grounded = isGround_.Get();
  // What one unit of tilt does to the ball (m/s^2): forward tilt along the camera's heading,
  // sideways tilt along its right at the speed tier's smaller share. A rolling ball takes about
  // 5/7 of a push as its own acceleration.
  float forwardGain = kDriveStrength * kRollingShare / mass;
  float sideGain = forwardGain * SideShare(speed);
  if (grounded) {
    forwardGain *= TierFactor(speed);
    sideGain *= TierFactor(speed);
  } else {
    forwardGain *= 0.5f;
    sideGain *= 0.5f;
    // In the air (off a jump pad, over a gap) the ball keeps the speed it took off with: only
    // correct sideways drift and make up speed that is missing, never brake.
    const Vec3 way = Flat(control.velocity);
    if (!control.hold && way.Length() > 1e-3f) {
      const Vec3 along = way.Normalized();
      const float ahead = Dot(error, along);
      if (ahead < 0.0f) error -= along * ahead;
    }
  }
  const Vec3 wanted = error / kVelocityTime;
  // Sideways tilt both pushes the ball to the camera's right and turns the view that way, so a
  // lasting need to the side turns the view until forward tilt can serve it.
  // At low speed that push is weak and the turn is what counts: never turn faster than it takes
  // to face the wanted acceleration in a few frames, or the view spins past it.
  float ax = 0.0f;
  const bool braking = Dot(wanted, forward) < -0.5f * wanted.Length();  // well behind the view
  if (!control.hold && !braking) {
    const float facing = std::fabs(SignedAngle(forward, wanted));
    const float turnLimit = std::min(1.0f, facing / (kCameraTurnPerFrame * kTurnFrames));
    ax = std::clamp(Dot(wanted, right) / sideGain, -turnLimit, turnLimit);
  } else if (!control.hold || error.Length() > kHoldDeadband) {
    // Braking, or holding a point where the ball is slow and the side push next to nothing: turn
    // the view's axis, either way round, onto the correction and let forward or back tilt make it.
    float angle = SignedAngle(forward, wanted);
    if (std::fabs(angle) > 90.0f) angle = angle > 0.0f ? angle - 180.0f : angle + 180.0f;
    ax = std::clamp(angle / (kCameraTurnPerFrame * kTurnFrames), -kHoldTurn, kHoldTurn);
  }
  const float t = std::clamp(Dot(wanted, forward) / forwardGain, -(1.0f - kNeutralTilt), kMaxForwardTilt);
  // The turn comes first: forward tilt gets what room a 1 g reading leaves.
  ax = Quantize(ax);
  const float room = std::sqrt(std::max(0.0f, 1.0f - ax * ax));
  const float ay = Quantize(std::clamp(t - kNeutralTilt, -room, room));
  const float az = Quantize(-std::sqrt(std::max(0.0f, 1.0f - ax * ax - ay * ay)));
  return {ax, ay, az};
}

}  // namespace tb::replay
