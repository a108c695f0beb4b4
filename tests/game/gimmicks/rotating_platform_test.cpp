// SPDX-License-Identifier: MIT
// Rotating platforms: the turn per physics step, one-way bounds measured on 0..360 angles, and a
// rigid-body piece that keeps its spin when its switch lets go.
#include <cmath>
#include <string>
#include <vector>

#include "gimmick_stage.h"
#include "gimmicks/button_on_off.h"
#include "gimmicks/rotation_object.h"
#include "gimmicks/rotation_rigidbody_object.h"
#include "gimmicks/rotation_transform_object.h"
#include "gimmicks/switched_rotation.h"

namespace tb::test {
namespace {

// Checks how pieces turn: the angle per step, where a one-way turn ends, and what is left of the
// motion once a switch is released. Piece and Scene build the JSON, GimmickStage loads and steps
// it, and Rot takes snapshots that are compared as an angle in degrees. Two kinds of motion need
// to be kept apart. RotationObject and RotationTransformObject turn the transform by value × speed
// degrees a step and stop at once, while RotationRigidbodyObject sets an angular velocity in
// radians per second that the body goes on carrying by itself.
std::string Piece(const std::string& name, Vec3 euler, const std::string& components) {
  // The rotation is given in Euler degrees. The components text goes between the brackets as it
  // stands, so a caller may pass several components joined by commas, as the Spinner does.
  return R"({"id":")" + name + R"(","name":")" + name + R"(","tag":"RotationObject","position":[0,3,0],"rotation":[)" +
         std::to_string(euler.x) + "," + std::to_string(euler.y) + "," + std::to_string(euler.z) +
         R"(],"components":[)" + components + "]}";
}

std::string Scene(const std::vector<std::string>& objects) {
  std::string json = R"({"objects":[)";
  for (size_t i = 0; i < objects.size(); ++i) json += (i ? "," : "") + objects[i];
  return json + "]}";
}

class RotatingPlatforms : public GimmickStage {
 protected:
  // Returned by value, so a stored result keeps the orientation of that moment while the piece
  // turns on.
  Quat Rot(std::string_view name) { return Obj(name).GetTransform().Rotation(); }
};

TEST_F(RotatingPlatforms, TurnPerPhysicsStepAboutWorldAxes) {
  struct Row {
    const char* component;
    const char* settings;
    Vec3 perStep;  // degrees about world X, Y, Z
  };
  // The turn is each value times the speed: -2 × 1.5 = -3 degrees a step. A speed of zero gives no
  // turn, and the piece has to stay exactly in place.
  const Row table[] = {
      {"RotationObject", R"("rotateValueY":2,"rotateSpeed":1,"awake":true,"loopOnOff":true)", {0, 2, 0}},
      {"RotationObject", R"("rotateValueY":-2,"rotateSpeed":1.5,"awake":true,"loopOnOff":true)", {0, -3, 0}},
      {"RotationTransformObject", R"("zRotation":1,"rotateSpeed":3)", {0, 0, 3}},
      {"RotationTransformObject", R"("zRotation":1,"rotateSpeed":0)", {0, 0, 0}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.component) + " " + row.settings);
    // Tilted by 30 degrees about X: world axes and the piece's own axes differ.
    Load(Scene({Piece("P", {30, 0, 0}, R"({"type":")" + std::string(row.component) + R"(",)" + row.settings + "}")}));
    const Quat start = Rot("P");
    for (int step = 1; step <= 20; ++step) {
      Frames(1);
      Quat expected = start;
      // Multiplying on the left turns about the world axes. On the right it would turn about the
      // piece's own axes, which the 30 degree tilt makes visibly different. The product is rebuilt
      // from the start each time, so it does not depend on earlier readings.
      for (int i = 0; i < step; ++i) expected = Quat::FromEuler(row.perStep) * expected;
      ASSERT_LT(AngleBetween(Rot("P"), expected), 0.01f) << "step " << step;
    }
    EXPECT_EQ(Pos("P"), (Vec3{0, 3, 0})) << "turns through its own pivot";
  }
}

// The spinner keeps its turn between steps: fields changed in play turn it differently from the
// next step on.
TEST_F(RotatingPlatforms, ATurnChangedInPlayTakesEffectAtTheNextStep) {
  Load(Scene({Piece("P", {30, 0, 0}, R"({"type":"RotationTransformObject","zRotation":1,"rotateSpeed":3})")}));
  auto* spin = Obj("P").GetComponent<RotationTransformObject>();
  ASSERT_NE(spin, nullptr);
  Frames(3);
  // Taken after three steps at the old setting, so the next comparison isolates a single step at
  // the new one.
  const Quat before = Rot("P");
  spin->xRotation = 1;
  spin->rotateSpeed = -2;
  Frames(1);
  // zRotation keeps its 1 and xRotation becomes 1, so at speed -2 both axes turn by -2 degrees a
  // step.
  EXPECT_LT(AngleBetween(Rot("P"), Quat::FromEuler({-2, 0, -2}) * before), 1e-4f);
  const Quat after = Rot("P");
  Frames(1);
  // A second step by the same amount shows that the change lasts and was not applied only once.
  EXPECT_LT(AngleBetween(Rot("P"), Quat::FromEuler({-2, 0, -2}) * after), 1e-4f);
}

TEST_F(RotatingPlatforms, OneWayBoundsOnWrappedAngles) {
  struct Row {
    Vec3 start;   // Euler degrees
    Vec3 values;  // rotateValueX, Y, Z
    float speed;
    bool stops;
    // 0 for X and 1 for Y, the two axes the table uses. A negative number marks the row that must
    // not turn at all.
    int axis;  // the tested axis
  };
  // The turn so far is the current angle minus the start angle, with the current angle read in 0
  // to 360. From 200 at 9 degrees a step it reaches 290 after ten steps, and 90 is met. From 300
  // it passes 360 and reads 3, so the difference falls to -297 and can never rise to 90. From 270
  // the bound would need exactly 360, which reads as 0.
  const Row table[] = {
      {{0, 0, 0}, {10, 0, 5}, 1, true, 0},        // X is the bound; Z turns along, untested
      {{0, 200, 0}, {0, 90, 0}, 0.1f, true, 1},   // 200 + 90 stays below 360
      {{0, 300, 0}, {0, 90, 0}, 0.1f, false, 1},  // wraps past 360: the difference goes negative
      {{0, 270, 0}, {0, 90, 0}, 0.1f, false, 1},  // exactly 360 is already past the wrap
      {{0, 0, 0}, {-5, 0, 0}, 1, false, -1},      // a negative value is never a bound: no turn
  };
  for (const Row& row : table) {
    SCOPED_TRACE("start Y " + std::to_string(row.start.y) + " values " + std::to_string(row.values.x) + "," +
                 std::to_string(row.values.y) + "," + std::to_string(row.values.z));
    char settings[200];
    std::snprintf(
        settings, sizeof settings,
        R"({"type":"RotationObject","rotateValueX":%g,"rotateValueY":%g,"rotateValueZ":%g,"rotateSpeed":%g,"awake":true})",
        row.values.x, row.values.y, row.values.z, row.speed);
    Load(Scene({Piece("P", row.start, settings)}));
    const Quat start = Rot("P");
    // The rows that stop need at most about ten steps, so after 200 they have long been at rest.
    Frames(200);
    const Quat later = Rot("P");
    Frames(1);
    // A turning row moves 9 degrees in the extra step, far above this limit, while a stopped one
    // moves nothing.
    const bool stillTurning = AngleBetween(Rot("P"), later) > 1e-3f;
    if (row.axis < 0) {
      // Compared with the very start and not with the last frame, so a piece that had turned and
      // then stopped would fail too.
      EXPECT_LT(AngleBetween(Rot("P"), start), 1e-3f) << "never turns";
      continue;
    }
    EXPECT_EQ(stillTurning, !row.stops);
    if (row.stops) {
      auto& piece = Get<RotationObject>("P");
      // Reads the angles that the piece itself recorded, which are the ones its own end test
      // compares.
      const float start_ = row.axis == 0 ? piece.defaultRotateX : piece.defaultRotateY;
      const float end = row.axis == 0 ? piece.endRotateX : piece.endRotateY;
      const float bound = row.axis == 0 ? row.values.x : row.values.y;
      const float perStep = bound * row.speed;
      EXPECT_GE(end - start_, bound - 1e-3f) << "stopped at the bound";
      // The bound is checked only after turning, so a piece can pass it by up to one step: 9
      // degrees in the Y row, 10 in the X row.
      EXPECT_LE(end - start_, bound + perStep + 1e-3f) << "at most one step past it";
    }
  }
}

TEST_F(RotatingPlatforms, RigidBodyPieceKeepsSpinningWhenItsHoldSwitchLetsGo) {
  // With no gravity, no angular damping and a fixed position, nothing but the component can change
  // this body's spin. That makes the later check exact enough to tell whether the spin was reset.
  const std::string body = R"({"type":"RigidBody","mass":10,"useGravity":false,"angularDamping":0,
      "freezePositionX":true,"freezePositionY":true,"freezePositionZ":true},{"type":"BoxCollider","size":[3,0.2,3]})";
  // Spinner and Turner hang on the same hold switch, so one release shows both behaviours side by
  // side. Stuck starts by itself and has a kinematic body.
  Load(Scene(
      {R"({"id":"floor","name":"Floor","tag":"Floor","position":[0,-0.5,20],"components":[{"type":"BoxCollider","size":[10,1,10]}]})",
       R"({"id":"sw","name":"Switch","tag":"BlueButton","position":[0,0,20],"components":[{"type":"MeshRenderer","mesh":"cylinder"},
          {"type":"BoxCollider","isTrigger":true,"size":[1.2,0.6,1.2],"center":[0,0.3,0]},{"type":"ButtonOnOff","stay":true}]})",
       Ball({0, 0.5f, 20}),
       Piece("Spinner", {0, 0, 0}, body + R"(,{"type":"RotationRigidbodyObject","rotateValueY":2,"rotateSpeed":1,
          "loopOnOff":true,"buttonObj":"sw"})"),
       R"({"id":"t","name":"Turner","position":[0,3,-10],"components":[{"type":"RotationObject","rotateValueY":2,
          "rotateSpeed":1,"loopOnOff":true,"buttonObj":"sw"}]})",
       R"({"id":"k","name":"Stuck","position":[0,3,10],"components":[{"type":"RigidBody","isKinematic":true},
          {"type":"BoxCollider"},{"type":"RotationRigidbodyObject","rotateValueY":2,"rotateSpeed":1,"awake":true,"loopOnOff":true}]})"}));
  const Quat stuck = Rot("Stuck");
  Frames(10);
  auto& rb = *Get<RotationRigidbodyObject>("Spinner").rb;
  ASSERT_TRUE(Get<ButtonOnOff>("Switch").buttonStay);
  // Value × speed is taken as radians per second here, where a RotationObject with the same
  // settings turns 2 degrees a step.
  EXPECT_NEAR(rb.AngularVelocity().y, 2.0f, 1e-3f) << "rad/s about world Y";

  Place("Player", {4, 0.5f, 20});
  // The release has to reach the switch before the snapshots are taken, or Turner's last step
  // would count as movement after the release.
  Frames(2);
  ASSERT_FALSE(Get<ButtonOnOff>("Switch").buttonStay);
  const Quat spinner = Rot("Spinner");
  const Quat turner = Rot("Turner");
  Frames(25);
  EXPECT_NEAR(rb.AngularVelocity().y, 2.0f, 1e-3f) << "nothing resets the spin";
  // 2 rad/s over 25 steps, or 0.5 s, is 1 radian, about 57.3 degrees.
  EXPECT_NEAR(AngleBetween(Rot("Spinner"), spinner), 2.0f * 25 * 0.02f * kRadToDeg, 1.0f) << "and it keeps turning";
  EXPECT_EQ(Rot("Turner"), turner) << "a RotationObject stops the moment its switch is released";
  EXPECT_LT(AngleBetween(Rot("Stuck"), stuck), 1e-3f) << "a kinematic body ignores the angular velocity";
}

