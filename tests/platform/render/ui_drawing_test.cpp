// SPDX-License-Identifier: MIT
// The UI drawn over the scene: a text label laid out by the UI shows as dark glyphs on its panel.
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "platform/ui/ui_system.h"

namespace tb {
namespace {

using render_test::LoadInline;
using render_test::Picture;

class UiDrawing : public render_test::DrawingTest {
 protected:
  // Dark pixels in the box x0..x1, y0..y1 (picture pixels).
  static int DarkPixels(const Picture& picture, int x0, int y0, int x1, int y1) {
    int dark = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (picture.At(static_cast<float>(x), static_cast<float>(y), 0).Luminance() < 90) ++dark;
      }
    }
    return dark;
  }
};

TEST_F(UiDrawing, ATextLabelPutsDarkPixelsWhereItStands) {
  ui::UiSystem ui;
  engine->AddSystem(&ui);
  // A white panel over the whole screen and, in its upper half, a dark label 200 x 50 pixels
  // (800 x 200 canvas units at a quarter of the reference resolution).
  LoadInline(*engine, "Label", R"({"objects":[
    {"id":"canvas","name":"Canvas","components":[{"type":"Canvas"}],"children":[
      {"id":"panel","name":"Panel","components":[
        {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
        {"type":"Image","color":[1,1,1,1]}]},
      {"id":"label","name":"Label","components":[
        {"type":"RectTransform","anchoredPosition":[0,400],"sizeDelta":[800,200]},
        {"type":"Text","text":"Tiltball ステージ","fontSize":120,"color":[0.1,0.1,0.1,1]}]}]}]})");
  const Picture picture = Frame();
  engine->RemoveSystem(&ui);

  // The label's box: centred horizontally, its centre 100 pixels above the screen's centre.
  const int x0 = kWidth / 2 - 100, x1 = kWidth / 2 + 100;
  const int y0 = kHeight / 2 - 125, y1 = kHeight / 2 - 75;
  EXPECT_GT(DarkPixels(picture, x0, y0, x1, y1), 300) << "glyphs inside the label";
  EXPECT_EQ(DarkPixels(picture, x0, y0 + 200, x1, y1 + 200), 0) << "plain panel below it";
  EXPECT_GT(picture.At(kWidth / 2.0f, kHeight - 20.0f).Luminance(), 240) << "the panel itself is white";
}

}  // namespace
}  // namespace tb
