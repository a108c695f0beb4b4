// SPDX-License-Identifier: MIT
// What a player sees: a small scene drawn for real and checked for strong facts.
#include <gtest/gtest.h>

#include <string>

#include "display_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sky.h"

namespace tb {
namespace {

using render_test::LoadInline;
using render_test::Picture;
using render_test::Rgb;
using render_test::TempAssets;

// A camera behind and above the origin, looking down at it; a sun; a light grey floor.
std::string Stage(const std::string& sunRotation, const std::string& more) {
  // Both arguments are pasted in as raw JSON: sunRotation is an array such as [90,0,0], and more
  // is either empty or starts with a comma, since it continues the object list after the floor.
  return R"({"objects":[
    {"id":"cam","name":"Cam","position":[0,4,-6],"rotation":[30,0,0],
     "components":[{"type":"Camera","backgroundColor":[0,0,0,1]}]},
    {"id":"sun","name":"Sun","rotation":)" +
         sunRotation + R"(,
     "components":[{"type":"DirectionalLight","shadowStrength":0.8}]},
    {"id":"floor","name":"Floor","components":[{"type":"MeshRenderer","mesh":"plane","color":[0.6,0.6,0.6,1]}]})" +
         more + "]}";
}

// Adds nothing to DrawingTest but a suite name. The tests load a scene into its engine, draw with
// Frame, and read pixels at the screen centre or at a spot that Project finds for a world point.
class SceneDrawing : public render_test::DrawingTest {};