// Slow spins too: after the hold switch lets go only the body's own damping slows the piece; it
// is never put to sleep while it still turns.
TEST_F(RotatingPlatforms, SlowRigidBodyPieceKeepsTurningAfterItsHoldSwitchLetsGo) {
  // The slower values are the ones most likely to be taken for a body at rest.
  for (const float spin : {0.5f, 1.0f, 2.0f}) {  // rad/s
    SCOPED_TRACE(spin);
    Load(Scene(
        {R"({"id":"floor","name":"Floor","tag":"Floor","position":[0,-0.5,20],"components":[{"type":"BoxCollider","size":[10,1,10]}]})",
         R"({"id":"sw","name":"Switch","tag":"BlueButton","position":[0,0,20],"components":[{"type":"MeshRenderer","mesh":"cylinder"},
            {"type":"BoxCollider","isTrigger":true,"size":[1.2,0.6,1.2],"center":[0,0.3,0]},{"type":"ButtonOnOff","stay":true}]})",
         Ball({0, 0.5f, 20}),
         Piece("Spinner", {0, 0, 0},
               R"({"type":"RigidBody","mass":10,"useGravity":false,"angularDamping":0.1,
            "freezePositionX":true,"freezePositionY":true,"freezePositionZ":true},{"type":"BoxCollider","size":[3,0.2,3]},
            {"type":"RotationRigidbodyObject","rotateValueY":)" +
                   std::to_string(spin) + R"(,"rotateSpeed":1,"loopOnOff":true,"buttonObj":"sw"})")}));
    Frames(10);
    auto& rb = *Get<RotationRigidbodyObject>("Spinner").rb;
    // While the switch is held the component keeps setting the spin, but damping of 0.1 takes
    // about 0.2 percent off in each step. The margin of 1 percent of the spin covers that.
    ASSERT_NEAR(rb.AngularVelocity().y, spin, 0.01f * spin);
    Place("Player", {4, 0.5f, 20});
    Frames(2);
    ASSERT_FALSE(Get<ButtonOnOff>("Switch").buttonStay);
    Frames(200);  // 4 s: twice the time a body needs to fall asleep
    // Damping 0.1 keeps 0.9 of the spin per second.
    EXPECT_NEAR(rb.AngularVelocity().y, spin * std::pow(0.9f, 4.0f), 0.02f * spin);
    EXPECT_FALSE(rb.IsSleeping());
    const Quat before = Rot("Spinner");
    Frames(10);
    // The orientation is checked as well as the velocity, since a sleeping body could still report
    // its old spin. The limit is half the turn expected at the damped speed: for a spin of 2, 1.31
    // rad/s over 0.2 s is about 15 degrees, so more than 7.5 must be seen.
    EXPECT_GT(AngleBetween(Rot("Spinner"), before), 0.5f * spin * 0.9f * 0.9f * 0.9f * 0.9f * 10 * 0.02f * kRadToDeg);
  }
}

