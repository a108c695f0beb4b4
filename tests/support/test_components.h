// SPDX-License-Identifier: MIT
// Small components that record what the engine does to them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb::test {

// Every hook call, in order, as "<object>:<hook>".
std::vector<std::string>& Journal();

class Recorder : public Component {
 public:
  int number = 0;
  std::string label;
  GameObject* target = nullptr;
  Recorder* peer = nullptr;
  std::vector<float> values;
  // The clock as each physics step read it: game time and delta.
  std::vector<std::pair<float, float>> stepClock;
  static int instancesCreated;

  static void Describe(TypeBuilder<Recorder>& t) {
    t.Field("number", &Recorder::number, "any whole number");
    t.Field("label", &Recorder::label, "any text");
    t.Field("target", &Recorder::target, "an object");
    t.Field("peer", &Recorder::peer, "another recorder");
    t.Field("values", &Recorder::values, "numbers");
    t.Operation("Ping", &Recorder::Ping);
    t.Operation("DestroySelf", &Recorder::DestroySelf);
    t.Static("instancesCreated", &Recorder::instancesCreated);
  }
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnTick() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;
  void Ping();
  void DestroySelf();

 private:
  void Note(const char* what);
};

// The single-instance pattern, as the persistent managers use it.
class Keeper : public Component {
 public:
  static Keeper* instance;
  static void Describe(TypeBuilder<Keeper>&) {}
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace tb::test