TEST_F(SceneDrawing, LitSwitchesShowTheirOwnColoursThoughBuiltFromOneMaterial) {
  TempAssets assets;  // materials/SwitchBase.json: grey, no emission
  LoadInline(*engine, "Switches", Stage("[50,-30,0]", R"(,
    {"id":"red","name":"RedSwitch","position":[-1.2,0.1,0],"scale":[1.2,0.2,1.2],
     "components":[{"type":"MeshRenderer","material":"SwitchBase"}]},
    {"id":"blue","name":"BlueSwitch","position":[1.2,0.1,0],"scale":[1.2,0.2,1.2],
     "components":[{"type":"MeshRenderer","material":"SwitchBase"}]})"));
  // The switch is centred at a height of 0.1 and is 0.2 tall, so 0.2 is the middle of its top
  // face, which the camera looks down on.
  const Vec2 redSpot = Project({-1.2f, 0.2f, 0});
  const Vec2 blueSpot = Project({1.2f, 0.2f, 0});

  const Rgb before = Frame().At(redSpot.x, redSpot.y);
  EXPECT_LT(std::abs(before.r - before.b), 20) << "unlit, the switch is grey: " << before;

  engine->Find("RedSwitch")->GetComponent<MeshRenderer>()->SetColor("_EmissionColor", Color::Red());
  engine->Find("BlueSwitch")->GetComponent<MeshRenderer>()->SetColor("_EmissionColor", Color::Blue());
  const Picture lit = Frame();
  const Rgb red = lit.At(redSpot.x, redSpot.y);
  const Rgb blue = lit.At(blueSpot.x, blueSpot.y);
  // The lit grey surface adds to all three channels, so the other two are not expected to be zero,
  // only at least 80 below the glowing one.
  EXPECT_GT(red.r, 200) << red;
  EXPECT_GT(red.r - red.g, 80) << red;
  EXPECT_GT(red.r - red.b, 80) << red;
  EXPECT_GT(blue.b, 200) << blue;
  EXPECT_GT(blue.b - blue.r, 80) << blue;
  EXPECT_GT(blue.b - blue.g, 80) << blue;
}

TEST_F(SceneDrawing, TheBallCastsAShadowOnTheFloorBelowIt) {
  // A pitch of 90 degrees points the sun straight down, so the shadow lies directly below the
  // ball, around the origin.
  LoadInline(*engine, "Ball", Stage("[90,0,0]", R"(,
    {"id":"ball","name":"Player","position":[0,1.5,0],
     "components":[{"type":"MeshRenderer","mesh":"sphere","color":[0.9,0.9,0.9,1]}]})"));
  // The ball does not hide this spot: the line from the camera to the origin passes about 1.25 m
  // from the ball's centre, and its radius is 0.5 m. The second point, 1.5 m aside, is well
  // outside the shadow.
  const Vec2 below = Project({0, 0, 0});
  const Vec2 aside = Project({1.5f, 0, 0});

  const Picture withShadow = Frame();
  const float dark = withShadow.At(below.x, below.y).Luminance();
  const float bright = withShadow.At(aside.x, aside.y).Luminance();
  // Comparing with the lit floor of the same frame keeps the check free of the exact brightness of
  // the sun.
  EXPECT_LT(dark, 0.7f * bright) << "under the ball " << withShadow.At(below.x, below.y) << ", beside it "
                                 << withShadow.At(aside.x, aside.y);

  // The counter-check changes this one flag only. If the patch stayed dark, something other than
  // the shadow would be causing it.
  engine->Find("Player")->GetComponent<MeshRenderer>()->castShadows = false;
  const Picture without = Frame();
  EXPECT_NEAR(without.At(below.x, below.y).Luminance(), without.At(aside.x, aside.y).Luminance(), 0.05f * bright)
      << "the dark patch was the ball's shadow";
}

TEST_F(SceneDrawing, TheSkyShowsTheFaceTheCameraLooksAt) {
  TempAssets assets;
  struct Face {
    const char* file;
    Color color;
  };
  // Any two of these colours differ fully in at least one channel, so a swapped face cannot pass
  // within the tolerance of 12.
  const Face faces[] = {{"px", {1, 0, 0, 1}}, {"nx", {0, 1, 1, 1}}, {"py", {0, 0, 1, 1}},
                        {"ny", {1, 1, 0, 1}}, {"pz", {0, 1, 0, 1}}, {"nz", {1, 0, 1, 1}}};
  for (const auto& face : faces) assets.WritePicture(std::string("skies/Test/") + face.file + ".png", 8, 8, face.color);

  struct View {
    const char* rotation;
    int face;  // index into faces
  };
  // With no rotation the camera looks along +Z. Turning 90 degrees about Y brings it to +X, and a
  // pitch of -90 looks up while +90 looks down.
  const View views[] = {{"[0,0,0]", 4},   {"[0,90,0]", 0},  {"[0,180,0]", 5},
                        {"[0,270,0]", 1}, {"[-90,0,0]", 2}, {"[90,0,0]", 3}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.rotation);
    LoadInline(*engine, "Sky",
               std::string(R"({"objects":[
      {"id":"settings","name":"Settings","components":[{"type":"RenderSettings","sky":"Test"}]},
      {"id":"cam","name":"Cam","rotation":)") +
                   view.rotation + R"(,
       "components":[{"type":"Camera","backgroundColor":[0,0,0,1]}]}]})");
    const Picture picture = Frame();
    const Rgb centre = picture.At(kWidth / 2.0f, kHeight / 2.0f);
    const Color& want = faces[view.face].color;
    EXPECT_NEAR(centre.r, want.r * 255, 12) << centre;
    EXPECT_NEAR(centre.g, want.g * 255, 12) << centre;
    EXPECT_NEAR(centre.b, want.b * 255, 12) << centre;
  }
}

