// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "platform/core/reflection.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

namespace tb::test {
namespace {

// Tests layout from its arithmetic up to whole scenes: first the functions that turn anchors into
// rectangles and screen sizes into a scale, then the safe area, then scenes whose elements nest,
// move and change parents. Layout results are in canvas units with y growing upwards, while
// ui::Pick takes screen pixels with y growing downwards. Many scene tests run Frame() between a
// change and its check; those that leave it out show that the change counts at once.
TEST(LayoutRect, AnchorsPivotAndSizeForATableOfParents) {
  struct Case {
    const char* name;
    UiRect parent;
    // Listed as anchor minimum, anchor maximum, pivot, anchored position, size delta.
    RectLayout layout;
    UiRect expected;
  };
  const Case cases[] = {
      {"centred fixed size",
       {0, 0, 1080, 1920},
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
       {440, 910, 640, 1010}},
      {"same on a smaller parent",
       {0, 0, 540, 960},
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
       {170, 430, 370, 530}},
      {"stretched full", {0, 0, 1080, 1920}, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1080, 1920}},
      {"stretched with a margin",
       {100, 200, 500, 600},
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
       {110, 220, 490, 580}},
      {"top-right corner, pivot top-right",
       {0, 0, 1080, 1920},
       {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
       {970, 1860, 1070, 1910}},
      {"bottom strip", {0, 0, 800, 600}, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 60}}, {0, 30, 800, 90}},
      {"offset parent, left anchors",
       {50, 50, 250, 150},
       {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {5, 0}, {40, 20}},
       {55, 90, 95, 110}},
  };
  for (const Case& c : cases) {
    // The size is the parent's span between the anchors plus the size delta. In the margin case
    // 400 x 400 becomes 380 x 360, centred on (300, 400), which gives 110 to 490 and 220 to 580.
    // In the top-right case the pivot lands at (1070, 1910) and the 100 x 50 box extends left and
    // down from it.
    const UiRect r = LayoutRect(c.parent, c.layout);
    EXPECT_FLOAT_EQ(r.xMin, c.expected.xMin) << c.name;
    EXPECT_FLOAT_EQ(r.yMin, c.expected.yMin) << c.name;
    EXPECT_FLOAT_EQ(r.xMax, c.expected.xMax) << c.name;
    EXPECT_FLOAT_EQ(r.yMax, c.expected.yMax) << c.name;
  }
}

TEST(CanvasScale, MatchesWidthHeightOrABlend) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // Match 0 follows the width and 1 the height. For 1080 x 960 those ratios are 1 and 0.5; halfway
  // between, the blend is geometric, the square root of 0.5, and not the average 0.75.
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f}, {{540, 960}, 0.5f, 0.5f},         {{1080, 960}, 0.0f, 1.0f},
      {{1080, 960}, 1.0f, 0.5f},  {{1080, 960}, 0.5f, 0.70710677f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CanvasScale(c.screen, kReferenceResolution, c.match), c.scale, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(SafeArea, ParsedFromTheCommandLineAndClippedToTheScreen) {
  screen::Rect area;
  std::string error;
  ASSERT_TRUE(screen::ParseSafeArea("0, 50,1000,900", area, error)) << error;
  EXPECT_EQ(area, (screen::Rect{0, 50, 1000, 900}));
  // Empty text, too few and too many numbers, text that is no number, a zero width and a negative
  // origin.
  for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "0,0,0,10", "-1,0,10,10"}) {
    EXPECT_FALSE(screen::ParseSafeArea(bad, area, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  screen::SetSize(1000, 1000);
  EXPECT_EQ(screen::SafeArea(), (screen::Rect{0, 0, 1000, 1000})) << "the whole window by default";
  screen::SetSafeAreaOverride(screen::Rect{0, 50, 1000, 2000});
  // The override starts at 50 and asks for 2000, but only 1000 - 50 = 950 is left on the screen.
  EXPECT_EQ(screen::SafeArea(), (screen::Rect{0, 50, 1000, 950}));
  // Screen size and override are global, so both are reset for the tests that follow.
  screen::SetSafeAreaOverride(std::nullopt);
  screen::SetSize(screen::kHeadlessWidth, screen::kHeadlessHeight);
}

using RectScene = UiScene;

// Panel fills the lower half of the canvas and Marker is centred in it, so on a 1080 x 1920 canvas
// the marker's centre is at (540, 480).
const char* kNested = R"({"objects":[
  {"id":"canvas","name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],"children":[
    {"id":"panel","name":"Panel","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,0.5],
      "sizeDelta":[0,0]}],"children":[
      {"id":"marker","name":"Marker","components":[{"type":"RectTransform","sizeDelta":[40,40]}]}]}]}]})";

