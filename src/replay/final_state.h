// SPDX-License-Identifier: MIT
// The state a replay is checked against, and the process-wide values it carries into a fresh
// program. Both read the reflection tables, so they know nothing of the game's own classes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "common/vec.h"

namespace tb {
class Engine;
struct StaticFieldInfo;
}  // namespace tb

namespace tb::replay {

// {"scene", "ball": {position, rotation, velocity, angularVelocity}, "globals": {Type: {field: value}}}
// of the running scene: the ball is the object named "Player".
nlohmann::json FinalState(const Engine& engine);
// The check value of FinalState (16 hex digits), and where the ball is.
std::string FinalDigest(const Engine& engine);
Vec3 BallPosition(const Engine& engine);

// Every plain process-wide value ("Player.isGround" -> "true"), in registration order.
std::vector<std::pair<std::string, std::string>> CaptureState();
// Sets them back. Returns why each value that is unknown, of the wrong type or out of range was
// left as it is ("\"Player.isGround\" holds true or false, not 3").
std::vector<std::string> RestoreState(const std::vector<std::pair<std::string, std::string>>& state);

// One static value by "Type.field", read through the reflection table without allocating once
// bound (the run watch reads flags every frame).
class StaticFlag {
 public:
  explicit StaticFlag(std::string qualifiedName);
  // False when the type or field is not registered (or not a bool).
  bool Get() const;
  bool Known() const { return field_ != nullptr; }

 private:
  const StaticFieldInfo* field_ = nullptr;
  mutable nlohmann::json value_;
};

}  // namespace tb::replay
