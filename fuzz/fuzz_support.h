// SPDX-License-Identifier: MIT
// What every fuzz target shares: quiet logs, the asset folders that prefabs resolve in, and a
// scratch folder of the process's own that goes away when it exits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tb {
class Runtime;
}

namespace tb::fuzz {

// Warnings off stderr (a fuzzer prints millions of them otherwise), asset roots set to the
// game's assets and the test stages' prefabs, plus `extraRoot` first when given.
void Start(const std::filesystem::path& extraRoot = {});

// A fresh folder under the temp folder, the same for the whole process, removed at exit.
const std::filesystem::path& ScratchDir();

void WriteFile(const std::filesystem::path& file, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& file);

// A headless runtime with an in-memory store, made on the first call and kept for the whole
// process (targets that play scenes share it); null when it cannot be made.
Runtime* SharedRuntime();

inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace tb::fuzz
