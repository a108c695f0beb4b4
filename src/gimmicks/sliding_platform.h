// SPDX-License-Identifier: MIT
// SlidingPlatform: what the three moving platforms share (MoveObjectScript, MoveTransformObject,
// MoveRigidbodyObject). A platform slides along one world axis from where it stood at its first
// frame, swinging back and forth for ever (loop) or travelling once (one-way), by itself (awake)
// or only in physics steps in which its floor switch is pressed. See slide_law.h for the law.
//
// Each physics step:
//   awake                 -> MoveObject (time: the game clock)
//   no switch named       -> the member's "missing switch" line in the log, nothing moves
//   switch pressed        -> TriggerMoveObject (time: see Rules)
//   otherwise             -> stays where it is, no time accumulates
// A switch-started one-way platform at its end clears its switch's `buttonOnOff`.
#pragma once

#include "common/vec.h"
#include "gimmicks/button_on_off.h"
#include "platform/core/base_field.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class SlidingPlatform : public Component {
 public:
  // ---- designer fields ----
  float moveValueX = 0.0f;          // m, signed travel along world X (the first non-zero axis is used)
  float moveValueY = 0.0f;          // m
  float moveValueZ = 0.0f;          // m
  float movSpeed = 0.0f;            // loop: m per second of its time; one-way: whole travels per second
  bool awake = false;               // true: moves by itself; false: only while its switch is pressed
  bool loopOnOff = false;           // true: swings for ever; false: travels once
  GameObject* buttonObj = nullptr;  // the floor switch's object (may be empty)
  // ---- state ----
  ButtonOnOff* button_Script = nullptr;  // the switch of buttonObj, bound at creation
  float timeElapsed = 0.0f;              // s, time accumulated over switch-started steps
  Vec3 defaultPos{};                     // world position at the first frame: the start
  Vec3 endPos{};                         // world position read at the start of the latest step
  Vec3 offsetPos{};                      // endPos - defaultPos

  // One self-started step, and one switch-started step.
  void MoveObject();
  void TriggerMoveObject();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 protected:
  // How the members of the family differ.
  struct Rules {
    const char* missingSwitchLine;  // logged every step by a switch-started platform without a switch
    // true: timeElapsed grows at the start of every switch-started step and times both modes;
    // false: it grows only in switch-started one-way steps and loop mode reads the game clock.
    bool switchTimeEveryStep;
  };
  explicit SlidingPlatform(Rules rules) : rules_(rules) {}

  // Puts the platform at the step's target (world position).
  virtual void ApplyTarget(Vec3 target) = 0;

  // Designer fields and the state up to timeElapsed, in the order the members declare them.
  template <class T>
  static void DescribeTravel(TypeBuilder<T>& t) {
    BaseField(t, "moveValueX", &SlidingPlatform::moveValueX, "travel along world X (m, signed)");
    BaseField(t, "moveValueY", &SlidingPlatform::moveValueY, "travel along world Y (m), used when X is 0");
    BaseField(t, "moveValueZ", &SlidingPlatform::moveValueZ, "travel along world Z (m), used when X and Y are 0");
    BaseField(t, "movSpeed", &SlidingPlatform::movSpeed, "speed factor of the travel");
    BaseField(t, "awake", &SlidingPlatform::awake, "true: moves by itself; false: only while its switch is pressed");
    BaseField(t, "loopOnOff", &SlidingPlatform::loopOnOff, "true: swings back and forth; false: travels once");
    BaseField(t, "buttonObj", &SlidingPlatform::buttonObj, "the floor switch that starts it");
    BaseField(t, "button_Script", &SlidingPlatform::button_Script, "state: the switch of buttonObj");
    BaseField(t, "timeElapsed", &SlidingPlatform::timeElapsed, "state: switch-started time (s)");
  }
  template <class T>
  static void DescribeDefaultPos(TypeBuilder<T>& t) {
    BaseField(t, "defaultPos", &SlidingPlatform::defaultPos, "state: start position (first frame)");
  }
  template <class T>
  static void DescribeLastStep(TypeBuilder<T>& t) {
    BaseField(t, "endPos", &SlidingPlatform::endPos, "state: position read by the latest step");
    BaseField(t, "offsetPos", &SlidingPlatform::offsetPos, "state: endPos - defaultPos");
  }

 private:
  void Step(bool switchStarted);
  Rules rules_;
};

}  // namespace tb
