// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/ui/gui.h"
#include "ui_fixture.h"

namespace tb::test {
namespace {

// A component that draws the overlay the test asks for in every GUI pass.
class GuiProbe : public Component {
 public:
  static void Describe(TypeBuilder<GuiProbe>&) {}
  // Starts the list afresh, so after Frame() it describes the latest pass alone: one cursor before
  // each label and one after the last, three for the default two labels.
  void OnGui() override {
    cursors.clear();
    // Zero leaves the skin as it is. Any other size is written to the shared skin and outlasts the
    // pass, which is why the fixture saves the skin and puts it back.
    if (fontSize > 0) gui::DefaultSkin().label.fontSize = fontSize;
    for (int i = 0; i < labels; ++i) {
      cursors.push_back(gui::LayoutCursor());
      gui::Label("60.12345");
    }
    cursors.push_back(gui::LayoutCursor());
    if (gui::Button({50, 130, 300, 30}, "Skybox 3 - Large blueish galaxy")) ++clicks;
  }
  int labels = 2;
  float fontSize = 0;
  int clicks = 0;
  std::vector<Vec2> cursors;
};
TILTBALL_COMPONENT(GuiProbe);

class Gui : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    saved = gui::DefaultSkin();
    Load(R"({"objects":[{"id":"g","name":"Overlay","components":[{"type":"GuiProbe"}]}]})");
    probe = Get<GuiProbe>("Overlay");
  }
  void TearDown() override {
    gui::DefaultSkin() = saved;
    UiScene::TearDown();
  }
  gui::Skin saved;
  GuiProbe* probe = nullptr;
};

TEST_F(Gui, LabelsStackFromTheTopLeftInEveryPass) {
  probe->labels = 3;
  Frame();
  ASSERT_EQ(probe->cursors.size(), 4u);
  EXPECT_EQ(probe->cursors[0], (Vec2{0, 0})) << "the first slot is the top-left corner";
  const float step = probe->cursors[1].y;
  // A row is taller than its font size, so the exact step is measured and not assumed.
  EXPECT_GT(step, gui::DefaultSkin().label.fontSize);
  for (int i = 1; i < 4; ++i) {
    EXPECT_FLOAT_EQ(probe->cursors[i].x, 0.0f);
    EXPECT_FLOAT_EQ(probe->cursors[i].y, step * i);
  }
  Frame();
  EXPECT_EQ(probe->cursors[0], (Vec2{0, 0})) << "a new pass starts at the top again";
}

TEST_F(Gui, TheDefaultSkinsLabelSizeStaysForLaterLabels) {
  Frame();
  const float small = probe->cursors[1].y;
  probe->fontSize = 100;
  // OnGui sets the size before it draws its labels, so this very frame already has the taller
  // rows.
  Frame();
  EXPECT_FLOAT_EQ(gui::DefaultSkin().label.fontSize, 100.0f);
  EXPECT_GT(probe->cursors[1].y, small * 5);
  EXPECT_FLOAT_EQ(probe->cursors[2].y, 2 * probe->cursors[1].y);
}

TEST_F(Gui, AButtonReportsAClickWhenThePressIsReleasedOverIt) {
  // The button covers x 50 to 350 and y 130 to 160; the second point is straight below it.
  const Vec2 inside{200, 145}, outside{200, 300};
  ClickAt(inside, inside);
  EXPECT_EQ(probe->clicks, 1);
  ClickAt(inside, outside);
  ClickAt(outside, inside);
  // Neither half of a click counts alone: pressing on the button and releasing elsewhere adds
  // nothing, nor does the reverse.
  EXPECT_EQ(probe->clicks, 1);
  engine.SetTimeScale(0.0f);
  ClickAt(inside, inside);
  EXPECT_EQ(probe->clicks, 2) << "the GUI runs while the game is frozen";
}

TEST_F(Gui, GuiQuadsDrawOverTheRetainedUi) {
  Frame();
  const auto& quads = ui::CurrentDrawList().quads;
  ASSERT_FALSE(quads.empty());
  // Glyph quads are the alpha-only ones, and the list runs back to front, so the last quad is on
  // top.
  EXPECT_EQ(quads.back().image->alphaOnly, true) << "the button's caption comes last";
}

}  // namespace
}  // namespace tb::test
