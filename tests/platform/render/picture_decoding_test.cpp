// SPDX-License-Identifier: MIT
// Pictures are decoded when something first needs their pixels: never while a scene is only
// built and played without drawing, once per picture for the first drawn frame, and the decoded
// copy is let go once the renderer has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_fixture.h"
#include "log_warnings.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/early_start.h"
#include "platform/scene/scene_data.h"
#include "platform/ui/early_pictures.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_system.h"

namespace tb {
namespace {

using test::Warnings;

using render_test::LoadInline;
using render_test::TempAssets;

// A sky of six faces, a floor with a textured material and a UI image with a sprite: eight
// pictures, each in its own file. `tag` keeps the names apart from other tests' cached ones.
std::string PictureScene(const TempAssets& assets, const std::string& tag) {
  const char* faces[] = {"px", "nx", "py", "ny", "pz", "nz"};
  for (const char* face : faces) assets.WritePicture("skies/Sky" + tag + "/" + face + ".png", 8, 8, Color::Blue());
  assets.WritePicture("textures/Stone" + tag + ".png", 16, 8, Color::Red());
  assets.Write("materials/Floor" + tag + ".json", R"({"texture":"Stone)" + tag + R"("})");
  assets.WritePicture("ui/Badge" + tag + ".png", 12, 6, Color::White());
  return R"({"objects":[
    {"id":"settings","name":"Settings","components":[{"type":"RenderSettings","sky":"Sky)" +
         tag + R"("}]},
    {"id":"cam","name":"Cam","position":[0,4,-6],"rotation":[30,0,0],"components":[{"type":"Camera"}]},
    {"id":"floor","name":"Floor","components":[{"type":"MeshRenderer","mesh":"plane","material":"Floor)" +
         tag + R"("}]},
    {"id":"canvas","name":"Canvas","components":[{"type":"Canvas"}],"children":[
      {"id":"badge","name":"Badge","components":[
        {"type":"RectTransform","sizeDelta":[200,100]},
        {"type":"Image","sprite":"ui/Badge)" +
         tag + R"(.png"}]}]}]})";
}

uint64_t Decodes() { return TextureDecodeCount() + ui::PictureDecodeCount(); }

TEST(PictureDecoding, AHeadlessRunBuildsAndPlaysAScenesPicturesWithoutDecodingOne) {
  TempAssets assets;
  const std::string scene = PictureScene(assets, "Headless");
  const uint64_t before = Decodes();
  Engine engine;
  ui::UiSystem ui;
  engine.AddSystem(&ui);
  LoadInline(engine, "Pictures", scene);
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60);
  engine.RemoveSystem(&ui);

  EXPECT_EQ(Decodes(), before) << "nothing drew, so no picture was decoded";
  // Sizes come from the files' headers all the same.
  const auto sprite = Sprite::Load("ui/BadgeHeadless.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Width(), 12.0f);
  EXPECT_EQ(sprite->Height(), 6.0f);
  const auto texture = LoadTexture("StoneHeadless");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width, 16);
  EXPECT_EQ(texture->height, 8);
  EXPECT_TRUE(texture->rgba.empty());
  EXPECT_EQ(Decodes(), before);

  // Something that reads the pixels gets them, decoded then.
  EXPECT_EQ(sprite->Pixels().rgba.size(), 12u * 6u * 4u);
  EXPECT_EQ(sprite->Pixels().rgba[0], 255);
  ASSERT_EQ(texture->Pixels().size(), 16u * 8u * 4u);
  EXPECT_EQ(texture->Pixels()[0], 255) << "red";
  EXPECT_EQ(texture->Pixels()[2], 0) << "red";
  EXPECT_EQ(Decodes(), before + 2) << "each decoded once, however often it is read";
}

TEST(PictureDecoding, APictureThatStopsDecodingWarnsOnceAndIsLeftOut) {
  TempAssets assets;
  assets.WritePicture("textures/StoneSpoilt.png", 4, 4, Color::Red());
  const auto texture = LoadTexture("StoneSpoilt");
  ASSERT_TRUE(texture);
  // A PNG header with no picture after it: the size was read, the pixels cannot be.
  // Signature (8), IHDR length and type (8), its 13 bytes of data and a CRC (4): 33 bytes.
  static constexpr char kHeaderOnly[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x04\0\0\0\x04\x08\x06\0\0\0\0\0\0\0";
  static_assert(sizeof kHeaderOnly - 1 == 33);
  assets.Write("textures/StoneSpoilt.png", std::string(kHeaderOnly, sizeof kHeaderOnly - 1));
  Warnings warnings;
  EXPECT_TRUE(texture->Pixels().empty());
  EXPECT_TRUE(texture->Pixels().empty());
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("StoneSpoilt.png"), std::string::npos) << warnings.lines[0];
  EXPECT_EQ(texture->width, 0) << "drawn without it";
}

