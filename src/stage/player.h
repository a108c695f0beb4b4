// SPDX-License-Identifier: MIT
// Player: the ball, on the object named "Player" (tag "Player") with a RigidBody.
//
// Every frame it turns the tilt (and the camera's heading) into a steering vector and sets its
// two rolling sounds from its speed; every physics step it pushes the ball by speed tier. It
// learns about the ground, jump pads, switches and wooden bridges from its contact and trigger
// reports, and it starts the three outcomes of a stage: clear, fail and (in the last stage) the
// ending. It registers the ball's group of the stage state (stage_state.h) under its own name
// ("Player.goalFlg", ...).
#pragma once

#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class AudioOutput;
class RigidBody;

class Player : public Component {
 public:
  // ---- designer fields ----
  AudioOutput* playerRollerSound = nullptr;    // rolling sound, plays all stage long
  AudioOutput* floorWallAtackSound = nullptr;  // impact sound
  AudioOutput* goalSound = nullptr;
  AudioOutput* buttonSound = nullptr;      // floor switch sound
  AudioOutput* bouncySound = nullptr;      // bounce and jump pad sound
  AudioOutput* woodBridgeSound = nullptr;  // rolling-on-wood sound, plays all stage long

  static void Describe(TypeBuilder<Player>& t);

  // ---- operations ----
  void StageClearAction();    // records the active stage as cleared
  void ShowAdmob();           // fail, 2 s in: asks for the ad
  void ShowContinueButton();  // fail, 4 s in: the Continue offer, game frozen

  // ---- hooks ----
  void OnFirstFrame() override;
  void OnTick() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;
  void OnContactContinue(const Contact& contact) override;
  void OnContactEnd(const Contact& contact) override;
  void OnTriggerEntered(const Contact& contact) override;
  void OnTriggerOccupied(const Contact& contact) override;
  void OnTriggerLeft(const Contact& contact) override;

  // For tests: the steering vector of the last frame and the current sideways factor.
  Vec3 MoveForward() const { return moveForward; }
  float AccelerationYStrength() const { return accelerationYStrength; }

 private:
  void UpdateSteering();
  void UpdateRollingSounds();
  float Speed() const;
  void Jump(float force);
  void ReachGoal();
  void Fail();

  Vec3 moveForward{};                  // steering vector, recomputed every frame
  float speed = 0.0f;                  // N per unit of steering
  float maxSpeed = 0.0f;               // m/s at and above which no ground drive acts
  float jumpPower = 0.0f;              // N
  float accelerationYStrength = 0.0f;  // factor on the sideways steering, by speed tier
  float keyX = 0.0f;                   // sideways key input of the last frame
  float keyZ = 0.0f;                   // forward key input of the last frame
};

}  // namespace tb
