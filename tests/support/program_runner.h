// SPDX-License-Identifier: MIT
// Runs a program with arguments and a chosen environment, capturing what it prints.
#pragma once

#include <string>
#include <vector>

namespace tb::test {

struct ProgramResult {
  int exitCode = -1;   // -1 when it did not exit by itself
  std::string output;  // stdout and stderr together
};

// `set` entries are "NAME=value"; `unset` names are removed from the test's own environment.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& set = {}, const std::vector<std::string>& unset = {});

// The tiltball program of this build.
inline ProgramResult RunTiltball(const std::vector<std::string>& args, const std::vector<std::string>& set = {},
                                 const std::vector<std::string>& unset = {}) {
  return RunProgram(TILTBALL_EXE, args, set, unset);
}

}  // namespace tb::test