TEST_F(RectScene, ChildrenFollowTheirParentsAcrossScreenSizes) {
  Load(kNested);
  struct Case {
    int width, height;
    UiRect panel;  // canvas units
  };
  // Canvas units follow the screen's shape: 1080 x 1920 at 9:16, wider and shorter otherwise.
  const Case cases[] = {
      {1080, 1920, {0, 0, 1080, 960}}, {540, 960, {0, 0, 1080, 960}}, {1920, 1080, {0, 0, 1920, 540}}};
  // At 1920 x 1080 the width ratio 16/9 and the height ratio 9/16 blend to a scale of 1, so the
  // canvas is 1920 x 1080 and the panel 540 high. At 540 x 960 the scale is 0.5 and the canvas
  // stays 1080 x 1920.
  for (const Case& c : cases) {
    screen::SetSize(c.width, c.height);
    Frame();
    const UiRect panel = Get<RectTransform>("Panel")->WorldRect();
    EXPECT_NEAR(panel.xMax, c.panel.xMax, 1e-2f) << c.width << "x" << c.height;
    EXPECT_NEAR(panel.yMax, c.panel.yMax, 1e-2f) << c.width << "x" << c.height;
    const Vec3 marker = Get<RectTransform>("Marker")->WorldPosition();
    EXPECT_NEAR(marker.x, c.panel.Center().x, 1e-2f);
    EXPECT_NEAR(marker.y, c.panel.Center().y, 1e-2f);
  }
}

TEST_F(RectScene, LocalPositionIsThePivotRelativeToTheParentsPivot) {
  Load(kNested);
  RectTransform* marker = Get<RectTransform>("Marker");
  marker->SetLocalPosition({0, 23, 0});
  EXPECT_EQ(marker->LocalPosition(), (Vec3{0, 23, 0}));
  EXPECT_EQ(marker->anchoredPosition, (Vec2{0, 23}));
  // Read with no Frame() since the move: the position follows from the current fields, the panel's
  // centre at 480 plus 23.
  EXPECT_FLOAT_EQ(marker->WorldPosition().y, 480.0f + 23.0f);
}

TEST_F(RectScene, TheTransformMirrorsTheLayoutAndMovingItMovesTheElement) {
  Load(kNested);
  Frame();
  GameObject* marker = engine.Find("Marker");
  EXPECT_FLOAT_EQ(marker->GetTransform().Position().y, 480.0f) << "world position in canvas units";
  // Code that moves the element through its Transform (an end roll rising) is kept.
  marker->GetTransform().Translate({0, 100, 0});
  Frame();
  EXPECT_FLOAT_EQ(Get<RectTransform>("Marker")->WorldPosition().y, 580.0f);
  EXPECT_FLOAT_EQ(marker->GetTransform().Position().y, 580.0f);
  // Moving the parent carries the child.
  Get<RectTransform>("Panel")->anchoredPosition = {0, 10};
  Frame();
  // 480 + 100 + 10: the earlier Translate has become part of the element's own position, so it
  // survives when the parent moves.
  EXPECT_FLOAT_EQ(marker->GetTransform().Position().y, 590.0f);
}

// Each canvas has a cover over its whole area. Low is the bottom half of A and High the top half
// of B; Marker starts without an image and Late without any component.
const char* kTwoCanvases = R"({"objects":[
  {"id":"a","name":"CanvasA","components":[{"type":"Canvas","sortOrder":0},{"type":"RectTransform"}],"children":[
    {"id":"coverA","name":"CoverA","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
      "sizeDelta":[0,0]},{"type":"Image"}]},
    {"id":"low","name":"Low","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,0.5],
      "sizeDelta":[0,0]}],"children":[
      {"id":"marker","name":"Marker","components":[{"type":"RectTransform","sizeDelta":[40,40]}]}]}]},
  {"id":"b","name":"CanvasB","components":[{"type":"Canvas","sortOrder":1},{"type":"RectTransform"}],"children":[
    {"id":"coverB","name":"CoverB","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
      "sizeDelta":[0,0]},{"type":"Image"}]},
    {"id":"high","name":"High","components":[{"type":"RectTransform","anchorMin":[0,0.5],"anchorMax":[1,1],
      "sizeDelta":[0,0]}],"children":[{"id":"late","name":"Late"}]}]}]})";

