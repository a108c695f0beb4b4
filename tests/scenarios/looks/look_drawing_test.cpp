// SPDX-License-Identifier: MIT
// The look of a stage, drawn for real: fog, soft shadow edges, walls cut away between the camera
// and the ball, the trim along a drop and a switch's sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display_fixture.h"
#include "gimmicks/button_on_off.h"
#include "platform/render/camera.h"
#include "platform/render/device_settings.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/window.h"

namespace tb {
namespace {

using render_test::LoadInline;
using render_test::Picture;
using render_test::Rgb;

class LookDrawing : public render_test::DrawingTest {};

int ColourDistance(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A long grey floor running away from a camera that looks along it, with or without fog.
std::string LongFloor(const std::string& fog) {
  return R"({"objects":[
    {"id":"cam","name":"Cam","position":[0,2,0],"rotation":[8,0,0],
     "components":[{"type":"Camera","backgroundColor":[0,0,0,1],"farClip":500}]},
    {"id":"settings","name":"Settings","components":[{"type":"RenderSettings","ambientColor":[0.5,0.5,0.5,1])" +
         fog + R"(}]},
    {"id":"sun","name":"Sun","rotation":[60,0,0],"components":[{"type":"DirectionalLight","shadows":false}]},
    {"id":"floor","name":"Floor","position":[0,0,100],"scale":[2,1,20],
     "components":[{"type":"MeshRenderer","mesh":"plane","color":[0.5,0.5,0.5,1]}]}]})";
}

TEST_F(LookDrawing, FogTurnsFarPixelsTowardTheFogColourAndLeavesNearOnesAlone) {
  const Rgb fogColour{40, 200, 60};
  LoadInline(*engine, "Fog", LongFloor(R"(,"fogColor":[0.157,0.784,0.235,1],"fogStart":10,"fogEnd":120)"));
  const Vec2 near = Project({0, 0, 6}), far = Project({0, 0, 110});
  const Picture fogged = Frame();
  LoadInline(*engine, "Clear", LongFloor(""));
  const Picture clear = Frame();

  EXPECT_LT(ColourDistance(fogged.At(far.x, far.y), fogColour), 60) << "far, fogged: " << fogged.At(far.x, far.y);
  EXPECT_GT(ColourDistance(clear.At(far.x, far.y), fogColour), 150) << "far, clear: " << clear.At(far.x, far.y);
  EXPECT_LT(ColourDistance(fogged.At(near.x, near.y), clear.At(near.x, near.y)), 12)
      << "near the camera the fog has not begun: " << fogged.At(near.x, near.y) << " vs " << clear.At(near.x, near.y);
  // Between the two the floor goes over gradually: half way it is neither.
  const Vec2 middle = Project({0, 0, 60});
  const int toFog = ColourDistance(fogged.At(middle.x, middle.y), fogColour);
  EXPECT_GT(toFog, 30) << fogged.At(middle.x, middle.y);
  EXPECT_LT(toFog, ColourDistance(clear.At(middle.x, middle.y), fogColour) - 30) << fogged.At(middle.x, middle.y);
}

TEST_F(LookDrawing, AShadowEdgeFadesOverSeveralPixelsWithoutSteps) {
  // A slab above the camera (out of its view) under a high sun: its shadow's edge runs down the
  // middle of the picture of the floor below. Shadows reach 60 m, so a texel of the map covers
  // several pixels, as on a stage's floor near the ball.
  LoadInline(*engine, "Edge", R"({"objects":[
    {"id":"cam","name":"Cam","position":[0,6,0],"rotation":[90,0,0],
     "components":[{"type":"Camera","backgroundColor":[0,0,0,1]}]},
    {"id":"sun","name":"Sun","rotation":[80,90,0],
     "components":[{"type":"DirectionalLight","shadowStrength":0.9,"shadowDistance":60}]},
    {"id":"floor","name":"Floor","components":[{"type":"MeshRenderer","mesh":"plane","color":[0.45,0.45,0.45,1]}]},
    {"id":"slab","name":"Slab","position":[-3.2,8,0],"scale":[4,0.1,20],
     "components":[{"type":"MeshRenderer","mesh":"cube","color":[0.8,0.8,0.8,1]}]}]})");
  const Picture picture = Frame();
  // Walk across the edge along one row in the middle of the picture.
  const int y = kHeight / 2;
  const float dark = picture.At(kWidth * 0.05f, y, 0).Luminance();
  const float lit = picture.At(kWidth * 0.95f, y, 0).Luminance();
  ASSERT_GT(lit - dark, 60.0f) << "a shadow to look at: " << dark << " vs " << lit;
  int between = 0;
  float previous = dark, biggestStep = 0.0f;
  for (int x = 0; x < kWidth; ++x) {
    const float l = picture.At(static_cast<float>(x), y, 0).Luminance();
    if (l > dark + 0.1f * (lit - dark) && l < lit - 0.1f * (lit - dark)) ++between;
    biggestStep = std::max(biggestStep, std::abs(l - previous));
    previous = l;
  }
  EXPECT_GE(between, 4) << "pixels part-way between shadow and light";
  EXPECT_LT(biggestStep, 0.5f * (lit - dark)) << "no jump of more than half the edge from one pixel to the next";
}

