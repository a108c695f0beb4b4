// SPDX-License-Identifier: MIT
#include "stage/game_controller.h"

#include <string>

#include "audio/music_player.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/device_settings.h"
#include "stage/stage_music.h"
#include "stage/stage_state.h"

namespace tb {

namespace {
// Finds a UI object the stage needs; says which one is missing so the scene can be fixed.
ObjectRef Bind(const char* name) {
  GameObject* object = scene::Find(name);
  // Only a warning: the caller gets an empty reference and the stage still starts without that
  // object.
  if (!object) log::Warning(std::string("GameController: no active object named \"") + name + "\" in this stage");
  return object;
}
}  // namespace

void GameController::Describe(TypeBuilder<GameController>& t) {
  // The fields live in the shared stage state, not in this component. Registering their addresses
  // lets the names below refer to the same values the stage functions work on.
  stage::StageState& state = stage::RegisteredStorage();
  t.Static("startFlg", &state.startFlg);
  t.Static("pauseFlg", &state.pauseFlg);
  t.Static("readyPanel", &state.ui.readyPanel);
  t.Static("pausePanel", &state.ui.pausePanel);
  t.Static("pauseBtn", &state.ui.pauseBtn);
  t.Static("winText", &state.ui.winText);
  t.Static("nextStageBtn", &state.ui.nextStageBtn);
  t.Static("continueText", &state.ui.continueText);
  t.Static("continueBtn", &state.ui.continueBtn);
  t.Static("endingPanel", &state.ui.endingPanel);
}

void GameController::OnCreate() {
  const stage::StageTrack track = stage::TrackForScene(scene::ActiveName());
  // Leaves before the music player is touched, so a scene with no track of its own starts nothing
  // here.
  if (track == stage::StageTrack::Unchanged) return;
  MusicPlayer* music = MusicPlayer::Get();
  if (!music) return;
  switch (track) {
    case stage::StageTrack::BGM2: music->StartBGM2(); break;
    case stage::StageTrack::BGM3: music->StartBGM3(); break;
    case stage::StageTrack::BGM4: music->StartBGM4(); break;
    // Cannot be reached after the return above; it keeps the switch complete for every track.
    case stage::StageTrack::Unchanged: break;
  }
}

void GameController::OnFirstFrame() {
  device::SetSleepTimeout(device::kSleepNever);

  // Built afresh from this scene's objects and handed over as one set, so BeginStage gets every
  // reference together.
  stage::StageUi ui;
  ui.readyPanel = Bind("ReadyPanel");
  ui.pausePanel = Bind("PausePanel");
  ui.pauseBtn = Bind("PauseButton");
  ui.winText = Bind("WinText");
  ui.nextStageBtn = Bind("NextStageButton");
  ui.continueText = Bind("ContinueText");
  ui.continueBtn = Bind("ContinueButton");
  // These two use scene::Find directly because they may rightly be absent; Bind would log a
  // warning for each stage without them.
  ui.endingPanel = scene::Find("EndingPanel");  // only the last stage has one
  ui.resultPanel = scene::Find("ResultPanel");  // a stage without one shows the win text alone
  stage::BeginStage(ui);
  if (!ui.endingPanel) log::Write("OK, this scene is not Ending");
}

void GameController::OnTick() {
  if (!input::GetCommandDown(input::Command::Restart)) return;
  const stage::Phase phase = stage::State().phase;
  // In the other phases the key is ignored, so a restart cannot cut into the fail sequence or a
  // cleared stage.
  if (phase == stage::Phase::Playing || phase == stage::Phase::Paused) stage::Restart(scene::ActiveName());
}

void GameController::OnApplicationPause(bool toBackground) {
  // The way out only logs. The pause is made by the second call, on the return, when toBackground
  // is false.
  if (toBackground) {
    log::Write("アプリがバックグラウンドに移行した");
    return;
  }
  // A stage already suspended (waiting, paused, cleared, failed, ending) stays as it is.
  stage::Pause();
}

TILTBALL_COMPONENT(GameController);

}  // namespace tb
