// SPDX-License-Identifier: MIT
// The input script of `tiltball sim`: any text parses or names its bad line, and a script that
// parses plays back into the device without a fault.
#include <algorithm>
#include <string>

#include "fuzz_support.h"
#include "platform/input/input_device.h"
#include "platform/input/script_source.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tb::fuzz::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto source = tb::input::ScriptSource::FromText(tb::fuzz::AsText(data, size), "fuzz.jsonl", error);
  if (!source) {
    if (error.rfind("fuzz.jsonl:", 0) != 0) __builtin_trap();  // the message names the source and line
    return 0;
  }
  tb::input::InputDevice device;
  // Frame numbers can be huge; the lines near the start are where the playback logic lives.
  const long last = std::min(source->LastFrame(), 300L) + 2;
  for (long frame = 1; frame <= last; ++frame) {
    device.BeginFrame();
    source->Poll(device, {frame, 1.0f / 60, 1.0f});
    device.Advance(1.0f / 60);
  }
  return 0;
}
