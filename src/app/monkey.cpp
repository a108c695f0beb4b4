// SPDX-License-Identifier: MIT
#include "app/monkey.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/names.h"
#include "platform/core/object.h"
#include "platform/input/input_device.h"
#include "platform/input/screen.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace tb {
namespace {

// How often the monkey changes its mind, per frame at 60 fps: a new tilt about every second,
// keys every two, a tap every three, a button click every two and a half, a trip to the
// background about every forty seconds.
constexpr double kNewTilt = 1.0 / 60;
constexpr double kNewKeys = 1.0 / 120;
constexpr double kNewTouches = 1.0 / 240;
constexpr double kTap = 1.0 / 180;
constexpr double kClick = 1.0 / 150;
constexpr double kPause = 1.0 / 2400;
// Clickable buttons are looked for this often (frames); a layout per look is not free.
constexpr long kLookEvery = 15;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Printed(Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The button or slider that a press on `hit` reaches: on it or the nearest one above it.
const Component* PressTarget(GameObject* hit) {
  for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
    if (const Button* button = t->Object().GetComponent<Button>()) return button;
    if (const Component* slider = t->Object().GetComponent("Slider")) return slider;
  }
  return nullptr;
}

}  // namespace

Monkey::Monkey(Engine& engine, uint64_t seed, double patience)
    : engine_(engine), random_(seed), seed_(seed), patience_(patience), tilt_(input::kRestAcceleration) {
  clickable_.reserve(64);
}

void Monkey::Poll(input::InputDevice& device, const input::InputFrame& frame) {
  if (Chance(kNewTilt)) {
    // Mostly a hand's tilt around the neutral pose; now and then a shake well past 1 g.
    const float reach = Chance(0.1) ? 2.5f : 0.8f;
    tilt_ =
        input::kRestAcceleration + Vec3{Uniform(-reach, reach), Uniform(-reach, reach), Uniform(-reach, reach) * 0.5f};
  }
  device.SetAcceleration(tilt_);
  if (Chance(kNewKeys)) {
    device.SetAxisTarget(input::Axis::Horizontal, static_cast<float>(Between(-1, 1)));
    device.SetAxisTarget(input::Axis::Vertical, static_cast<float>(Between(-1, 1)));
  }
  if (Chance(kNewTouches)) device.SetTouchCount(Between(0, 2));

  if (pointerUpFrame_ >= 0) {
    if (frame.frame >= pointerUpFrame_) {
      device.PointerUp(pointerAt_);
      pointerUpFrame_ = -1;
    } else if (Chance(0.2)) {
      pointerAt_ = pointerAt_ + Vec2{Uniform(-20, 20), Uniform(-20, 20)};  // a finger drags a little
      device.PointerMove(pointerAt_);
    }
    return;
  }
  if (Chance(kClick) && !clickable_.empty()) {
    const Clickable& pick = clickable_[static_cast<size_t>(Between(0, static_cast<int>(clickable_.size()) - 1))];
    pointerAt_ = pick.screenPoint;
    pointerUpFrame_ = frame.frame + Between(1, 4);
    device.PointerMove(pointerAt_);
    device.PointerDown(pointerAt_);
    ++clicks_;
  } else if (Chance(kTap)) {
    pointerAt_ = {Uniform(0, static_cast<float>(screen::Width())), Uniform(0, static_cast<float>(screen::Height()))};
    pointerUpFrame_ = frame.frame + Between(1, 40);
    device.PointerMove(pointerAt_);
    device.PointerDown(pointerAt_);
    ++taps_;
  }
}

void Monkey::OnUiInput() {
  // Pause reports go out where the program sends its own, after input and before the tick.
  const long frame = engine_.FrameCount();
  if (resumeFrame_ >= 0 && frame >= resumeFrame_) {
    resumeFrame_ = -1;
    engine_.SendApplicationPause(false);
  } else if (resumeFrame_ < 0 && Chance(kPause)) {
    resumeFrame_ = frame + Between(1, 180);
    engine_.SendApplicationPause(true);
    ++pauses_;
  }
}

void Monkey::FindClickable() {
  clickable_.clear();
  ui::UiSystem* ui = ui::UiSystem::Current();
  if (!ui) return;
  for (const auto& object : engine_.Objects()) {
    if (!object->ActiveInHierarchy() || object->IsDestroyPending()) continue;
    Button* button = object->GetComponent<Button>();
    const RectTransform* rect = button ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect || !button->interactable) continue;
    const Vec2 center = rect->WorldRect().Center();
    const float scale = Canvas::Of(*object).Scale();
    const Vec2 point{center.x * scale, static_cast<float>(screen::Height()) - center.y * scale};
    if (point.x < 0 || point.y < 0 || point.x >= static_cast<float>(screen::Width()) ||
        point.y >= static_cast<float>(screen::Height()))
      continue;                                            // off the screen: no finger reaches it
    if (PressTarget(ui->Pick(point)) != button) continue;  // covered by something else
    clickable_.push_back({button, point});
  }
}

void Monkey::AfterTicks() {
  ++frames_;
  CheckBodies();
  const double now = engine_.RealTime();
  if (engine_.FrameCount() % kLookEvery == 0) {
    FindClickable();
    if (!clickable_.empty()) lastButtonTime_ = now;
  }
  const double without = now - lastButtonTime_;
  longestWithoutButton_ = std::max(longestWithoutButton_, without);
  if (patience_ > 0 && without > patience_ && faults_.empty()) {
    Fault("stuck: no button could be clicked for " + std::to_string(static_cast<int>(without)) + " s");
  }
}

void Monkey::CheckBodies() {
  for (const auto& object : engine_.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    const Vec3 position = object->GetTransform().Position();
    if (!Finite(position)) {
      Fault("object \"" + object->Name() + "\" is at " + Printed(position));
      return;
    }
    const RigidBody* body = object->GetComponent<RigidBody>();
    if (!body) continue;
    const Vec3 velocity = body->Velocity();
    if (!Finite(velocity) || !Finite(body->AngularVelocity())) {
      Fault("object \"" + object->Name() + "\" moves at " + Printed(velocity));
      return;
    }
    if (object->CompareTag(tags::kPlayer)) fastestBall_ = std::max(fastestBall_, velocity.Length());
  }
}

void Monkey::AfterSceneLoad(const std::string& sceneName) {
  ++sceneLoads_;
  if (std::find(scenesSeen_.begin(), scenesSeen_.end(), sceneName) == scenesSeen_.end())
    scenesSeen_.push_back(sceneName);
  clickable_.clear();  // the old scene's buttons are gone
  pointerUpFrame_ = pointerUpFrame_ >= 0 ? engine_.FrameCount() : -1;
}

void Monkey::Fault(const std::string& what) {
  if (faults_.size() < 10) {
    faults_.push_back("frame " + std::to_string(engine_.FrameCount()) + ", scene \"" + engine_.ActiveSceneName() +
                      "\": " + what);
  }
}

std::string Monkey::Summary() const {
  nlohmann::json line = {{"monkey", seed_},
                         {"frames", frames_},
                         {"seconds", engine_.RealTime()},
                         {"sceneLoads", sceneLoads_},
                         {"scenes", scenesSeen_},
                         {"clicks", clicks_},
                         {"taps", taps_},
                         {"pauses", pauses_},
                         {"longestWithoutButton", longestWithoutButton_},
                         {"fastestBall", fastestBall_},
                         {"faults", faults_}};
  return line.dump();
}

}  // namespace tb
