// SPDX-License-Identifier: MIT
// What the UI hands the renderer: quads in screen pixels, back to front.
#include <gtest/gtest.h>

#include "log_warnings.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/ui/sprite.h"
#include "ui_fixture.h"

namespace tb::test {
namespace {

// Runs the UI on small scenes and looks at the quads each frame leaves in the draw list. A typical
// test loads a scene from JSON, runs Frame() and reads List(), which returns the current list by
// reference; a test that compares two frames therefore copies the quads first. SetUp points the
// asset roots at the UI test data so that sprite names resolve there, and TearDown puts the
// earlier roots back, since they are shared by the whole process.
class Drawing : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    roots = assets::Roots();
    assets::SetRoots({std::string(TILTBALL_TEST_DATA) + "/ui"});
  }
  void TearDown() override {
    assets::SetRoots(roots);
    UiScene::TearDown();
  }
  const ui::DrawList& List() { return ui::CurrentDrawList(); }
  std::vector<std::filesystem::path> roots;
};

TEST_F(Drawing, SpritesComeFromPngsWithOptionalNineSliceBorders) {
  auto frame = Sprite::Load("sprites/Frame.png");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Pixels().width, 12);
  EXPECT_EQ(frame->Border(), (SpriteBorder{4, 4, 4, 4}));
  EXPECT_EQ(frame->Pixels().rgba[0], 255) << "top-left pixel is red";
  EXPECT_EQ(Sprite::Load("sprites/Frame.png"), frame) << "loaded once";
  auto dot = Sprite::Load("sprites/Dot.png");
  ASSERT_TRUE(dot);
  EXPECT_FALSE(dot->Border().Any());
}

TEST_F(Drawing, AMissingBrokenOrUnsafeSpriteWarnsOnceAndGivesNothing) {
  Warnings warnings;
  // "../ui/sprites/Dot.png" leads back to a sprite that loads under its plain name, so it is
  // refused for its form and not because the file is missing.
  for (const char* name :
       {"sprites/Nowhere.png", "sprites/Broken.png", "../ui/sprites/Dot.png", "/etc/passwd", "sprites/Frame.json"}) {
    EXPECT_FALSE(Sprite::Load(name)) << name;
    EXPECT_FALSE(Sprite::Load(name)) << name;
  }
  // Five names loaded twice give ten failures but five lines: a repeated failure stays quiet.
  EXPECT_EQ(warnings.lines.size(), 5u);
  EXPECT_NE(warnings.lines[0].find("sprites/Nowhere.png"), std::string::npos) << warnings.lines[0];
}

TEST_F(Drawing, ANineSliceKeepsItsCornersAndStretchesItsMiddle) {
  Load(R"({"objects":[{"id":"p","name":"Panel","components":[
    {"type":"RectTransform","sizeDelta":[300,100]},{"type":"Image","sprite":"sprites/Frame.png","color":[1,1,1,0.5]}]}]})");
  Frame();
  // Three rows of three, so quads[0] is a corner and quads[4] the middle.
  ASSERT_EQ(List().quads.size(), 9u);
  const ui::DrawQuad& corner = List().quads[0];
  // The panel is centred on a 1080 x 1920 screen: (1080 - 300) / 2 = 390 across and (1920 - 100) /
  // 2 = 910 down.
  EXPECT_FLOAT_EQ(corner.x0, 390.0f);
  EXPECT_FLOAT_EQ(corner.x1 - corner.x0, 4.0f) << "a 4-pixel border at scale 1";
  EXPECT_FLOAT_EQ(corner.y0, 910.0f);
  // Texture coordinates are fractions of the picture, here 4 of its 12 pixels.
  EXPECT_FLOAT_EQ(corner.u1, 4.0f / 12.0f);
  const ui::DrawQuad& middle = List().quads[4];
  // The width of 300 less a 4-pixel border on each side.
  EXPECT_FLOAT_EQ(middle.x1 - middle.x0, 292.0f);
  EXPECT_FLOAT_EQ(middle.color.a, 0.5f);
  // The quad points at the sprite's own pixels, not at a copy. Loading the name again returns the
  // same sprite, which is what makes the addresses comparable.
  EXPECT_EQ(middle.image, &Sprite::Load("sprites/Frame.png")->Pixels());

  // A border set on the image wins over the sprite's own (the generated sprites carry none).
  Get<Image>("Panel")->sliceBorder = 2;
  Frame();
  ASSERT_EQ(List().quads.size(), 9u);
  EXPECT_FLOAT_EQ(List().quads[0].x1 - List().quads[0].x0, 2.0f);
  EXPECT_FLOAT_EQ(List().quads[0].u1, 2.0f / 12.0f);
  // Borders wider than the picture meet in its middle instead of turning it inside out.
  Get<Image>("Panel")->sprite = Sprite::Load("sprites/Dot.png");
  Frame();
  // Equality is allowed: where two borders meet, the strip between them has no width.
  for (const auto& q : List().quads) EXPECT_LE(q.u0, q.u1);
}