class PictureDrawing : public render_test::DrawingTest {};

TEST_F(PictureDrawing, TheFirstDrawnFrameDecodesEachPictureOnceAndFreesItAfterUploading) {
  TempAssets assets;
  const std::string scene = PictureScene(assets, "Drawn");
  ui::UiSystem ui;
  engine->AddSystem(&ui);
  const uint64_t before = Decodes();
  LoadInline(*engine, "Pictures", scene);
  EXPECT_EQ(Decodes(), before) << "building the scene decodes nothing";

  const auto first = Frame();
  EXPECT_EQ(Decodes(), before + 8) << "six sky faces, the floor's texture and the badge, each once";
  const auto floorSpot = Project({0, 0, 0});
  const auto floor = first.At(floorSpot.x, floorSpot.y);
  EXPECT_GT(floor.r, floor.b + 40) << "the red texture is on the floor: " << floor;

  for (int i = 0; i < 5; ++i) Frame();
  engine->RemoveSystem(&ui);
  EXPECT_EQ(Decodes(), before + 8) << "later frames draw what was uploaded";

  const auto texture = LoadTexture("StoneDrawn");
  ASSERT_TRUE(texture);
  EXPECT_TRUE(texture->rgba.empty()) << "the decoded copy is freed once uploaded";
  EXPECT_EQ(texture->width, 16);
  const auto sky = LoadMaterial("SkyDrawn");
  ASSERT_TRUE(sky && sky->IsSky());
  for (const auto& face : sky->skyFaces) EXPECT_TRUE(face->rgba.empty()) << face->name;
  EXPECT_TRUE(Sprite::Load("ui/BadgeDrawn.png")->Picture().rgba.empty());
}

// The game's start: the scene file parsed and its pictures decoded on workers before the first
// frame, which draws those pixels and decodes nothing again; a picture that does not decode there
// is decoded where it is drawn, which warns once, as it would without the early start.
TEST_F(PictureDrawing, PicturesDecodedAheadAreTheOnesDrawnAndABrokenOneStillWarnsOnce) {
  TempAssets assets;
  std::string scene = PictureScene(assets, "Early");
  static constexpr char kHeaderOnly[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x04\0\0\0\x04\x08\x06\0\0\0\0\0\0\0";
  assets.Write("ui/SpoiltEarly.png", std::string(kHeaderOnly, sizeof kHeaderOnly - 1));
  const std::string spoilt = R"({"id":"spoilt","name":"Spoilt","components":[{"type":"RectTransform",
      "sizeDelta":[50,50]},{"type":"Image","sprite":"ui/SpoiltEarly.png"}]},)";
  scene.insert(scene.find(R"({"id":"badge")"), spoilt);
  assets.Write("scenes/EarlyPictures.json", scene);
  ui::UiSystem ui;
  engine->AddSystem(&ui);
  Warnings warnings;

  const uint64_t before = Decodes();
  EarlyStart early("EarlyPictures");
  std::shared_ptr<const SceneData> parsed = early.TakeScene();
  ASSERT_TRUE(parsed) << "parsed on the worker";
  early_pictures::WaitUntilDecoded();
  EXPECT_EQ(Decodes(), before + 8) << "six sky faces, the badge and the spoilt sprite (a material's texture waits)";
  EXPECT_TRUE(warnings.lines.empty()) << "the workers say nothing: " << warnings.lines[0];

  ASSERT_EQ(engine->LoadSceneNow(parsed), "");
  const auto first = Frame();
  EXPECT_EQ(Decodes(), before + 10) << "the floor's texture, and the spoilt sprite again where it is drawn";
  const auto floorSpot = Project({0, 0, 0});
  const auto floor = first.At(floorSpot.x, floorSpot.y);
  EXPECT_GT(floor.r, floor.b + 40) << "the red texture is on the floor: " << floor;
  const auto sky = first.At(kWidth / 2.0f, 4);
  EXPECT_GT(sky.b, sky.r + 40) << "the blue sky decoded ahead is behind it: " << sky;
  ASSERT_EQ(warnings.Count("SpoiltEarly.png"), 1) << (warnings.lines.empty() ? "" : warnings.lines[0]);
  EXPECT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(early_pictures::Pending(), 0u) << "the first frame took every picture it draws";

  for (int i = 0; i < 3; ++i) Frame();
  engine->RemoveSystem(&ui);
  EXPECT_EQ(Decodes(), before + 10);
  EXPECT_EQ(warnings.lines.size(), 1u) << "warned once";
}

}  // namespace
}  // namespace tb
