// SPDX-License-Identifier: MIT
// The set-up every audio test shares: a temp asset root with generated clips, a fresh clip cache
// and mixer, warnings collected instead of printed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio_fixtures.h"
#include "platform/audio/audio.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tb::test {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoots_ = assets::Roots();
    assets::SetRoots({dir_.path()});
    AudioClip::ClearCache();
    AudioMixer::Game().Reset();
    log::SetEchoToStderr(false);
    handler_ = log::AddHandler([this](log::Level level, std::string_view text) {
      if (level == log::Level::Warning) warnings_.emplace_back(text);
    });
  }
  void TearDown() override {
    log::RemoveHandler(handler_);
    log::SetEchoToStderr(true);
    AudioClip::ClearCache();
    AudioMixer::Game().Reset();
    assets::SetRoots(savedRoots_);
  }

  // Writes a clip under the asset root and returns its asset name.
  std::string MakeClip(const std::string& name, const SineSpec& spec = {}) {
    WriteSine(dir_ / name, spec);
    return name;
  }

  // Runs `frames` engine frames of 1/60 s.
  void Run(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0 / 60);
  }

  TempDir dir_;
  std::vector<std::string> warnings_;

 private:
  std::vector<std::filesystem::path> savedRoots_;
  int handler_ = 0;
};

// An engine with an audio system added, removed again before either goes away.
struct AudioEngine {
  explicit AudioEngine(std::unique_ptr<AudioSystem> system) : audio(std::move(system)) {
    if (audio) engine.AddSystem(audio.get());
  }
  ~AudioEngine() {
    if (audio) engine.RemoveSystem(audio.get());
  }
  Engine engine;
  std::unique_ptr<AudioSystem> audio;

  AudioOutput& Output(const std::string& objectName) {
    GameObject* object = engine.Find(objectName);
    EXPECT_TRUE(object) << objectName;
    AudioOutput* output = object ? object->GetComponent<AudioOutput>() : nullptr;
    EXPECT_TRUE(output) << objectName;
    return *output;
  }
};

}  // namespace tb::test