TEST_F(Drawing, OnlyActiveEnabledElementsDrawParentsBeforeChildren) {
  Load(R"({"objects":[
    {"id":"back","name":"Back","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
      "sizeDelta":[0,0]},{"type":"Image","color":[0,0,1,1]}],"children":[
      {"id":"front","name":"Front","components":[{"type":"RectTransform"},{"type":"Image","color":[1,0,0,1]}]}]},
    {"id":"off","name":"Off","components":[{"type":"RectTransform"},{"type":"Image","enabled":false}]},
    {"id":"hidden","name":"Hidden","active":false,"components":[{"type":"RectTransform"},{"type":"Image"}]},
    {"id":"locked","name":"Locked","components":[{"type":"RectTransform"},{"type":"Image"},
      {"type":"Button","interactable":false,"disabledTint":[0.5,0.5,0.5,1]}]}]})");
  Frame();
  // Back, Front and Locked draw. Off has a disabled image and Hidden is an inactive object, so
  // neither adds a quad.
  ASSERT_EQ(List().quads.size(), 3u);
  EXPECT_EQ(List().quads[0].color, Color::Blue());
  EXPECT_EQ(List().quads[0].x1, 1080.0f);
  EXPECT_EQ(List().quads[1].color, Color::Red());
  EXPECT_EQ(List().quads[2].color, (Color{0.5f, 0.5f, 0.5f, 1})) << "a switched-off button still shows, tinted";
}

TEST_F(Drawing, TextDrawsGlyphsFromTheSharedAtlas) {
  Load(R"({"objects":[{"id":"t","name":"Label","components":[
    {"type":"RectTransform","sizeDelta":[400,100]},{"type":"Text","text":"Hi 2","fontSize":50,"color":[1,1,1,1]}]}]})");
  Frame();
  ASSERT_EQ(List().quads.size(), 3u) << "the space has no ink";
  for (const auto& q : List().quads) {
    ASSERT_TRUE(q.image);
    EXPECT_TRUE(q.image->alphaOnly);
    // The 400-wide box is centred on 540, so its glyphs must stay between 340 and 740.
    EXPECT_GE(q.x0, 340.0f);
    EXPECT_LE(q.x1, 740.0f);
  }
}

TEST_F(Drawing, AnUnchangedLabelIsLaidOutOnceAndAnyChangeLaysItOutAgain) {
  Load(R"({"objects":[{"id":"t","name":"Label","components":[
    {"type":"RectTransform","sizeDelta":[400,100]},{"type":"Text","text":"Hi","fontSize":50,"color":[1,1,1,1]}]}]})");
  auto* rect = Get<RectTransform>("Label");
  auto* text = Get<Text>("Label");
  ASSERT_TRUE(rect && text);
  Frame();
  // A running count. The checks below are offsets from this reading, so it doesn't matter how many
  // layouts the first frame took.
  const uint64_t layouts = ui.TextLayouts();
  EXPECT_GE(layouts, 1u);
  // A copy, because the following frames refill the list that List() refers to.
  const std::vector<ui::DrawQuad> first = List().quads;
  ASSERT_EQ(first.size(), 2u);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(ui.TextLayouts(), layouts) << "nothing about the label changed";
  ASSERT_EQ(List().quads.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(List().quads[i].x0, first[i].x0);
    EXPECT_EQ(List().quads[i].y1, first[i].y1);
    EXPECT_EQ(List().quads[i].u0, first[i].u0);
    EXPECT_EQ(List().quads[i].color, Color::White());
  }

  // Moved by whole pixels: the same glyphs, moved, without a new layout.
  rect->anchoredPosition.x += 30;
  Frame();
  EXPECT_EQ(ui.TextLayouts(), layouts);
  ASSERT_EQ(List().quads.size(), first.size());
  EXPECT_EQ(List().quads[0].x0, first[0].x0 + 30);
  EXPECT_EQ(List().quads[1].x1, first[1].x1 + 30);

  // A new string is laid out once and drawn.
  text->text = "Hi 2";
  // Two frames on purpose: the first lays the new string out and the second must reuse the result,
  // so the count rises by one and not by two.
  Frame();
  Frame();
  EXPECT_EQ(ui.TextLayouts(), layouts + 1);
  ASSERT_EQ(List().quads.size(), 3u) << "H, i and 2; the space has no ink";
  EXPECT_GT(List().quads[2].x0, List().quads[1].x1);
  EXPECT_EQ(List().quads[2].y1, List().quads[0].y1) << "one line";

  // A narrower box wraps the second word onto a line of its own.
  rect->sizeDelta = {60, 200};
  Frame();
  Frame();
  EXPECT_EQ(ui.TextLayouts(), layouts + 2);
  ASSERT_EQ(List().quads.size(), 3u);
  // Screen y grows downwards, so a top edge beyond the bottom edge of Hi means a lower line.
  EXPECT_GT(List().quads[2].y0, List().quads[0].y1) << "the 2 sits below Hi";

  // A new colour shows on every glyph.
  text->color = Color::Red();
  Frame();
  // A colour change costs a layout as well, although no glyph moves.
  EXPECT_EQ(ui.TextLayouts(), layouts + 3);
  ASSERT_EQ(List().quads.size(), 3u);
  for (const auto& q : List().quads) EXPECT_EQ(q.color, Color::Red());
}

TEST_F(Drawing, SteadyFramesReuseTheDrawListsStorage) {
  Load(R"({"objects":[{"id":"t","name":"Label","components":[
    {"type":"RectTransform"},{"type":"Image"},{"type":"Text","text":"Stage 12"}]}]})");
  Frame();
  // The first frame has grown the vector to the size this scene needs. An unchanged address
  // afterwards shows that later frames refill it in place.
  const auto* storage = List().quads.data();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(List().quads.data(), storage);
}

}  // namespace
}  // namespace tb::test
