// SPDX-License-Identifier: MIT
// Prefab files: `tiltball check` reads each one alone; any bytes give a valid prefab or errors.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/scene/scene_data.h"

namespace {

std::filesystem::path gFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto root = tb::fuzz::ScratchDir();
  std::filesystem::create_directories(root / "prefabs");
  gFile = root / "prefabs" / "FuzzPrefab.json";
  tb::fuzz::Start(root);  // the prefab under test is found first, before the game's own
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::fuzz::WriteFile(gFile, tb::fuzz::AsText(data, size));
  std::vector<std::string> errors;
  const bool valid = tb::CheckPrefabFile(gFile, errors);
  if (valid != errors.empty()) __builtin_trap();
  return 0;
}
