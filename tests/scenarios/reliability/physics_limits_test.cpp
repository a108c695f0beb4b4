// SPDX-License-Identifier: MIT
// The ball at speeds no stage gives it never passes through a floor, a ramp or a wall: each of
// the thinnest pieces stages are built from is shot at, straight and at an angle, and the ball's
// centre must stay on the near side at every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_data.h"

namespace tb {
namespace {

// The stage ball's body (radius 0.5 m, 8 kg, swept motion on) and the thinnest pieces: a floor
// slab and a ramp 0.5 m thick, a wall 0.4 m thick and 0.8 m high.
std::string ShootingRange(Vec3 from, Vec3 velocity) {
  auto v3 = [](Vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
  };
  return R"({"objects": [
    {"id": "floor", "name": "Floor", "tag": "Floor", "position": [0, -0.25, 0],
     "components": [{"type": "BoxCollider", "size": [60, 0.5, 60]}]},
    {"id": "wall", "name": "Wall", "tag": "Floor", "position": [5, 0.4, 0],
     "components": [{"type": "BoxCollider", "size": [0.4, 0.8, 60], "friction": 0.2}]},
    {"id": "ramp", "name": "Ramp", "tag": "Floor", "position": [-20, 3, 0], "rotation": [0, 0, 20],
     "components": [{"type": "BoxCollider", "size": [10, 0.5, 10]}]},
    {"id": "ball", "name": "Player", "tag": "Player", "position": )" +
         v3(from) + R"(,
     "components": [{"type": "RigidBody", "mass": 8, "linearDamping": 0.1, "angularDamping": 0.05,
                     "continuousCollision": true, "interpolate": true, "velocity": )" +
         v3(velocity) + R"(},
                    {"type": "SphereCollider", "radius": 0.5, "friction": 0.8}]}]})";
}

enum class Target { Floor, Wall, Ramp };

struct Shot {
  const char* name;
  Target target;
  Vec3 from;
  Vec3 direction;  // normalised by the test
};

// How far the ball's centre is past the surface it was shot at (> 0: through it), counted only
// over the piece itself: a ball that bounced away and fell past an edge, or flew over the wall,
// went around it, not through it.
float Depth(Target target, const GameObject& ball, const GameObject& ramp) {
  constexpr float kAway = -1e9f;
  const Vec3 p = ball.GetComponent<RigidBody>()->Position();
  switch (target) {
    case Target::Floor:  // top at y = 0, 60 m square
      return std::abs(p.x) < 29.5f && std::abs(p.z) < 29.5f ? -p.y : kAway;
    case Target::Wall:  // near face at x = 4.8, top at y = 0.8, 60 m long
      return p.y < 0.8f && std::abs(p.z) < 29.5f ? p.x - 4.8f : kAway;
    case Target::Ramp: {  // top face at local y = 0.25, 10 m square
      const Vec3 local = ramp.GetTransform().InverseTransformPoint(p);
      return std::abs(local.x) < 4.5f && std::abs(local.z) < 4.5f ? 0.25f - local.y : kAway;
    }
  }
  return kAway;
}

TEST(PhysicsLimits, TheBallNeverPassesThroughFloorsRampsOrWalls) {
  log::SetEchoToStderr(false);
  RuntimeOptions options;
  options.memoryPrefs = true;
  std::string error;
  auto runtime = Runtime::Create(options, &error);
  ASSERT_TRUE(runtime) << error;
  Engine& engine = runtime->GetEngine();

  const Shot shots[] = {
      {"straight down onto the floor", Target::Floor, {0, 4, 0}, {0, -1, 0}},
      {"down at a slant onto the floor", Target::Floor, {-3, 4, 0}, {1, -1, 0.3f}},
      {"grazing the floor", Target::Floor, {-10, 1, 0}, {1, -0.05f, 0}},
      {"straight into the wall", Target::Wall, {0, 0.5f, 0}, {1, 0, 0}},
      {"into the wall at a slant", Target::Wall, {0, 0.5f, -3}, {1, 0, 0.6f}},
      {"into the wall and the floor", Target::Wall, {0, 2, 0}, {1, -0.3f, 0}},
      {"straight down onto the ramp", Target::Ramp, {-20, 8, 0}, {0, -1, 0}},
      {"against the ramp's slope", Target::Ramp, {-14, 6, 0}, {-1, -0.5f, 0}},
  };
  // Random play on every stage gives the ball at most about 44 m/s (docs/reliability.md);
  // 100 m/s is far beyond.
  for (float speed : {10.0f, 25.0f, 50.0f, 100.0f}) {
    for (const Shot& shot : shots) {
      SCOPED_TRACE(std::string(shot.name) + " at " + std::to_string(static_cast<int>(speed)) + " m/s");
      std::vector<std::string> errors;
      const Vec3 velocity = shot.direction.Normalized() * speed;
      auto scene = ParseSceneText(ShootingRange(shot.from, velocity), "range/Range.json", "Range", errors);
      ASSERT_TRUE(scene) << errors.front();
      ASSERT_EQ(engine.LoadSceneNow(*scene), "");
      const GameObject* ball = engine.Find("Player");
      const GameObject* ramp = engine.Find("Ramp");
      ASSERT_TRUE(ball && ramp);
      float deepest = -1e9f;  // stays so if the ball never came over the piece: the shot is checked too
      for (int frame = 0; frame < 90; ++frame) {
        runtime->Step();
        deepest = std::max(deepest, Depth(shot.target, *ball, *ramp));
      }
      // Sinking in a little at the moment of impact is fine; past the centre is through.
      EXPECT_GT(deepest, -1e8f) << "the shot missed the piece";
      EXPECT_LT(deepest, 0.0f) << "the ball's centre went " << deepest << " m past the surface";
    }
  }
}

}  // namespace
}  // namespace tb
