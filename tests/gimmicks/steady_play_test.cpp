// The gimmicks' physics steps, frame ticks and trigger reports allocate nothing in steady play.
#include "alloc_counter.h"
#include "gimmick_stage.h"
#include "gimmicks/bridge.h"
#include "gimmicks/button_on_off.h"
#include "gimmicks/move_limit_controller.h"
#include "gimmicks/move_object_script.h"
#include "gimmicks/move_rigidbody_object.h"
#include "gimmicks/rotation_object.h"
#include "gimmicks/rotation_rigidbody_object.h"
#include "gimmicks/rotation_transform_object.h"

namespace tb::test {
namespace {

// Checks that the gimmicks' per-step and per-frame hooks make no heap allocation once a stage is
// running. One stage is loaded with a switch, a ball and six gimmick objects, warmed up for a few
// frames and switched on; the hooks are then called directly, between two readings of the
// allocation counter. Everything the loop needs is looked up or built before the first reading, so
// that only the hooks themselves are counted.
class SteadyPlay : public GimmickStage {};

TEST_F(SteadyPlay, GimmickHooksAllocateNothing) {
  // Objects A to D name the switch as their buttonObj. A and C loop, while B and D have a long way
  // to go at a very low speed, which is meant to keep them working through the loop.
  Load(R"({"objects":[
    {"id":"sw","name":"Switch","tag":"RedButton","components":[{"type":"MeshRenderer","mesh":"cylinder"},
      {"type":"BoxCollider","isTrigger":true},{"type":"ButtonOnOff","stay":true}]},
    {"id":"ball","name":"Player","tag":"Player","position":[0,30,0],"components":[{"type":"RigidBody","useGravity":false},{"type":"SphereCollider"}]},
    {"id":"a","name":"A","components":[{"type":"MoveObjectScript","moveValueX":2,"movSpeed":1,"loopOnOff":true,"buttonObj":"sw"}]},
    {"id":"b","name":"B","components":[{"type":"RigidBody","useGravity":false},
      {"type":"MoveRigidbodyObject","moveValueY":100,"movSpeed":0.01,"buttonObj":"sw"}]},
    {"id":"c","name":"C","components":[{"type":"RotationObject","rotateValueZ":2,"rotateSpeed":1,"loopOnOff":true,"buttonObj":"sw"}]},
    {"id":"d","name":"D","components":[{"type":"RigidBody","useGravity":false},
      {"type":"RotationRigidbodyObject","rotateValueX":30,"rotateSpeed":0.01,"buttonObj":"sw"}]},
    {"id":"e","name":"E","components":[{"type":"RotationTransformObject","yRotation":1,"rotateSpeed":1}]},
    {"id":"f","name":"F","position":[0,-30,0],"components":[{"type":"RigidBody","isKinematic":true},{"type":"BoxCollider"},
      {"type":"Bridge"},{"type":"MoveLimitController","minPos":[-1,-1,-1],"maxPos":[1,1,1]}]}]})");
  // Lets start-up work, which may allocate, finish before anything is counted.
  Frames(3);
  // The ball floats at height 30, far from the switch, so the contact is reported by hand.
  Report("Switch", Engine::ContactEvent::TriggerStay, "Player");
  auto& button = Get<ButtonOnOff>("Switch");
  // If the switch were not held, the gimmicks tied to it might stand idle and the count would
  // prove little.
  ASSERT_TRUE(button.buttonStay);
  Component* steps[] = {&Get<MoveObjectScript>("A"), &Get<MoveRigidbodyObject>("B"), &Get<RotationObject>("C"),
                        &Get<RotationRigidbodyObject>("D"), &Get<RotationTransformObject>("E")};
  Component* ticks[] = {&Get<Bridge>("F"), &Get<MoveLimitController>("F")};
  Contact ball;
  ball.other = &Obj("Player");

  const size_t before = HeapAllocationCount();
  for (int i = 0; i < 200; ++i) {
    button.OnTriggerOccupied(ball);
    for (Component* c : steps) c->OnPhysicsStep();
    for (Component* c : ticks) c->OnTick();
  }
  // Equality is exact, so a single allocation in any of the 200 rounds fails the test.
  EXPECT_EQ(HeapAllocationCount(), before);
}

}  // namespace
}  // namespace tb::test
