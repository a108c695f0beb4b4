// SPDX-License-Identifier: MIT
// The route a careful player takes through a stage, as the stage file gives it under "route"
// (docs/route-format.md): straight legs, stops, waits for platforms and switches, the goal.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/vec.h"

namespace tb::replay {

struct RouteStep {
  enum class Kind { To, Wait, WaitFor, WaitForSwitch, Goal };
  Kind kind = Kind::To;
  int index = 0;  // 0-based position in "steps"

  // To: where the ball's centre goes; y counts only when the step gives it.
  Vec3 point{};
  bool hasHeight = false;
  float speed = 4.0f;   // m/s on the way (To, Goal)
  bool stop = false;    // come to rest at the point
  float within = 0.5f;  // m: reached this close (To); near enough (WaitFor)

  float seconds = 0.0f;  // Wait: game seconds to hold still
  std::string object;    // WaitFor: the object that must arrive; WaitForSwitch: the switch
  Vec3 near{};           // WaitFor: where it must be
  bool nearHasHeight = false;
  bool switchState = true;   // WaitForSwitch: pressed (true) or released (false)
  std::string riding;        // the object the point moves with ("" none)
  bool ridingGiven = false;  // "riding" was written (null switches inheriting off)

  // "step 3 (to [0, 12])" for messages.
  std::string Describe() const;
};

struct Route {
  int version = 1;
  std::vector<RouteStep> steps;
};

// Reads the "route" value of a stage file. False with `error` naming the file and the step.
bool ParseRoute(const nlohmann::json& route, std::string_view fileName, Route& out, std::string& error);

// Reads the scene file of `sceneName` from the asset roots and its "route".
bool LoadRoute(std::string_view sceneName, Route& out, std::string& error);

}  // namespace tb::replay
