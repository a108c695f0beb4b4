// SPDX-License-Identifier: MIT
// The gimmicks' physics steps, frame ticks and trigger reports allocate nothing in steady play.
#include "alloc_counter.h"
#include "gimmick_stage.h"
#include "gimmicks/bridge.h"
#include "gimmicks/button_on_off.h"
#include "gimmicks/fall_floor.h"
#include "gimmicks/move_limit_controller.h"
#include "gimmicks/move_object_script.h"
#include "gimmicks/move_rigidbody_object.h"
#include "gimmicks/rotation_object.h"
#include "gimmicks/rotation_rigidbody_object.h"
#include "gimmicks/rotation_transform_object.h"

namespace tb::test {
namespace {

class SteadyPlay : public GimmickStage {};

TEST_F(SteadyPlay, GimmickHooksAllocateNothing) {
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
  Frames(3);
  Report("Switch", Engine::ContactEvent::TriggerStay, "Player");
  auto& button = Get<ButtonOnOff>("Switch");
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
  EXPECT_EQ(HeapAllocationCount(), before);
}

// A cracked tile's drop is a delayed call: running the calls that fall due allocates nothing once
// the call queue has its room, however many tiles the ball crosses.
TEST_F(SteadyPlay, DelayedDropsOfFallingFloorsAllocateNothing) {
  std::string tiles;
  for (int i = 0; i < 6; ++i) {
    tiles += std::string(i ? "," : "") + R"({"id":"t)" + std::to_string(i) + R"(","name":"Tile)" + std::to_string(i) +
             R"(","position":[)" + std::to_string(3 * i) +
             R"(,0,0],"components":[{"type":"RigidBody","isKinematic":true},
               {"type":"BoxCollider"},{"type":"FallFloor","fallTime":0.1}]})";
  }
  Load(R"({"objects":[{"id":"ball","name":"Player","tag":"Player","position":[0,30,0],
    "components":[{"type":"RigidBody","useGravity":false},{"type":"SphereCollider"}]},)" +
       tiles + "]}");
  Frames(3);
  // Two tiles touched at once, then the drops: the queues grow to what play needs.
  Report("Tile0", Engine::ContactEvent::Begin, "Player");
  Report("Tile1", Engine::ContactEvent::Begin, "Player");
  Frames(12);
  ASSERT_FALSE(Get<RigidBody>("Tile0").isKinematic) << "the first tiles have dropped";

  const size_t before = HeapAllocationCount();
  for (int i = 2; i < 6; i += 2) {
    Report("Tile" + std::to_string(i), Engine::ContactEvent::Begin, "Player");
    Report("Tile" + std::to_string(i + 1), Engine::ContactEvent::Begin, "Player");
    Frames(12);
  }
  EXPECT_EQ(HeapAllocationCount(), before);
  EXPECT_FALSE(Get<RigidBody>("Tile5").isKinematic);
}

// Pieces that leave play (a barrel rolled into the pit, with its child) go without taking heap:
// the destruction queue and the freed handles keep their room.
TEST_F(SteadyPlay, PiecesDestroyedInPlayAllocateNothing) {
  std::string barrels;
  for (int i = 0; i < 6; ++i) {
    barrels += std::string(i ? "," : "") + R"({"id":"b)" + std::to_string(i) + R"(","name":"Barrel)" +
               std::to_string(i) + R"(","position":[)" + std::to_string(3 * i) + R"(,2,0],
               "components":[{"type":"RigidBody","useGravity":false},{"type":"CylinderCollider"}]},
               {"id":"h)" +
               std::to_string(i) + R"(","parent":"b)" + std::to_string(i) + R"(","name":"Hoop"})";
  }
  Load(R"({"objects":[)" + barrels + "]}");
  Frames(3);
  GetEngine().Destroy(Obj("Barrel0"));  // the first goes while the lists find their size
  Frames(2);

  const size_t before = HeapAllocationCount();
  for (int i = 1; i < 6; ++i) {
    GetEngine().Destroy(Obj("Barrel" + std::to_string(i)));
    Frames(2);
  }
  EXPECT_EQ(HeapAllocationCount(), before);
  EXPECT_EQ(GetEngine().Find("Hoop"), nullptr);
}

}  // namespace
}  // namespace tb::test
