// SPDX-License-Identifier: MIT
// Steady play allocates nothing: a stage-like world with a rolling ball, moving platforms, a crate
// and trigger volumes, once everything has been met once.
#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "physics_fixture.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* CountedMalloc(size_t size) {
  if (gCounting) ++gAllocations;
  return std::malloc(size);
}
void CountedFree(void* block) { std::free(block); }
}  // namespace

// Every allocation of this test program passes here. (The compiler cannot see that this new and
// the deletes below pair malloc with free.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  if (gCounting) ++gAllocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace tb::test {
namespace {

class SteadyState : public PhysicsTest {
 protected:
  SteadyState() { btAlignedAllocSetCustom(CountedMalloc, CountedFree); }
  ~SteadyState() override {
    gCounting = false;
    btAlignedAllocSetCustom(nullptr, nullptr);
  }
};

// Pushes the ball round a circle and swings the platforms, every step.
class Driver : public Component {
 public:
  RigidBody* ball = nullptr;
  std::vector<RigidBody*> platforms;
  long step = 0;
  void OnPhysicsStep() override {
    ++step;
    const float t = static_cast<float>(step) * 0.02f;
    ball->AddForce({2.0f * std::cos(t * 0.5f), 0, 2.0f * std::sin(t * 0.5f)});
    for (size_t k = 0; k < platforms.size(); ++k) {
      platforms[k]->MovePosition({-6.0f + 4.0f * k + 1.5f * std::sin(t + k), 0.55f, 6.0f});
    }
  }
};

TEST_F(SteadyState, StepsAndReportsAllocateNothingOnceWarm) {
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) Floor("tile", {-9.0f + 2 * i, 0.25f, -9.0f + 2 * j}, {2, 0.5f, 2});
  }
  GameObject& ball = Ball("ball", {0, 0.75f, 0});
  Listen(ball);
  for (int m = 0; m < 3; ++m) Listen(TriggerBox("volume", {-4.0f + 4 * m, 1.35f, 0}, {3, 2, 3}));
  auto& driver = engine.CreateObject("driver").AddComponent<Driver>();
  driver.ball = ball.GetComponent<RigidBody>();
  for (int k = 0; k < 4; ++k) {
    GameObject& platform = engine.CreateObject("platform");
    platform.GetTransform().SetPosition({-6.0f + 4.0f * k, 0.55f, 6.0f});
    auto& body = platform.AddComponent<RigidBody>();
    body.isKinematic = true;
    platform.AddComponent<BoxCollider>().size = {2, 0.5f, 2};
    driver.platforms.push_back(&body);
  }
  GameObject& crate = engine.CreateObject("crate");
  crate.GetTransform().SetPosition({-6, 1.3f, 6});
  crate.AddComponent<RigidBody>();
  crate.AddComponent<BoxCollider>();
  Listen(crate);

  // The ball circles round the middle every 25 s; one lap meets every pair it will meet.
  Steps(1500);
  reports.clear();
  gAllocations = 0;
  gCounting = true;
  Steps(1250);
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_FALSE(reports.empty()) << "nothing touched: the world did not do what it should";
}

}  // namespace
}  // namespace tb::test
