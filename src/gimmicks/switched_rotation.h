// SPDX-License-Identifier: MIT
// SwitchedRotation: what RotationObject and RotationRigidbodyObject share: the turn settings, the
// switch, the starting rotation and the one-way bound.
//
// One-way bound: the first of rotateValueX, Y, Z (in that order) that is greater than 0 is the
// bound b, in degrees; the piece turns while (angle now - angle at the first frame) on that axis is
// below b. Angles are Euler angles read back in 0..360, so a bound that would carry the angle past
// 360 is never met: the measured difference wraps negative and the piece keeps turning.
#pragma once

#include "common/quat.h"
#include "common/vec.h"
#include "gimmicks/button_on_off.h"
#include "platform/core/base_field.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

namespace gimmicks {
enum class OneWayBound {
  None,     // no positive value: one-way mode does nothing
  Turning,  // the bound is not reached yet
  Reached,  // reached or passed
};
// The bound state for turn values `values` and the Euler angles (degrees) at the start and now.
OneWayBound OneWayBoundState(Vec3 values, Vec3 defaultAngles, Vec3 endAngles);
}  // namespace gimmicks

class SwitchedRotation : public Component {
 public:
  // ---- state ----
  Quat quaternion{};            // world rotation at the first frame
  float defaultRotateX = 0.0f;  // degrees, its Euler angles
  float defaultRotateY = 0.0f;
  float defaultRotateZ = 0.0f;
  float endRotateX = 0.0f;  // degrees, Euler angles read at the start of the latest step
  float endRotateY = 0.0f;
  float endRotateZ = 0.0f;
  // ---- designer fields ----
  float rotateValueX = 0.0f;  // signed turn about world X per step (times rotateSpeed); bound in degrees
  float rotateValueY = 0.0f;
  float rotateValueZ = 0.0f;
  float rotateSpeed = 0.0f;              // factor on the turn
  bool awake = false;                    // true: turns by itself; false: only while its switch is pressed
  bool loopOnOff = false;                // true: turns for ever; false: until the bound
  GameObject* buttonObj = nullptr;       // the floor switch's object (may be empty)
  ButtonOnOff* button_Script = nullptr;  // state: the switch of buttonObj, bound at creation

  void OnCreate() override;
  void OnFirstFrame() override;

 protected:
  bool SwitchPressed() const;
  // Step 1 of every turning step: the Euler angles now, into endRotate*.
  void ReadEndAngles();
  Vec3 Values() const { return {rotateValueX, rotateValueY, rotateValueZ}; }
  gimmicks::OneWayBound BoundState() const;

  // Every field after what a member puts first, in declaration order.
  template <class T>
  static void DescribeShared(TypeBuilder<T>& t) {
    BaseField(t, "quaternion", &SwitchedRotation::quaternion, "state: rotation at the first frame");
    BaseField(t, "defaultRotateX", &SwitchedRotation::defaultRotateX, "state: its Euler X (degrees)");
    BaseField(t, "defaultRotateY", &SwitchedRotation::defaultRotateY, "state: its Euler Y (degrees)");
    BaseField(t, "defaultRotateZ", &SwitchedRotation::defaultRotateZ, "state: its Euler Z (degrees)");
    BaseField(t, "endRotateX", &SwitchedRotation::endRotateX, "state: Euler X read by the latest step");
    BaseField(t, "endRotateY", &SwitchedRotation::endRotateY, "state: Euler Y read by the latest step");
    BaseField(t, "endRotateZ", &SwitchedRotation::endRotateZ, "state: Euler Z read by the latest step");
    BaseField(t, "rotateValueX", &SwitchedRotation::rotateValueX, "turn about world X (signed); one-way bound");
    BaseField(t, "rotateValueY", &SwitchedRotation::rotateValueY, "turn about world Y (signed); one-way bound");
    BaseField(t, "rotateValueZ", &SwitchedRotation::rotateValueZ, "turn about world Z (signed); one-way bound");
    BaseField(t, "rotateSpeed", &SwitchedRotation::rotateSpeed, "factor on the turn");
    BaseField(t, "awake", &SwitchedRotation::awake, "true: turns by itself; false: only while its switch is pressed");
    BaseField(t, "loopOnOff", &SwitchedRotation::loopOnOff, "true: turns for ever; false: until the bound");
    BaseField(t, "buttonObj", &SwitchedRotation::buttonObj, "the floor switch that starts it");
    BaseField(t, "button_Script", &SwitchedRotation::button_Script, "state: the switch of buttonObj");
  }
};

}  // namespace tb
