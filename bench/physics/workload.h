// SPDX-License-Identifier: MIT
// The stage-like reference world shared by every implementation of the workload: one ball rolled
// across 400 floor tiles by a steady push, 20 kinematic platforms on sine paths carrying 10 crates,
// and 5 trigger volumes on the ball's diagonal. Metres, kilograms, seconds; Y up.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace workload {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr float kStep = 0.02f;      // s
inline constexpr float kGravity = -9.81f;  // m/s^2
inline constexpr int kTilesPerSide = 20;
inline constexpr float kTileHalf[3] = {1.0f, 0.25f, 1.0f};
inline constexpr float kSphereRadius = 0.5f;
inline constexpr float kSphereStart[3] = {-17.0f, 0.75f, -17.0f};
inline constexpr float kPush[3] = {1.41421356f, 0.0f, 1.41421356f};  // N, every step
inline constexpr int kPlatforms = 20;
inline constexpr float kPlatformHalf[3] = {1.0f, 0.25f, 1.0f};
inline constexpr float kPlatformY = 0.55f;
inline constexpr int kCrates = 10;
inline constexpr float kCrateHalf = 0.5f;
inline constexpr float kCrateStartY = 1.30f;
inline constexpr float kCrateRespawnY = 1.31f;
inline constexpr int kTriggers = 5;
inline constexpr float kTriggerHalf[3] = {2.0f, 1.0f, 2.0f};
inline constexpr float kTriggerY = 1.35f;
inline constexpr float kFriction = 1.0f;
inline constexpr float kDamping = 0.1f;
inline constexpr float kRespawnBelowY = -10.0f;

inline float TileX(int i) { return -19.0f + 2.0f * static_cast<float>(i); }
inline float PlatformZ(int k) { return -14.0f + 7.0f * static_cast<float>(k / 4); }
inline float PlatformX0(int k) { return -12.0f + 8.0f * static_cast<float>(k % 4); }
// Platform k's x before step s (s = 1..N); s = 0 gives its starting place.
inline float PlatformX(int k, long s) {
  return PlatformX0(k) +
         2.0f * static_cast<float>(std::sin(2.0 * kPi / 6.0 * static_cast<double>(s) * kStep + 0.7 * k));
}
inline float TriggerCentre(int m) { return -12.0f + 6.0f * static_cast<float>(m); }

struct Counters {
  long trigEnter = 0;
  long trigExit = 0;
  long contactBegin = 0;
  long contactEnd = 0;
  long sphereRespawns = 0;
  long crateRespawns = 0;
  int awakeCrates = 0;
};

// Times of single steps (or whole frames) and the interval of all of them.
struct Timing {
  std::vector<double> stepMicros;
  double totalMicros = 0.0;
  int64_t firstStepUnixMicros = 0;
};

// Prints the "RESULT {json}" line.
void PrintResult(const std::string& impl, const std::string& variant, long steps, const Timing& timing,
                 const Counters& counters);

}  // namespace workload
