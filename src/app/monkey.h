// SPDX-License-Identifier: MIT
// Monkey: random play for `tiltball sim --monkey SEED`. It tilts, holds keys, touches, taps the
// screen, clicks buttons that can be clicked and sends pause reports, all from one seed, so a
// run that goes wrong plays the same way again. After every frame it checks what must always
// hold: every body's position and velocity are finite, and some button can be clicked within a
// minute of the last one (a screen with nothing to press and no way out is a stuck game).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/vec.h"
#include "platform/core/engine.h"
#include "platform/input/source.h"

namespace tb {

class Button;

class Monkey final : public input::InputSource, public EngineSystem {
 public:
  // `patience`: unscaled (virtual-clock) seconds without a clickable button that count as stuck;
  // 0 never counts (a viewer scene that has no menu by design).
  Monkey(Engine& engine, uint64_t seed, double patience = 60.0);

  void Poll(input::InputDevice& device, const input::InputFrame& frame) override;
  void OnUiInput() override;
  void AfterTicks() override;
  void AfterSceneLoad(const std::string& sceneName) override;

  // Faults found so far, each a line naming the frame and the scene; the run stops at the first.
  const std::vector<std::string>& Faults() const { return faults_; }
  // One JSON line: what the run did and the figures that matter.
  std::string Summary() const;

 private:
  struct Clickable {
    Button* button;
    Vec2 screenPoint;
  };

  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double perFrame) { return std::bernoulli_distribution(perFrame)(random_); }
  void FindClickable();
  void Fault(const std::string& what);
  void CheckBodies();

  Engine& engine_;
  std::mt19937_64 random_;
  uint64_t seed_;
  double patience_;
  std::vector<Clickable> clickable_;

  // What the monkey is doing now.
  Vec3 tilt_;
  long pointerUpFrame_ = -1;  // frame to release the pointer held down, or -1
  Vec2 pointerAt_{};
  long resumeFrame_ = -1;  // frame to send "back in front", or -1
  bool pauseDue_ = false;
  bool resumeDue_ = false;

  // Figures.
  long frames_ = 0;
  long clicks_ = 0;
  long taps_ = 0;
  long pauses_ = 0;
  long sceneLoads_ = 0;
  std::vector<std::string> scenesSeen_;
  double lastButtonTime_ = 0.0;
  double longestWithoutButton_ = 0.0;
  float fastestBall_ = 0.0f;
  std::vector<std::string> faults_;
};

}  // namespace tb
