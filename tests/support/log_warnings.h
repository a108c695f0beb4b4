// SPDX-License-Identifier: MIT
// Warnings: collects the engine's warning lines while it lives, and keeps them off stderr.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace tb::test {

class Warnings {
 public:
  Warnings() {
    log::SetEchoToStderr(false);
    id_ = log::AddHandler([this](log::Level level, std::string_view text) {
      if (level == log::Level::Warning) lines.emplace_back(text);
    });
  }
  ~Warnings() {
    log::RemoveHandler(id_);
    log::SetEchoToStderr(true);
  }
  Warnings(const Warnings&) = delete;
  Warnings& operator=(const Warnings&) = delete;
  // How many lines contain `text`.
  int Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : lines) count += line.find(text) != std::string::npos;
    return count;
  }
  std::vector<std::string> lines;

 private:
  int id_ = 0;
};

}  // namespace tb::test
