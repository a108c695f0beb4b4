// SPDX-License-Identifier: MIT
// A small physics world driven by hand: an engine with the physics system, one physics step per
// frame, objects built in code, and a log of every report that reaches a ReportLog component.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace tb::test {

struct Report {
  long step = 0;         // physics steps run when the report arrived
  std::string receiver;  // the object whose component heard it
  Engine::ContactEvent event{};
  std::string other;        // the other collider's object
  std::string ownCollider;  // the object of the receiver's own collider
};

// Writes every contact and trigger report its object hears into ReportLog::reports.
class ReportLog : public Component {
 public:
  static std::vector<Report>* reports;
  static void Describe(TypeBuilder<ReportLog>&) {}
  void OnContactBegin(const Contact& c) override { Add(Engine::ContactEvent::Begin, c); }
  void OnContactContinue(const Contact& c) override { Add(Engine::ContactEvent::Continue, c); }
  void OnContactEnd(const Contact& c) override { Add(Engine::ContactEvent::End, c); }
  void OnTriggerEntered(const Contact& c) override { Add(Engine::ContactEvent::TriggerEnter, c); }
  void OnTriggerOccupied(const Contact& c) override { Add(Engine::ContactEvent::TriggerStay, c); }
  void OnTriggerLeft(const Contact& c) override { Add(Engine::ContactEvent::TriggerExit, c); }

 private:
  void Add(Engine::ContactEvent event, const Contact& contact);
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // s

  PhysicsTest();
  ~PhysicsTest() override;

  // A static box (no RigidBody) with its top face centred at `top`.
  GameObject& Floor(std::string name, Vec3 top, Vec3 size = {10, 0.2f, 10});
  // A dynamic sphere.
  GameObject& Ball(std::string name, Vec3 position, float radius = 0.5f, float mass = 1.0f);
  // A box volume that reports overlaps.
  GameObject& TriggerBox(std::string name, Vec3 centre, Vec3 size);
  // Adds a ReportLog to the object.
  void Listen(GameObject& object);

  void Steps(int count);  // frames of exactly one physics step each
  long StepCount() const { return engine.PhysicsStepCount(); }
  std::vector<Report> ReportsTo(std::string_view receiver) const;
  std::vector<std::string> Warnings() const { return warnings_; }

  // Destroyed in reverse: the engine (and with it every object) before the physics.
  PhysicsSystem physics;
  Engine engine;
  std::vector<Report> reports;

 private:
  std::vector<std::string> warnings_;
  int handler_ = 0;
};

const char* EventName(Engine::ContactEvent event);

}  // namespace tb::test