TEST_F(SceneDrawing, ACustomPieceWrittenInTheSceneIsDrawnOnTheSideItFaces) {
  // A glowing triangle 3 m ahead of the camera, its corners turning to face it.
  const std::string piece = R"({"objects":[
    {"id":"cam","name":"Cam","components":[{"type":"Camera","backgroundColor":[0,0,0,1]}]},
    {"id":"piece","name":"Piece","position":[0,0,3],"components":[{"type":"MeshRenderer",
     "color":[0,0,0,1],"emissionColor":[0,1,0,1],
     "shape":{"vertices":[[-1,-1,0],[0,1,0],[1,-1,0]],"triangles":[)";
  // The text so far stops inside the triangles list, and each use supplies an order and closes the
  // brackets. With 0,1,2 the edges (1,2,0) and (2,0,0) have the cross product (0,0,-4), which
  // points back at the camera.
  LoadInline(*engine, "Piece", piece + "0,1,2]}}]}]}");
  const Rgb front = Frame().At(kWidth / 2.0f, kHeight / 2.0f);
  // The piece has a black surface colour and the scene has no light, so the green comes from its
  // emission.
  EXPECT_GT(front.g, 200) << front;
  EXPECT_LT(front.r, 40) << front;
  // The same corners in the opposite order face away along +Z, so the black background must show
  // instead.
  LoadInline(*engine, "Piece", piece + "0,2,1]}}]}]}");
  EXPECT_LT(Frame().At(kWidth / 2.0f, kHeight / 2.0f).g, 20) << "its back is not drawn";
}

TEST_F(SceneDrawing, TheMainCameraDrawsOnlyBetweenItsClippingPlanes) {
  struct Case {
    float distance;  // of a glowing 1 m cube ahead of a camera clipping at 2 m and 10 m
    bool seen;
  };
  // The cube reaches 0.5 m to either side of its distance. At 1 m it ends at 1.5, before the near
  // plane at 2; at 9 m it ends at 9.5, inside the far plane at 10; at 14 m it starts at 13.5. No
  // case cuts through a plane, so each answer is a clear yes or no.
  const Case cases[] = {{1.0f, false}, {4.0f, true}, {9.0f, true}, {14.0f, false}};
  for (const Case& c : cases) {
    LoadInline(*engine, "Clip",
               R"({"objects":[
      {"id":"cam","name":"Cam","components":[{"type":"Camera","nearClip":2,"farClip":10,"backgroundColor":[0,0,0,1]}]},
      {"id":"box","name":"Box","position":[0,0,)" +
                   std::to_string(c.distance) + R"(],
       "components":[{"type":"MeshRenderer","color":[0,0,0,1],"emissionColor":[1,0,0,1]}]}]})");
    const Rgb centre = Frame().At(kWidth / 2.0f, kHeight / 2.0f);
    EXPECT_EQ(centre.r > 200, c.seen) << "a cube " << c.distance << " m away: " << centre;
  }
}

TEST_F(SceneDrawing, TransparentSurfacesShowWhatIsBehindThem) {
  LoadInline(*engine, "Glass", R"({"objects":[
    {"id":"cam","name":"Cam","components":[{"type":"Camera","backgroundColor":[0,0,0,1]}]},
    {"id":"box","name":"Box","position":[0,0,4],"components":[{"type":"MeshRenderer","color":[1,0,0,1],
     "emissionColor":[1,0,0,1]}]},
    {"id":"glass","name":"Glass","position":[0,0,2],
     "components":[{"type":"MeshRenderer","mesh":"quad","color":[0,0,1,0.5],"emissionColor":[0,0,0.5,1],
      "transparent":true}]}]})");
  // The box has no blue and the glass no red in either of its colours, so red at this pixel must
  // have come through the glass and blue must come from the glass itself.
  const Rgb seen = Frame().At(kWidth / 2.0f, kHeight / 2.0f);
  EXPECT_GT(seen.r, 60) << "the red box shows through: " << seen;
  EXPECT_GT(seen.b, 60) << "tinted by the blue glass: " << seen;
}

