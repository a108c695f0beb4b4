// SPDX-License-Identifier: MIT
#include "platform/runtime/world_board_buttons.h"

#include "platform/i18n/language.h"
#include "platform/runtime/setting_labels.h"
#include "platform/services/board_client.h"

namespace tb {

// Fills the world board row's labels from the board services and flips the player's switch. No
// state is kept here: creation, enabling and a press all end in ShowValues, which asks the
// services afresh. The host label is cut from the board's URL.
std::string BoardHost(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  return url.substr(start, url.find('/', start) - start);
}

void WorldBoardButtons::Describe(TypeBuilder<WorldBoardButtons>& t) {
  t.Field("stateText", &WorldBoardButtons::stateText, "label showing the switch (\"On\"/\"Off\")");
  t.Field("hostText", &WorldBoardButtons::hostText, "label showing the board's host, or that none is set");
  t.Operation("ToggleWorldBoard", &WorldBoardButtons::ToggleWorldBoard);
}

void WorldBoardButtons::OnCreate() { ShowValues(); }
void WorldBoardButtons::OnEnabled() { ShowValues(); }

void WorldBoardButtons::ToggleWorldBoard() {
  services::SwitchWorldBoard(!services::WorldBoardSwitchedOn());
  ShowValues();
}

void WorldBoardButtons::ShowValues() {
  settings::Show(stateText, settings::OnOff(services::WorldBoardSwitchedOn()));
  const services::BoardClient* board = services::ConfiguredWorldBoard();
  settings::Show(hostText, board ? BoardHost(board->Url()) : i18n::TrId("No board set"));
}

TILTBALL_COMPONENT(WorldBoardButtons);

}  // namespace tb
