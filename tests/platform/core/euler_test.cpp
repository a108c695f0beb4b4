// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "common/quat.h"

namespace tb {
namespace {

// Checks the rotation order and angle ranges of Quat against known triples and turned vectors. The
// parameterised test turns angles into a quaternion and back, so it sees what the conversion
// normalises; the plain tests rotate vectors, which catches an order mistake that a round trip
// could hide.
struct EulerCase {
  Vec3 in;
  Vec3 expected;  // read back in 0..360
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, ComposesZThenXThenYAndReadsBackIn0To360) {
  const auto& c = GetParam();
  // A quaternion does not store the angles it was made from, so ToEuler picks one triple in
  // 0..360: 450 comes back as 90 and -30 as 330.
  const Vec3 out = Quat::FromEuler(c.in).ToEuler();
  EXPECT_NEAR(out.x, c.expected.x, 0.01f);
  EXPECT_NEAR(out.y, c.expected.y, 0.01f);
  EXPECT_NEAR(out.z, c.expected.z, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerReadBack,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}},        //
                                           EulerCase{{0, 90, 0}, {0, 90, 0}},      //
                                           EulerCase{{0, -90, 0}, {0, 270, 0}},    //
                                           EulerCase{{0, 360, 0}, {0, 0, 0}},      //
                                           EulerCase{{0, 450, 0}, {0, 90, 0}},     //
                                           EulerCase{{30, 0, 0}, {30, 0, 0}},      //
                                           EulerCase{{-30, 0, 0}, {330, 0, 0}},    //
                                           EulerCase{{0, 0, -45}, {0, 0, 315}},    //
                                           EulerCase{{10, 20, 30}, {10, 20, 30}},  //
                                           EulerCase{{180, 0, 0}, {0, 180, 180}},  // same rotation, other triple
                                           EulerCase{{45, 200, 10}, {45, 200, 10}}));

TEST(Euler, ZIsAppliedFirstThenXThenY) {
  // Z 90 turns +X to +Y; X 90 then turns +Y to +Z; Y 90 then turns +Z to +X.
  const Vec3 v = Quat::FromEuler(90, 90, 90).Rotate({1, 0, 0});
  // Another order would end elsewhere: with Y first, +X would turn to -Z.
  EXPECT_NEAR(v.x, 1, 1e-5f);
  EXPECT_NEAR(v.y, 0, 1e-5f);
  EXPECT_NEAR(v.z, 0, 1e-5f);
  // Y alone: forward (+Z) turns towards +X.
  const Vec3 f = Quat::FromEuler(0, 90, 0).Forward();
  EXPECT_NEAR(f.x, 1, 1e-5f);
  EXPECT_NEAR(f.z, 0, 1e-5f);
}

TEST(Euler, RotateAroundAPointKeepsTheDistance) {
  const Quat turn = Quat::AngleAxis(90, {0, 1, 0});
  // The pivot is subtracted, the offset (2, 0, 0) turns to (0, 0, -2), and the pivot is added
  // again, giving (1, 0, -2), still 2 away.
  const Vec3 moved = Vec3{1, 0, 0} + turn.Rotate(Vec3{3, 0, 0} - Vec3{1, 0, 0});
  EXPECT_NEAR(moved.x, 1, 1e-5f);
  EXPECT_NEAR(moved.z, -2, 1e-5f);
}

}  // namespace
}  // namespace tb
