// SPDX-License-Identifier: MIT
// Runs the scenes of tests/data/diagnostics headless; the sky switcher's test skies come from
// their own root. Puts back the process-wide things these components touch: the screen, the
// default GUI skin and the ball's tilt offset.
#pragma once

#include "platform/input/screen.h"
#include "platform/ui/gui.h"
#include "runtime_fixture.h"
#include "stage/player.h"
#include "stage/stage_state.h"

namespace tb::test {

class DiagnosticsTest : public RuntimeTest {
 public:
  DiagnosticsTest() { roots = {TILTBALL_TEST_DATA "/diagnostics", TILTBALL_TEST_DATA "/diagnostics/sky_test"}; }
  void SetUp() override {
    savedSkin_ = gui::DefaultSkin();
    RuntimeTest::SetUp();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    gui::DefaultSkin() = savedSkin_;
    screen::SetSize(screen::kHeadlessWidth, screen::kHeadlessHeight);
    screen::SetSafeAreaOverride(std::nullopt);
    stage::Reset();
  }
  template <class T>
  T* Get(std::string_view objectName) const {
    GameObject* object = Find(objectName);
    return object ? object->GetComponent<T>() : nullptr;
  }

 private:
  gui::Skin savedSkin_;
};

}  // namespace tb::test
