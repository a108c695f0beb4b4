// SPDX-License-Identifier: MIT
#include "physics_fixture.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace tb::test {

// Builds small physics worlds in code and records the contact and trigger reports their objects
// receive. Listen attaches a ReportLog, whose callbacks all pass through Add into the vector this
// static pointer names. The fixture aims the pointer at its own `reports`, so one fixture can
// record at a time. Tests create objects, run Steps and then filter the records with ReportsTo.
std::vector<Report>* ReportLog::reports = nullptr;

void ReportLog::Add(Engine::ContactEvent event, const Contact& contact) {
  // Without a fixture there is nowhere to write, so the report is dropped.
  if (!reports) return;
  reports->push_back({Object().GetEngine().PhysicsStepCount(), Object().Name(), event,
                      contact.other ? contact.other->Name() : std::string("?"),
                      contact.ownCollider ? contact.ownCollider->Object().Name() : std::string("?")});
}

TILTBALL_COMPONENT(ReportLog);

const char* EventName(Engine::ContactEvent event) {
  switch (event) {
    case Engine::ContactEvent::Begin: return "begin";
    case Engine::ContactEvent::Continue: return "continue";
    case Engine::ContactEvent::End: return "end";
    case Engine::ContactEvent::TriggerEnter: return "entered";
    case Engine::ContactEvent::TriggerStay: return "occupied";
    case Engine::ContactEvent::TriggerExit: return "left";
  }
  return "?";
}

PhysicsTest::PhysicsTest() {
  engine.AddSystem(&physics);
  ReportLog::reports = &reports;
  // Room for 4096 reports up front; until then, push_back does not move the elements.
  reports.reserve(4096);
  log::SetEchoToStderr(false);
  handler_ = log::AddHandler([this](log::Level level, std::string_view text) {
    if (level == log::Level::Warning) warnings_.emplace_back(text);
  });
}

PhysicsTest::~PhysicsTest() {
  // The handler captures `this`, so it must not outlive the fixture.
  log::RemoveHandler(handler_);
  log::SetEchoToStderr(true);
  // Members are destroyed after this body, `reports` before the engine. Clearing the pointer keeps
  // late reports out of a vector that no longer exists.
  ReportLog::reports = nullptr;
}

GameObject& PhysicsTest::Floor(std::string name, Vec3 top, Vec3 size) {
  GameObject& floor = engine.CreateObject(std::move(name));
  // A box is placed by its centre: a top at y = 0 with height 0.2 puts it at y = -0.1.
  floor.GetTransform().SetPosition(top - Vec3{0, size.y * 0.5f, 0});
  floor.AddComponent<BoxCollider>().size = size;
  return floor;
}

GameObject& PhysicsTest::Ball(std::string name, Vec3 position, float radius, float mass) {
  GameObject& ball = engine.CreateObject(std::move(name));
  ball.GetTransform().SetPosition(position);
  auto& body = ball.AddComponent<RigidBody>();
  body.mass = mass;
  ball.AddComponent<SphereCollider>().radius = radius;
  return ball;
}

GameObject& PhysicsTest::TriggerBox(std::string name, Vec3 centre, Vec3 size) {
  GameObject& volume = engine.CreateObject(std::move(name));
  volume.GetTransform().SetPosition(centre);
  auto& box = volume.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return volume;
}

void PhysicsTest::Listen(GameObject& object) { object.AddComponent<ReportLog>(); }

void PhysicsTest::Steps(int count) {
  // Each frame advances 0.02 s, so Steps(50) covers one second.
  for (int i = 0; i < count; ++i) engine.RunFrame(kStep);
}

std::vector<Report> PhysicsTest::ReportsTo(std::string_view receiver) const {
  std::vector<Report> found;
  for (const Report& report : reports) {
    if (report.receiver == receiver) found.push_back(report);
  }
  return found;
}

}  // namespace tb::test
