// SPDX-License-Identifier: MIT
// The program's own float functions (platform/core/float_math.cpp): they replace the C
// library's so that every build computes the simulation alike, so they must be as exact as the
// C library's and keep C's rules at the edges.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Distance in units in the last place between a result and the correctly rounded double value.
int UlpsFrom(float value, double exact) {
  // The double result is rounded to float first, so the distance counts float steps and a
  // correctly rounded answer scores 0.
  const float rounded = static_cast<float>(exact);
  // This has to come before the bit comparison: 0.0f and -0.0f are equal here, yet their bit
  // patterns lie as far apart as the sign bit puts them.
  if (value == rounded) return 0;
  // Neighbouring floats of one sign have neighbouring bit patterns, so integer subtraction counts
  // the steps: 1.0f is 0x3F800000 and the next float up is 0x3F800001.
  int32_t a = 0, b = 0;
  std::memcpy(&a, &value, sizeof a);
  std::memcpy(&b, &rounded, sizeof b);
  return a > b ? a - b : b - a;
}

TEST(FloatMath, EveryFunctionIsWithinOneUlpOfTheTrueValueOverItsRange) {
  struct Case {
    const char* name;
    float from, to;
    // The argument type picks the overload inside the lambdas: float for the function under test,
    // double for the reference.
    float (*ours)(float);
    double (*exact)(double);
  };
  const Case cases[] = {
      {"sinf small", -0.4f, 0.4f, [](float x) { return std::sin(x); }, [](double x) { return std::sin(x); }},
      {"sinf", -200.0f, 200.0f, [](float x) { return std::sin(x); }, [](double x) { return std::sin(x); }},
      {"cosf", -200.0f, 200.0f, [](float x) { return std::cos(x); }, [](double x) { return std::cos(x); }},
      {"asinf", -1.0f, 1.0f, [](float x) { return std::asin(x); }, [](double x) { return std::asin(x); }},
      {"acosf", -1.0f, 1.0f, [](float x) { return std::acos(x); }, [](double x) { return std::acos(x); }},
      {"atan2f(x, 0.7)", -50.0f, 50.0f, [](float x) { return std::atan2(x, 0.7f); },
       [](double x) { return std::atan2(x, static_cast<double>(0.7f)); }},
      {"atan2f(0.3, x)", -50.0f, 50.0f, [](float x) { return std::atan2(0.3f, x); },
       [](double x) { return std::atan2(static_cast<double>(0.3f), x); }},
  };
  for (const Case& c : cases) {
    int worst = 0;
    constexpr int kSamples = 200000;
    for (int i = 0; i <= kSamples; ++i) {
      // The rounded x goes to both functions, so rounding in the sample point is not counted as
      // error. For -200 to 200 the step is 0.002, and i = 100000 lands on 0.
      const float x = c.from + (c.to - c.from) * static_cast<float>(i) / kSamples;
      worst = std::max(worst, UlpsFrom(c.ours(x), c.exact(x)));
    }
    EXPECT_LE(worst, 1) << c.name;
  }
}

TEST(FloatMath, SinAndCosTogetherGiveWhatEachGivesAlone) {
  // About 2900 points, compared for exact equality rather than within one ulp: swapping two calls
  // for the joint one must not change a result.
  for (float x = -20.0f; x < 20.0f; x += 0.0137f) {
    float s = 0.0f, c = 0.0f;
    sincosf(x, &s, &c);
    EXPECT_EQ(s, std::sin(x));
    EXPECT_EQ(c, std::cos(x));
  }
}

TEST(FloatMath, EdgesFollowTheCLibrarysRules) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The sign bit is read because -0.0f == 0.0f, so an equality check would accept the wrong zero.
  EXPECT_TRUE(std::signbit(std::sin(-0.0f)));
  EXPECT_EQ(std::cos(0.0f), 1.0f);
  EXPECT_EQ(std::cos(-0.0f), 1.0f);
  EXPECT_TRUE(std::isnan(std::sin(nan)));
  // Library functions do not reset errno to 0, so a leftover EDOM would satisfy the check below.
  // It is cleared again before acos for the same reason.
  errno = 0;
  EXPECT_TRUE(std::isnan(std::sin(inf)));
  EXPECT_EQ(errno, EDOM);
  errno = 0;
  EXPECT_TRUE(std::isnan(std::acos(1.5f)));
  EXPECT_EQ(errno, EDOM);
  EXPECT_TRUE(std::isnan(std::asin(-1.01f)));
  EXPECT_EQ(std::asin(1.0f), static_cast<float>(M_PI / 2));
  EXPECT_EQ(std::acos(-1.0f), static_cast<float>(M_PI));
  EXPECT_EQ(std::acos(1.0f), 0.0f);
  // atan2 by quadrant, zeros and infinities.
  EXPECT_EQ(std::atan2(0.0f, -1.0f), static_cast<float>(M_PI));
  // With x negative, the sign of a zero y decides between pi and -pi.
  EXPECT_EQ(std::atan2(-0.0f, -1.0f), -static_cast<float>(M_PI));
  EXPECT_TRUE(std::signbit(std::atan2(-0.0f, 1.0f)));
  EXPECT_EQ(std::atan2(1.0f, 0.0f), static_cast<float>(M_PI / 2));
  EXPECT_EQ(std::atan2(inf, inf), static_cast<float>(M_PI / 4));
  EXPECT_EQ(std::atan2(-inf, -inf), -static_cast<float>(3 * M_PI / 4));
  EXPECT_EQ(std::atan2(2.0f, -inf), static_cast<float>(M_PI));
  EXPECT_TRUE(std::isnan(std::atan2(nan, 1.0f)));
}

}  // namespace
