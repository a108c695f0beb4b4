// SPDX-License-Identifier: MIT
// A fresh runtime in a test process starts as a new program would: the persistent managers'
// single instances of the last runtime (freed with it) are forgotten, so the new scenes' copies
// claim the places instead of removing themselves for a manager that is gone.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/music_player.h"
#include "audio/sound_controller.h"
#include "platform/runtime/runtime.h"
#include "services/admob_manager.h"

namespace tb::test {

inline void ForgetPersistentManagers() {
  MusicPlayer::instance = nullptr;
  SoundController::instance = nullptr;
  AdmobManager::instance = nullptr;
}

// A fresh headless runtime with in-memory preferences, as a new program starts.
inline std::unique_ptr<Runtime> FreshHeadlessRuntime() {
  ForgetPersistentManagers();
  RuntimeOptions options;
  options.memoryPrefs = true;
  std::string error;
  auto runtime = Runtime::Create(options, &error);
  EXPECT_TRUE(runtime) << error;
  return runtime;
}

}  // namespace tb::test
