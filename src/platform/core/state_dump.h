// SPDX-License-Identifier: MIT
// State dumps for the tools: an object's pose and every reflected field of its components, and
// the static fields of every registered type ("globals").
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace tb {

class Engine;
class GameObject;

// {"active":B,"position":[..],"rotation":[x,y,z,w],"components":{"Type":{field:value}}}
nlohmann::json DumpObject(const GameObject& object);
// The first active object named `name`, else the first hidden one; null JSON when none exists.
nlohmann::json DumpObjectNamed(const Engine& engine, std::string_view name);
// {"Type":{"field":value,...},...} for every type that has static fields.
nlohmann::json DumpGlobals();

}  // namespace tb