// A red ball behind a blue wall, seen by a camera that keeps the ball in view or not.
std::string WallInFront(const std::string& seeThrough) {
  return R"({"objects":[
    {"id":"ball","name":"Player","position":[0,0.5,0],
     "components":[{"type":"MeshRenderer","mesh":"sphere","color":[1,0,0,1],"emissionColor":[0.6,0,0,1]}]},
    {"id":"cam","name":"Cam","position":[0,1.2,-10],"rotation":[4,0,0],
     "components":[{"type":"Camera","backgroundColor":[0,0,0,1])" +
         seeThrough + R"(}]},
    {"id":"sun","name":"Sun","rotation":[50,0,0],"components":[{"type":"DirectionalLight","shadows":false}]},
    {"id":"floor","name":"Floor","components":[{"type":"MeshRenderer","mesh":"plane","color":[0.5,0.5,0.5,1]}]},
    {"id":"wall","name":"Wall","position":[0,0.6,-2.5],"scale":[6,1.2,0.3],
     "components":[{"type":"MeshRenderer","mesh":"cube","color":[0,0,1,1],"emissionColor":[0,0,0.5,1]}]}]})";
}

int RedPixelsAround(const Picture& picture, Vec2 at, int radius) {
  int red = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const Rgb c = picture.At(at.x + static_cast<float>(dx), at.y + static_cast<float>(dy), 0);
      if (c.r > 150 && c.b < 100) ++red;
    }
  }
  return red;
}

TEST_F(LookDrawing, AWallBetweenTheCameraAndTheBallIsThinnedSoTheBallShows) {
  LoadInline(*engine, "Hidden", WallInFront(""));
  const Vec2 ball = Project({0, 0.5f, 0});
  const int hidden = RedPixelsAround(Frame(), ball, 6);
  LoadInline(*engine, "Kept", WallInFront(R"(,"seeThrough":"ball")"));
  const Picture kept = Frame();
  const int shown = RedPixelsAround(kept, ball, 6);
  EXPECT_EQ(hidden, 0) << "the wall hides the ball";
  EXPECT_GT(shown, 60) << "through the thinned wall most of the ball shows (of 169 pixels)";
  // Far from the line of sight the wall is drawn whole.
  const Vec2 wallAside = Project({2.35f, 0.6f, -2.65f});
  const Rgb aside = kept.At(wallAside.x, wallAside.y);
  EXPECT_GT(aside.b, 150) << aside;
}

