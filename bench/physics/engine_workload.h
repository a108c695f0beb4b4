// SPDX-License-Identifier: MIT
// The reference world built by Tiltball's engine from a scene file, with its components and
// contact and trigger reports, stepped one physics step per frame.
#pragma once

#include <string>

#include "workload.h"

namespace workload {

// Returns an empty string, or why the scene could not be loaded.
std::string RunEngine(const std::string& sceneFile, long steps, Timing& timing, Counters& counters);

}  // namespace workload
