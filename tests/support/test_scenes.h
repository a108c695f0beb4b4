// SPDX-License-Identifier: MIT
// Builds scenes from inline JSON for core tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene/scene_data.h"

namespace tb::test {

// Parses `json` as scene `name` and makes it the engine's scene at once; fails the test on errors.
inline void LoadInline(Engine& engine, const std::string& name, const std::string& json) {
  std::vector<std::string> errors;
  auto data = ParseSceneText(json, name + ".json", name, errors);
  ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
  engine.LoadSceneNow(*data);
}

// Errors of parsing `json`, joined by newlines.
inline std::string ErrorsOf(const std::string& json, const std::string& file = "broken.json") {
  std::vector<std::string> errors;
  auto data = ParseSceneText(json, file, "Broken", errors);
  std::string joined;
  for (const auto& e : errors) joined += e + "\n";
  return data ? std::string() : joined;
}

}  // namespace tb::test
