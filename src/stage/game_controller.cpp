#include "stage/game_controller.h"

#include <string>

#include "audio/music_player.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/device_settings.h"
#include "stage/stage_music.h"

namespace tb {

namespace {
// Finds a UI object the stage needs; says which one is missing so the scene can be fixed.
ObjectRef Bind(const char* name) {
  GameObject* object = scene::Find(name);
  if (!object) log::Warning(std::string("GameController: no active object named \"") + name + "\" in this stage");
  return object;
}
}  // namespace

void GameController::Describe(TypeBuilder<GameController>& t) {
  t.Static("startFlg", &GameController::startFlg);
  t.Static("pauseFlg", &GameController::pauseFlg);
  t.Static("readyPanel", &GameController::readyPanel);
  t.Static("pausePanel", &GameController::pausePanel);
  t.Static("pauseBtn", &GameController::pauseBtn);
  t.Static("winText", &GameController::winText);
  t.Static("nextStageBtn", &GameController::nextStageBtn);
  t.Static("continueText", &GameController::continueText);
  t.Static("continueBtn", &GameController::continueBtn);
  t.Static("endingPanel", &GameController::endingPanel);
}

void GameController::OnCreate() {
  const stage::StageTrack track = stage::TrackForScene(scene::ActiveName());
  if (track == stage::StageTrack::Unchanged) return;
  MusicPlayer* music = MusicPlayer::Get();
  if (!music) return;
  switch (track) {
    case stage::StageTrack::BGM2: music->StartBGM2(); break;
    case stage::StageTrack::BGM3: music->StartBGM3(); break;
    case stage::StageTrack::BGM4: music->StartBGM4(); break;
    case stage::StageTrack::Unchanged: break;
  }
}

void GameController::OnFirstFrame() {
  device::SetSleepTimeout(device::kSleepNever);

  readyPanel = Bind("ReadyPanel");
  pausePanel = Bind("PausePanel");
  pauseBtn = Bind("PauseButton");
  winText = Bind("WinText");
  nextStageBtn = Bind("NextStageButton");
  continueText = Bind("ContinueText");
  continueBtn = Bind("ContinueButton");
  endingPanel = scene::Find("EndingPanel");  // only the last stage has one

  startFlg = false;
  pauseFlg = true;

  pausePanel.SetActive(false);
  pauseBtn.SetActive(false);
  winText.SetActive(false);
  nextStageBtn.SetActive(false);
  continueText.SetActive(false);
  continueBtn.SetActive(false);

  if (endingPanel) {
    endingPanel.SetActive(false);
  } else {
    log::Write("OK, this scene is not Ending");
  }
}

void GameController::OnApplicationPause(bool toBackground) {
  if (toBackground) {
    log::Write("アプリがバックグラウンドに移行した");
    return;
  }
  if (pauseFlg) return;
  SuspendPlay();
}

void GameController::SuspendPlay() {
  time::SetTimeScale(0.0f);
  pauseFlg = true;
  pausePanel.SetActive(true);
  pauseBtn.SetActive(false);
}

TILTBALL_COMPONENT(GameController);

}  // namespace tb
