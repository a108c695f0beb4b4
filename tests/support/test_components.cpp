// SPDX-License-Identifier: MIT
#include "test_components.h"

#include "platform/core/scene.h"
#include "platform/core/single_instance.h"
#include "platform/core/time.h"

namespace tb::test {

// Components that write their lifecycle calls into one shared journal, so a test can check the
// order across objects. Entries read "name:event", so an object named A logs "A:create" when
// created. The journal and the instance count are static and carry over until a caller resets
// them.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

int Recorder::instancesCreated = 0;
Keeper* Keeper::instance = nullptr;

void Recorder::Note(const char* what) { Journal().push_back(Object().Name() + ":" + what); }
void Recorder::OnCreate() {
  ++instancesCreated;
  Note("create");
}
void Recorder::OnFirstFrame() { Note("first"); }
void Recorder::OnTick() { Note("tick"); }
void Recorder::OnPhysicsStep() {
  Note("step");
  // Keeps the game time and delta seen inside each physics step.
  stepClock.emplace_back(time::GameTime(), time::DeltaTime());
}
void Recorder::OnDestroy() { Note("destroy"); }
void Recorder::Ping() { Note("ping"); }
void Recorder::DestroySelf() { scene::Destroy(Object()); }

void Keeper::OnCreate() {
  // The claim's result decides whether the entry says kept or duplicate.
  const bool kept = ClaimSingleInstance(this);
  Journal().push_back(Object().Name() + (kept ? ":kept" : ":duplicate"));
}
void Keeper::OnFirstFrame() { Journal().push_back(Object().Name() + ":keeper-first"); }

TILTBALL_COMPONENT(Recorder);
TILTBALL_COMPONENT(Keeper);

}  // namespace tb::test
