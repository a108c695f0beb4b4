// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "render_test_support.h"

namespace tb {
namespace {

using render_test::LoadInline;

TEST(MainCamera, IsTheFirstActiveCameraMarkedMain) {
  Engine engine;
  LoadInline(engine, "Cams", R"({"objects":[
    {"id":"side","name":"SideCamera","components":[{"type":"Camera","isMain":false}]},
    {"id":"hidden","name":"HiddenCamera","active":false,"components":[{"type":"Camera"}]},
    {"id":"main","name":"StageCamera","rotation":[0,90,0],"components":[{"type":"Camera"}]}]})");
  Camera* main = MainCamera();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->Object().Name(), "StageCamera");
  // Turned 90 degrees about Y: the view runs along +X and the screen's right along -Z.
  EXPECT_NEAR(main->Forward().x, 1.0f, 1e-5f);
  EXPECT_NEAR(main->Right().z, -1.0f, 1e-5f);

  main->Object().SetActive(false);
  EXPECT_EQ(MainCamera(), nullptr) << "the side camera is not a main camera";
  engine.Find("SideCamera")->GetComponent<Camera>()->isMain = true;
  EXPECT_EQ(MainCamera()->Object().Name(), "SideCamera");
}

TEST(MainCamera, WorldPointsLandWhereTheViewPutsThem) {
  Engine engine;
  LoadInline(engine, "Cam",
             R"({"objects":[{"id":"c","name":"Cam","components":[{"type":"Camera","fieldOfView":90}]}]})");
  const Camera& cam = *MainCamera();
  struct Case {
    Vec3 world;
    float x, y, depth;  // on a 200 x 100 screen
  };
  const Case cases[] = {
      {{0, 0, 10}, 100, 50, 10},   // straight ahead: the centre
      {{10, 0, 10}, 150, 50, 10},  // 45 degrees right with a 90-degree vertical view on a 2:1 screen
      {{0, 10, 10}, 100, 0, 10},   // 45 degrees up: the top edge (y grows downwards)
      {{0, 0, -4}, -1, -1, -4},    // behind: only the depth matters
  };
  for (const auto& c : cases) {
    const Vec3 p = cam.WorldToScreenPoint(c.world, 200, 100);
    EXPECT_NEAR(p.z, c.depth, 1e-4f);
    if (c.x >= 0) {
      EXPECT_NEAR(p.x, c.x, 1e-3f);
      EXPECT_NEAR(p.y, c.y, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace tb
