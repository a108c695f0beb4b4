// SPDX-License-Identifier: MIT
#include "menus/title_menu_controller.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/device_settings.h"

namespace tb {

namespace {
// Gives an empty reference, after a warning, when the panel is not found.
ObjectRef FindPanel(const char* name) {
  GameObject* panel = scene::Find(name);
  if (!panel) log::Warning(std::string("TitleMenuController: no active object named \"") + name + "\" in this scene");
  return panel;
}
}  // namespace

void TitleMenuController::Describe(TypeBuilder<TitleMenuController>& t) {
  t.Static("mainPanel", &TitleMenuController::mainPanel);
  t.Static("optionsPanel", &TitleMenuController::optionsPanel);
  t.Static("howToPlayPanel", &TitleMenuController::howToPlayPanel);
  t.Static("howToPlayFlg", &TitleMenuController::howToPlayFlg);
}

void TitleMenuController::OnFirstFrame() {
  device::SetTargetFrameRate(kTargetFrameRate);
  device::SetVSyncCount(kVSyncCount);

  // All three are looked up before any is hidden, because the search finds active objects only.
  mainPanel = FindPanel("MainPanel");
  optionsPanel = FindPanel("OptionsPanel");
  howToPlayPanel = FindPanel("HowToPlayPanel");

  mainPanel.SetActive(true);
  optionsPanel.SetActive(false);
  howToPlayPanel.SetActive(false);
  // The flag is static and outlives the scene: left true from an earlier visit, it would let a
  // press in OnTick run CloseHowToPlay with the panel already hidden.
  howToPlayFlg = false;
}

void TitleMenuController::OpenHowToPlay() {
  howToPlayFlg = true;
  // OnTick compares against this frame to tell the opening press from a later one.
  howToPlayOpenedFrame = time::FrameCount();
  mainPanel.SetActive(false);
  howToPlayPanel.SetActive(true);
}

void TitleMenuController::CloseHowToPlay() {
  howToPlayPanel.SetActive(false);
  mainPanel.SetActive(true);
  howToPlayFlg = false;
}

void TitleMenuController::OpenOptions() {
  mainPanel.SetActive(false);
  optionsPanel.SetActive(true);
}

void TitleMenuController::CloseOptions() {
  mainPanel.SetActive(true);
  optionsPanel.SetActive(false);
}

// Static members survive the engine they were filled from, so they must be emptied by hand.
void TitleMenuController::Reset() {
  mainPanel = {};
  optionsPanel = {};
  howToPlayPanel = {};
  howToPlayFlg = false;
  howToPlayOpenedFrame = 0;
}

void TitleMenuController::OnTick() {
  // Without this test, a press while the options panel is open would bring the main panel back
  // beside it.
  if (!howToPlayFlg) return;
  // Checked ahead of the frame comparison, so Back closes the panel even in the frame that opened
  // it.
  if (input::GetCommandDown(input::Command::Back)) {
    CloseHowToPlay();
    return;
  }
  if (!input::GetMouseButtonDown(0)) return;
  // Opened in frame 120, a press seen in frame 120 is ignored and one in frame 121 closes the
  // panel.
  if (time::FrameCount() == howToPlayOpenedFrame) return;  // the opening tap itself
  CloseHowToPlay();
}

TILTBALL_COMPONENT(TitleMenuController);

}  // namespace tb
