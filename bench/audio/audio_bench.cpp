// SPDX-License-Identifier: MIT
// Game-thread cost of sound per frame: 64 playing outputs whose volume and pitch change every
// frame (the rolling sounds of a busy stage), then the audio system's update.
//
//   build-audio/bench/audio/audio_bench
//
// Device mode runs on OpenAL Soft's null device (mixing happens on OpenAL's own thread, as with a
// sound card); loopback also renders the frame's audio on the game thread, as `tiltball sim
// --audio-out` does.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kOutputs = 64;
constexpr double kFrame = 1.0 / 60;

std::shared_ptr<tb::AudioClip> LoopClip() {
  std::vector<int16_t> samples(44100);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(8000 * std::sin(0.05 * double(i)));
  return tb::AudioClip::FromSamples("bench/tone", 44100, 1, std::move(samples));
}

std::unique_ptr<tb::AudioSystem> MakeSystem(tb::AudioMode mode) {
  std::string error;
  switch (mode) {
    case tb::AudioMode::Device: return tb::CreateDeviceAudio();
    case tb::AudioMode::Silent: return tb::CreateSilentAudio();
    case tb::AudioMode::Loopback:
      return tb::CreateLoopbackAudio(std::filesystem::temp_directory_path() / "tiltball-audio-bench.wav", error);
  }
  return nullptr;
}

void BM_SixtyFourSourcesChangingEveryFrame(benchmark::State& state) {
  const auto mode = static_cast<tb::AudioMode>(state.range(0));
  tb::Engine engine;
  auto system = MakeSystem(mode);
  if (!system || system->Mode() != mode) {
    state.SkipWithError("audio system not available in this mode");
    return;
  }
  const auto clip = LoopClip();
  std::vector<tb::AudioOutput*> outputs;
  for (int i = 0; i < kOutputs; ++i) {
    auto& object = engine.CreateObject("Sound" + std::to_string(i));
    auto& output = object.AddComponent<tb::AudioOutput>();
    output.loop = true;
    output.group = i % 2 ? "SE" : "BGM";
    output.SetClip(clip);
    output.Play();
    outputs.push_back(&output);
  }
  system->Update(kFrame);

  long frame = 0;
  const long allocationsBefore = allocations.load();
  for (auto _ : state) {
    const float wobble = float(frame % 120) / 120.0f;
    for (int i = 0; i < kOutputs; ++i) {
      outputs[size_t(i)]->SetVolume(0.2f + wobble + 0.01f * float(i));  // passes 1 now and then
      outputs[size_t(i)]->SetPitch(0.5f + wobble);
    }
    system->Update(kFrame);
    ++frame;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(double(allocations.load() - allocationsBefore) / double(frame ? frame : 1));
  state.SetLabel(mode == tb::AudioMode::Device ? "device" : mode == tb::AudioMode::Silent ? "silent" : "loopback");
  if (system->BusyVoices() != kOutputs) state.SkipWithError("not every source kept playing");
  system.reset();
  std::filesystem::remove(std::filesystem::temp_directory_path() / "tiltball-audio-bench.wav");
}
BENCHMARK(BM_SixtyFourSourcesChangingEveryFrame)
    ->Arg(int(tb::AudioMode::Device))
    ->Arg(int(tb::AudioMode::Silent))
    ->Arg(int(tb::AudioMode::Loopback))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The null device stands in for a sound card, unless the caller chose a driver.
  setenv("ALSOFT_DRIVERS", "null", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
