#include "menus/title_menu_controller.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/device_settings.h"

namespace tb {

namespace {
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

  mainPanel = FindPanel("MainPanel");
  optionsPanel = FindPanel("OptionsPanel");
  howToPlayPanel = FindPanel("HowToPlayPanel");

  mainPanel.SetActive(true);
  optionsPanel.SetActive(false);
  howToPlayPanel.SetActive(false);
  howToPlayFlg = false;
}

void TitleMenuController::OpenHowToPlay() {
  howToPlayFlg = true;
  howToPlayOpenedFrame = time::FrameCount();
  mainPanel.SetActive(false);
  howToPlayPanel.SetActive(true);
}

void TitleMenuController::OnTick() {
  if (!howToPlayFlg || !input::GetMouseButtonDown(0)) return;
  if (time::FrameCount() == howToPlayOpenedFrame) return;  // the opening tap itself
  howToPlayPanel.SetActive(false);
  mainPanel.SetActive(true);
  howToPlayFlg = false;
}

TILTBALL_COMPONENT(TitleMenuController);

}  // namespace tb