// Transparent surfaces that take no shadows are drawn without the shadow look-up; those that do
// still show the shadow of what stands over them, next to ones that do not in the same frame.
TEST_F(SceneDrawing, ATransparentSheetShowsAShadowOnlyWhenItTakesShadows) {
  // One sheet with a ball 1.5 m up over its middle. The two differ only in name, place and whether
  // they receive shadows.
  struct Sheet {
    const char* name;
    float x;
    bool takesShadows;
  };
  const Sheet sheets[] = {{"Shaded", -1.6f, true}, {"Clear", 1.6f, false}};
  std::string objects = R"(,
    {"id":"ball","name":"Player","position":[-1.6,1.5,0],"components":[{"type":"MeshRenderer","mesh":"sphere"}]},
    {"id":"ball2","name":"Player2","position":[1.6,1.5,0],"components":[{"type":"MeshRenderer","mesh":"sphere"}]})";
  for (const Sheet& sheet : sheets) {
    // The 10 m plane scaled by 0.3 is 3 m wide, so the sheets cover x from -3.1 to -0.1 and from
    // 0.1 to 3.1 without overlapping. They cast no shadows, which leaves the balls as the only
    // casters.
    objects += std::string(R"(,
    {"id":")") +
               sheet.name + R"(","name":")" + sheet.name + R"(","position":[)" + std::to_string(sheet.x) +
               R"(,0.2,0],"scale":[0.3,1,0.3],
     "components":[{"type":"MeshRenderer","mesh":"plane","color":[1,1,1,0.9],"transparent":true,
      "castShadows":false,"receiveShadows":)" +
               (sheet.takesShadows ? "true" : "false") + "}]}";
  }
  // No floor: only the sheets can show a shadow.
  LoadInline(*engine, "Sheets",
             R"({"objects":[
    {"id":"cam","name":"Cam","position":[0,4,-6],"rotation":[30,0,0],
     "components":[{"type":"Camera","backgroundColor":[0,0,0,1]}]},
    {"id":"sun","name":"Sun","rotation":[90,0,0],
     "components":[{"type":"DirectionalLight","shadowStrength":0.8}]})" +
                 objects + "]}");
  const Picture picture = Frame();
  for (const Sheet& sheet : sheets) {
    SCOPED_TRACE(sheet.name);
    const Vec2 belowSpot = Project({sheet.x, 0.2f, 0});
    const Rgb below = picture.At(belowSpot.x, belowSpot.y);
    // At z = -1.2 the point is still on the sheet, which ends at -1.5, but outside the ball's
    // shadow of 0.5 m radius.
    const Vec2 besideSpot = Project({sheet.x, 0.2f, -1.2f});  // nearer the eye, out of the shadow
    const Rgb aside = picture.At(besideSpot.x, besideSpot.y);
    // The comparisons below are relative and would say little about two nearly black pixels, so
    // the sheet must first be seen to be lit.
    EXPECT_GT(aside.Luminance(), 60.0f) << "the lit sheet beside the ball: " << aside;
    if (sheet.takesShadows) {
      EXPECT_LT(below.Luminance(), 0.7f * aside.Luminance()) << "under the ball " << below << ", beside " << aside;
    } else {
      // This sheet lies under a ball too, so equal brightness shows that it ignored the shadow,
      // not that there was none to receive.
      EXPECT_NEAR(below.Luminance(), aside.Luminance(), 0.05f * aside.Luminance())
          << "under the ball " << below << ", beside " << aside;
    }
  }
}

TEST_F(SceneDrawing, RenderersSharingAMeshAreDrawnTogether) {
  // Loads the stage afresh on each call, so the tiles of the first run are not counted in the
  // second, and returns the figures of the one frame it draws.
  auto tiles = [&](int count) {
    LoadInline(*engine, "Tiles", Stage("[50,-30,0]", ""));
    for (int i = 0; i < count; ++i) {
      GameObject& tile = engine->CreateObject("Tile");
      // Rows of 20 at 0.5 m spacing: tile 0 is at x = -5, tile 19 at 4.5, and tile 20 starts the
      // next row. 300 tiles make 15 rows from z = -2 to 5. The width of 0.45 leaves a gap between
      // neighbours.
      tile.GetTransform().SetPosition(
          {static_cast<float>(i % 20) * 0.5f - 5.0f, 0.05f, static_cast<float>(i / 20) * 0.5f - 2.0f});
      tile.GetTransform().SetLocalScale({0.45f, 0.1f, 0.45f});
      // Each tile gets a colour of its own. Red reaches about 0.8 at tile 299, so it is never cut
      // off at 1, which would make tiles alike.
      tile.AddComponent<MeshRenderer>().SetColor("_Color", {0.2f + 0.002f * static_cast<float>(i), 0.5f, 0.7f, 1});
    }
    Frame();
    return GetRenderer().LastFrameStats();
  };
  const FrameStats few = tiles(20);
  const FrameStats many = tiles(300);
  // There are 280 more tiles, but only a rise of more than 100 is asked for, which leaves room for
  // tiles outside the view.
  EXPECT_GT(many.instances, few.instances + 100) << "the extra tiles are in view";
  // The calls must not grow with the number of tiles. The check above is needed for this one to
  // mean anything, since tiles that were not drawn would add no calls either.
  EXPECT_EQ(many.drawCalls, few.drawCalls) << "tiles of different colours share one instanced draw";
}

}  // namespace
}  // namespace tb