// The UI keeps the element tree it read until the tree changes: each kind of change shows at once.
TEST_F(RectScene, ElementsFollowReparentingSortOrderAndRectanglesAddedInPlay) {
  Load(kTwoCanvases);
  Frame();
  const Vec2 middle{screen::kHeadlessWidth / 2.0f, screen::kHeadlessHeight / 2.0f};
  EXPECT_EQ(ui::Pick(middle), engine.Find("CoverB")) << "the canvas sorted higher is on top";

  Get<Canvas>("CanvasA")->sortOrder = 2;
  // No Frame() has run since the change, so Pick itself has to notice the new order.
  EXPECT_EQ(ui::Pick(middle), engine.Find("CoverA")) << "a changed sort order reorders the canvases";

  Get<Canvas>("CanvasA")->sortOrder = 0;
  GameObject* marker = engine.Find("Marker");
  marker->AddComponent<Image>();
  const UiRect high = Get<RectTransform>("High")->WorldRect();
  const float scale = Get<Canvas>("CanvasB")->Scale();
  // Canvas y grows upwards and screen y downwards, hence the subtraction: at scale 1 on a
  // 1920-high screen, canvas y 1440 becomes 480.
  auto toScreen = [&](Vec2 canvasPoint) {
    return Vec2{canvasPoint.x * scale, screen::kHeadlessHeight - canvasPoint.y * scale};
  };
  // The marker keeps its place relative to its parent and not its place on the screen: centred in
  // Low before, it is looked for at the centre of High.
  marker->GetTransform().SetParent(&engine.Find("High")->GetTransform(), false);
  Frame();
  EXPECT_EQ(ui::Pick(toScreen(high.Center())), marker) << "moved onto the upper canvas, over its cover";

  GameObject* late = engine.Find("Late");
  auto& lateRect = late->AddComponent<RectTransform>();
  lateRect.sizeDelta = {40, 40};
  lateRect.anchoredPosition = {200, 0};
  late->AddComponent<Image>();
  // 200 to the right clears the marker, which reaches only 20 from the centre.
  const Vec2 lateCentre = toScreen(high.Center() + Vec2{200, 0});
  EXPECT_EQ(ui::Pick(lateCentre), late) << "a rectangle added in play takes presses on its canvas";
}

// An object destroyed in play (a barrel in its end zone) changes the object tree; the UI reads its
// element tree again on the next frame without touching the heap.
TEST_F(RectScene, ReadingTheTreeAgainAfterADestructionAllocatesNothing) {
  Load(R"({"objects":[
    {"id":"canvas","name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],"children":[
      {"id":"panel","name":"Panel","components":[{"type":"RectTransform"}],"children":[
        {"id":"a","name":"A","components":[{"type":"RectTransform"}]},
        {"id":"b","name":"B","components":[{"type":"RectTransform"}],"children":[
          {"id":"c","name":"C","components":[{"type":"RectTransform"}]}]}]}]},
    {"id":"cart","name":"Cart","children":[{"id":"barrel","name":"Barrel"}]}]})");
  // Lets buffers that grow on first use reach their size before anything is counted.
  for (int i = 0; i < 3; ++i) Frame();
  // The barrel has no rectangle, so the object tree changes while the elements to lay out stay the
  // same.
  engine.Destroy(*engine.Find("Barrel"));
  Frame();  // the destruction takes effect at the end of this frame
  const size_t before = HeapAllocationCount();
  Frame();
  EXPECT_EQ(HeapAllocationCount() - before, 0u);
  // Each rectangle is centred in its parent, so C sits at half of 1920.
  EXPECT_FLOAT_EQ(engine.Find("C")->GetTransform().Position().y, 960.0f) << "still laid out";
}

}  // namespace
}  // namespace tb::test
