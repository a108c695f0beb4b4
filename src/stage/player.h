// Player: the ball, on the object named "Player" (tag "Player") with a RigidBody.
//
// Every frame it turns the tilt (and the camera's heading) into a steering vector and sets its
// two rolling sounds from its speed; every physics step it pushes the ball by speed tier. It
// learns about the ground, jump pads, switches and wooden bridges from its contact and trigger
// reports, and it starts the three outcomes of a stage: clear, fail and (in the last stage) the
// ending. Part of the stage state lives here as process-wide statics.
#pragma once

#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/object_refs.h"

namespace tb {

class AudioOutput;
class RigidBody;

class Player : public Component {
 public:
  // ---- stage state ----
  inline static ComponentRef<RigidBody> rb;     // the ball's body
  inline static float horizontalValue = 0.0f;  // neutral offset added to the lengthwise tilt
  inline static bool isWoodBridge = false;     // inside a wooden-bridge trigger volume
  inline static bool goalFlg = false;          // the stage has been cleared
  inline static bool gameoverFlg = false;      // the fail fade is running
  inline static bool endingFlg = false;        // the last stage has been cleared; the ending runs
  // Whether the ball rests on something that counts as ground (only the ball sets it).
  static bool IsGround() { return isGround; }

  // ---- designer fields ----
  AudioOutput* playerRollerSound = nullptr;    // rolling sound, plays all stage long
  AudioOutput* floorWallAtackSound = nullptr;  // impact sound
  AudioOutput* goalSound = nullptr;
  AudioOutput* buttonSound = nullptr;          // floor switch sound
  AudioOutput* bouncySound = nullptr;          // bounce and jump pad sound
  AudioOutput* woodBridgeSound = nullptr;      // rolling-on-wood sound, plays all stage long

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
  inline static bool isGround = false;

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
