// SPDX-License-Identifier: MIT
// `tiltball prefs get KEY | set KEY VALUE | list`: reads and writes the preferences store from the
// command line. The caller has taken `--data-dir` off the arguments.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tb {

// `args` starts with the action ("get", "set" or "list"). An empty `dataDir` means the usual
// data directory. Returns the exit code: 0 done, 1 the store could not do it, 2 bad arguments.
// get prints the value; list prints one "KEY=VALUE" line per key, sorted by key (a key may hold
// '=', the value never does).
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);

// The lines `--help` shows for the three actions.
extern const char* const kPrefsUsage;

}  // namespace tb