TEST_F(RotatingPlatforms, OneWayRigidBodyPieceStopsAtItsBound) {
  Load(Scene({Piece("P", {0, 0, 0}, R"({"type":"RigidBody","useGravity":false,"angularDamping":0,
      "freezePositionX":true,"freezePositionY":true,"freezePositionZ":true},{"type":"BoxCollider"},
      {"type":"RotationRigidbodyObject","rotateValueY":45,"rotateSpeed":0.05,"awake":true})")}));
  Frames(100);  // 2.25 rad/s: 45 degrees take about 18 steps
  auto& piece = Get<RotationRigidbodyObject>("P");
  // Damping is zero, so the body would spin on for ever unless the component itself wrote the
  // zero; that is why an exact comparison works.
  EXPECT_EQ(piece.rb->AngularVelocity(), Vec3{}) << "set to zero at the bound";
  EXPECT_GE(piece.endRotateY - piece.defaultRotateY, 45.0f - 1e-3f);
  // A step covers 2.25 × 0.02 = 0.045 rad, about 2.6 degrees. The bound is noticed only after it
  // has been passed, so the end angle may lie that much beyond 45.
  EXPECT_LT(piece.endRotateY - piece.defaultRotateY, 45.0f + 2.25f * 0.02f * kRadToDeg + 1e-3f);
}

}  // namespace
}  // namespace tb::test
