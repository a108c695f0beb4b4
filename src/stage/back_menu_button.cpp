#include "stage/back_menu_button.h"

#include "audio/music_player.h"
#include "common/names.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "stage/game_controller.h"
#include "stage/player.h"

namespace tb {

void BackMenuButton::Describe(TypeBuilder<BackMenuButton>& t) {
  t.Operation("BackMenuAction", &BackMenuButton::BackMenuAction);
  t.Operation("StageSelectToTitleAction", &BackMenuButton::StageSelectToTitleAction);
}

void BackMenuButton::BackMenuAction() {
  MusicPlayer* music = MusicPlayer::Get();
  if (music) music->StopBGM();
  GameController::pauseFlg = false;
  time::SetTimeScale(1.0f);
  Player::isWoodBridge = false;
  scene::Load(scenes::kTitle);
  // The title scene's own player copy removes itself, so the title track is started from here.
  if (music) music->StartBGM1();
}

void BackMenuButton::StageSelectToTitleAction() {
  time::SetTimeScale(1.0f);
  scene::Load(scenes::kTitle);
}

TILTBALL_COMPONENT(BackMenuButton);

}  // namespace tb