TEST_F(LookDrawing, AFloorSwitchsSignChangesColourAndSymbolWhenItLights) {
  LoadInline(*engine, "Switch", R"({"objects":[
    {"id":"cam","name":"Cam","position":[0,2.2,-5],"rotation":[10,0,0],
     "components":[{"type":"Camera","backgroundColor":[0,0,0,1]}]},
    {"id":"sun","name":"Sun","rotation":[50,-30,0],"components":[{"type":"DirectionalLight"}]},
    {"id":"floor","name":"Floor","components":[{"type":"MeshRenderer","mesh":"plane","color":[0.5,0.5,0.5,1]}]},
    {"prefab":"RedSwitch","id":"red","name":"RedSwitch1","position":[0,0.03,0]}]})");
  engine->RunFrame(1.0 / 60);  // first frames: the sign takes its look
  const Vec2 sign = Project({0, 1.44f, 0});
  const Vec2 disc = Project({0, 0.06f, 0});
  const Picture dark = Frame();
  engine->Find("RedSwitch1")->GetComponent<ButtonOnOff>()->ButtonEmissionOn();
  const Picture lit = Frame();
  const Rgb signDark = dark.At(sign.x, sign.y, 3), signLit = lit.At(sign.x, sign.y, 3);
  const Rgb discDark = dark.At(disc.x, disc.y, 1), discLit = lit.At(disc.x, disc.y, 1);
  EXPECT_GT(discLit.r - discDark.r, 80) << "the switch lights: " << discDark << " -> " << discLit;
  EXPECT_GT(ColourDistance(signDark, signLit), 120) << "the sign changes with it: " << signDark << " -> " << signLit;
  EXPECT_GT(signLit.r, 180) << "lit, the sign glows in the switch's colour: " << signLit;
  EXPECT_GT(signLit.r - signLit.b, 100) << signLit;
}

TEST_F(LookDrawing, TheSecondStageShowsAContrastingTrimAlongAnEdgeWithADrop) {
  // Its start floor has no walls along its sides: both long edges end in a drop.
  const std::string error = engine->LoadSceneNow("Stage2");
  ASSERT_TRUE(error.empty()) << error;
  for (int i = 0; i < 45; ++i) engine->RunFrame(1.0 / 60);  // past the white fade-in
  const Picture picture = Frame();
  const Camera* camera = MainCamera();
  ASSERT_NE(camera, nullptr);
  int checked = 0;
  for (const auto& object : engine->Objects()) {
    if (object->Name() != "EdgeTrim" || checked >= 4) continue;
    const Transform& t = object->GetTransform();
    const Vec3 scale = t.LossyScale();
    const Vec3 along = t.Rotation().Rotate(scale.x > scale.z ? Vec3{1, 0, 0} : Vec3{0, 0, 1});
    const float length = std::max(scale.x, scale.z);
    const Vec3 floorCentre = t.Parent() ? t.Parent()->Position() : Vec3{};
    for (float f = -0.4f; f <= 0.4f && checked < 4; f += 0.2f) {
      const Vec3 at = t.Position() + along * (f * length);
      const Vec3 screen = camera->WorldToScreenPoint(at, kWidth, kHeight);
      if (screen.z < 2.0f || screen.z > 16.0f || screen.x < 8 || screen.x > kWidth - 8 || screen.y < 8 ||
          screen.y > kHeight - 8) {
        continue;
      }
      Vec3 inward = floorCentre - at;
      inward.y = 0;
      inward = at + inward.Normalized() * 0.7f;
      const Vec3 inwardScreen = camera->WorldToScreenPoint(inward, kWidth, kHeight);
      const Rgb trim = picture.At(screen.x, screen.y, 0);
      const Rgb floor = picture.At(inwardScreen.x, inwardScreen.y, 1);
      SCOPED_TRACE(testing::Message() << "trim at " << at.x << "," << at.y << "," << at.z);
      EXPECT_GT(trim.r, 190) << trim;
      EXPECT_GT(trim.r - trim.b, 50) << "the meadow's trim is a warm yellow: " << trim;
      EXPECT_GT(ColourDistance(trim, floor), 60)
          << "it stands out from the floor beside it: " << trim << " vs " << floor;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0) << "a trim in view along the second stage's open edges";
  // The stage kept the screen awake; later tests start from the system's setting.
  device::SetSleepTimeout(device::kSleepSystemSetting);
  GetRenderer().GetWindow().Present();
}

}  // namespace
}  // namespace tb
