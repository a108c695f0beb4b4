// SPDX-License-Identifier: MIT
// The float functions of the C library that the simulation calls (the physics library's and the
// game's own rotations and angles), defined here so that every build computes them the same way:
//
//   sinf cosf sincosf asinf acosf atan2f
//
// C libraries differ in their last bit: glibc picks an FMA variant of sinf and cosf on CPUs that
// have FMA, the browser's C library (musl) has other polynomials again. A replay that rolls for a
// minute amplifies one differing bit into a different run, so the same inputs would not give the
// same result on every machine, nor in the browser. These definitions take the place of the C
// library's in the program (and, by symbol interposition, in the shared physics library too):
// each is evaluated in double precision with plain IEEE operations (no fused multiply-add: this
// file is compiled with -ffp-contract=off) and rounded once to float, so it is exact to within a
// rounding and bit-identical wherever IEEE arithmetic is. Only arguments with no sensible angle
// (beyond about 2^20 radians) are reduced less precisely than the C library would.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts, for reducing an argument by a multiple of it (Cody and Waite).
constexpr double kHalfPi1 = 1.57079632673412561417e+00;  // 33 bits
constexpr double kHalfPi2 = 6.07710050650619224932e-11;  // the next 33
constexpr double kHalfPi3 = 2.02226624879595063154e-21;  // the rest
constexpr double kTanEighthPi = 4.14213562373095034e-01;

// sin(r) and cos(r) for |r| <= pi/4 (the kernels' coefficients are sin's and cos's series, fitted).
double SinKernel(double r) {
  const double z = r * r;
  return r + r * z *
                 (-1.66666666666666324348e-01 +
                  z * (8.33333333332248946124e-03 +
                       z * (-1.98412698298579493134e-04 +
                            z * (2.75573137070700676789e-06 +
                                 z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
}

double CosKernel(double r) {
  const double z = r * r;
  return 1.0 - 0.5 * z +
         z * z *
             (4.16666666666666019037e-02 +
              z * (-1.38888888888741095749e-03 +
                   z * (2.48015872894767294178e-05 +
                        z * (-2.75573143513906633035e-07 +
                             z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
}

// x = n * pi/2 + r with |r| <= about pi/4; returns n mod 4.
int ReduceHalfPi(double x, double& r) {
  if (std::fabs(x) > 1048576.0) x = std::fmod(x, 2.0 * kPi);  // exact, if not the true angle
  const double n = std::nearbyint(x * kTwoOverPi);
  r = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
  return static_cast<int>(static_cast<int64_t>(n) & 3);
}

void SinCos(double x, double& s, double& c) {
  double r = 0.0;
  const int quadrant = ReduceHalfPi(x, r);
  const double sr = SinKernel(r), cr = CosKernel(r);
  switch (quadrant) {
    case 0:
      s = sr;
      c = cr;
      break;
    case 1:
      s = cr;
      c = -sr;
      break;
    case 2:
      s = -sr;
      c = -cr;
      break;
    default:
      s = -cr;
      c = sr;
      break;
  }
}

// atan(t) for 0 <= t <= 1: t > tan(pi/8) goes through atan(t) = pi/4 + atan((t - 1) / (t + 1)),
// leaving |u| <= tan(pi/8) for the series u - u^3/3 + u^5/5 - ...
double AtanUnit(double t) {
  double base = 0.0;
  if (t > kTanEighthPi) {
    t = (t - 1.0) / (t + 1.0);
    base = kQuarterPi;
  }
  const double z = t * t;
  double sum = 0.0;
  for (int k = 23; k >= 1; --k) sum = 1.0 / (2 * k + 1) - z * sum;
  return base + (t - t * z * sum);
}

// atan2 for finite or infinite doubles, with C's rules for signs, zeros and infinities.
double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const bool negativeX = std::signbit(x);
  double angle = 0.0;
  const double ay = std::fabs(y), ax = std::fabs(x);
  if (std::isinf(ay) && std::isinf(ax)) {
    angle = kQuarterPi;
  } else if (ay == 0.0 || std::isinf(ax)) {
    angle = 0.0;
  } else if (ax == 0.0 || std::isinf(ay)) {
    angle = kHalfPi;
  } else if (ay <= ax) {
    angle = AtanUnit(ay / ax);
  } else {
    angle = kHalfPi - AtanUnit(ax / ay);
  }
  if (negativeX) angle = kPi - angle;
  return std::signbit(y) ? -angle : angle;
}

float Nan() { return std::numeric_limits<float>::quiet_NaN(); }

}  // namespace

extern "C" {

float sinf(float x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x)) {
    errno = EDOM;
    return Nan();
  }
  if (std::fabs(x) < 0x1p-12f) return x;  // sin x rounds to x
  double s = 0.0, c = 0.0;
  SinCos(x, s, c);
  return static_cast<float>(s);
}

float cosf(float x) {
  // Rotations about one axis ask for cos 0 of the other two: exactly what the kernel gives.
  if (x == 0.0f) return 1.0f;
  if (std::isnan(x)) return x;
  if (std::isinf(x)) {
    errno = EDOM;
    return Nan();
  }
  double s = 0.0, c = 0.0;
  SinCos(x, s, c);
  return static_cast<float>(c);
}

void sincosf(float x, float* sine, float* cosine) {
  *sine = sinf(x);
  *cosine = cosf(x);
}

float atan2f(float y, float x) { return static_cast<float>(Atan2(y, x)); }

float asinf(float x) {
  if (std::isnan(x)) return x;
  if (std::fabs(x) > 1.0f) {
    errno = EDOM;
    return Nan();
  }
  const double d = x;
  return static_cast<float>(Atan2(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float acosf(float x) {
  if (std::isnan(x)) return x;
  if (std::fabs(x) > 1.0f) {
    errno = EDOM;
    return Nan();
  }
  const double d = x;
  return static_cast<float>(Atan2(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

}  // extern "C"
