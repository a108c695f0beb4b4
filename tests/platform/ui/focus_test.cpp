// SPDX-License-Identifier: MIT
// Where a focus move goes: the nearest button straight that way, the top-left one first, and
// nowhere at the edge of the screen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/focus.h"

namespace tb::ui {
namespace {

using input::Command;

FocusTarget At(uint32_t id, float x, float y) { return {Handle{id, 1}, {x - 50, y - 20, x + 50, y + 20}}; }

TEST(Focus, AMoveGoesToTheNearestButtonThatWayAndStaysAtTheEdge) {
  // A pause menu column with a pair of buttons below it:
  //        A (200,100)
  //        B (200,200)
  //   C (100,320)   D (300,320)
  const std::vector<FocusTarget> targets = {At(1, 200, 100), At(2, 200, 200), At(3, 100, 320), At(4, 300, 320)};
  const struct {
    int from;
    Command move;
    int to;
  } cases[] = {
      {-1, Command::FocusDown, 0},  // nothing focused yet: the top-left button
      {-1, Command::FocusUp, 0},   {0, Command::FocusDown, 1},
      {1, Command::FocusDown, 2},  // both below at the same distance: C and D tie, the first wins
      {2, Command::FocusRight, 3}, {3, Command::FocusUp, 1},
      {1, Command::FocusUp, 0},    {0, Command::FocusUp, -1},  // the edge: nowhere
      {2, Command::FocusLeft, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextFocus(targets, c.from, c.move), c.to) << "from " << c.from << " move " << input::CommandName(c.move);
  }
  EXPECT_EQ(NextFocus({}, -1, Command::FocusDown), -1) << "a screen without buttons";
}

TEST(Focus, TheFocusPutsThePointerOnTheButtonAndEndsWhenThePointerMovesAway) {
  const std::vector<FocusTarget> targets = {At(1, 200, 100), At(2, 200, 200)};
  input::InputDevice device;
  ButtonFocus focus;
  focus.Move(targets, Command::FocusDown, device);
  EXPECT_EQ(device.PointerPosition(), (Vec2{200, 100}));
  EXPECT_EQ(focus.Focused(device.PointerPosition()), targets[0].button);
  focus.Move(targets, Command::FocusDown, device);
  EXPECT_EQ(device.PointerPosition(), (Vec2{200, 200}));
  device.PointerMove({10, 10});  // the mouse took over
  EXPECT_FALSE(focus.Focused(device.PointerPosition()));
  focus.Move(targets, Command::FocusDown, device);
  EXPECT_EQ(device.PointerPosition(), (Vec2{200, 100})) << "a new focus starts from the top again";
}

}  // namespace
}  // namespace tb::ui
