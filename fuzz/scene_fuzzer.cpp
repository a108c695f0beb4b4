// SPDX-License-Identifier: MIT
// Scene files: parsing and validation take any bytes and either give a scene or errors; a scene
// that passes validation builds and runs a few frames in the headless game without a fault.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_data.h"

namespace {

tb::Runtime* gRuntime = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tb::fuzz::Start();
  gRuntime = tb::fuzz::SharedRuntime();
  return gRuntime ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> errors;
  auto scene = tb::ParseSceneText(tb::fuzz::AsText(data, size), "fuzz/Fuzz.json", "Fuzz", errors);
  if (!scene) {
    if (errors.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  // Validation promises that building cannot fail half way.
  const std::string error = gRuntime->GetEngine().LoadSceneNow(*scene);
  if (!error.empty()) __builtin_trap();
  for (int frame = 0; frame < 3; ++frame) gRuntime->Step();
  return 0;
}
