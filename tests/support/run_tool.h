// SPDX-License-Identifier: MIT
// Runs the tiltball executable with arguments and extra environment, capturing its output.
#pragma once

#include <string>
#include <vector>

namespace tb::test {

struct ToolResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

ToolResult RunTool(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

// The lines of a text file.
std::vector<std::string> ReadLines(const std::string& file);

}  // namespace tb::test
