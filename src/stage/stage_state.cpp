// SPDX-License-Identifier: MIT
#include "stage/stage_state.h"

#include <algorithm>
#include <cmath>

#include "audio/music_player.h"
#include "common/names.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "services/admob_manager.h"
#include "stage/progress_record.h"

namespace tb::stage {

namespace {

StageState& Storage() {
  static StageState state;
  return state;
}

// The frame's game time (not a physics step's): the run tracker measures with the same clock.
double Now() { return Engine::HasCurrent() ? Engine::Current().Clock().gameTime : 0.0; }

void StopClock(StageState& s) {
  if (s.clock.releasedAt >= 0.0 && s.clock.stoppedAt < 0.0) s.clock.stoppedAt = Now();
}

// The clear time against the best time the stage had when it started, by the store's own rule
// (whole milliseconds, only a strictly better time replaces it).
ClearResult Judge(double clearTime, double previousBest) {
  ClearResult result;
  result.clearTime = clearTime;
  const long ms = std::max(1L, std::lround(clearTime * 1000.0));
  const long stored = previousBest > 0.0 ? std::lround(previousBest * 1000.0) : -1;
  result.newBest = clearTime > 0.0 && (stored <= 0 || ms < stored);
  result.bestTime = result.newBest ? clearTime : previousBest;
  return result;
}

}  // namespace

const StageState& State() { return Storage(); }

double RunningTime() {
  const RunClock& clock = Storage().clock;
  if (clock.releasedAt < 0.0) return 0.0;
  const double end = clock.stoppedAt >= 0.0 ? clock.stoppedAt : Now();
  return std::max(0.0, end - clock.releasedAt);
}

StageState& RegisteredStorage() { return Storage(); }

void Reset() { Storage() = StageState(); }

// ---------------------------------------------------------------- the start sequence

void BeginStage(const StageUi& ui) {
  StageState& s = Storage();
  s.ui = ui;
  s.phase = Phase::FadingIn;
  s.startFlg = false;
  s.pauseFlg = true;
  s.ui.pausePanel.SetActive(false);
  s.ui.pauseBtn.SetActive(false);
  s.ui.winText.SetActive(false);
  s.ui.nextStageBtn.SetActive(false);
  s.ui.continueText.SetActive(false);
  s.ui.continueBtn.SetActive(false);
  s.ui.endingPanel.SetActive(false);
  s.ui.resultPanel.SetActive(false);
  s.stageNumber = scenes::StageNumber(scene::ActiveName());
  const int bestMs = s.stageNumber ? prefs::GetInt(BestTimeKey(s.stageNumber), -1) : -1;
  s.previousBest = bestMs > 0 ? bestMs / 1000.0 : -1.0;
  s.clock = RunClock();
  s.result = ClearResult();
}

void FinishFadeIn() {
  StageState& s = Storage();
  s.startFlg = true;
  if (s.phase == Phase::FadingIn) s.phase = Phase::Waiting;
}

void Release() {
  StageState& s = Storage();
  s.ui.readyPanel.SetActive(false);
  s.ui.pauseBtn.SetActive(true);
  s.startFlg = false;
  s.pauseFlg = false;
  s.phase = Phase::Playing;
  s.clock.releasedAt = Now();
  s.clock.stoppedAt = -1.0;
}

// ---------------------------------------------------------------- pause

bool Pause() {
  StageState& s = Storage();
  if (s.pauseFlg) return false;
  s.pauseFlg = true;
  s.phase = Phase::Paused;
  time::SetTimeScale(0.0f);
  s.ui.pausePanel.SetActive(true);
  s.ui.pauseBtn.SetActive(false);
  return true;
}

bool Resume() {
  StageState& s = Storage();
  if (!s.pauseFlg) return false;
  time::SetTimeScale(1.0f);
  s.pauseFlg = false;
  s.phase = Phase::Playing;
  s.ui.pausePanel.SetActive(false);
  s.ui.pauseBtn.SetActive(true);
  return true;
}

// ---------------------------------------------------------------- outcomes

void Clear() {
  StageState& s = Storage();
  time::SetTimeScale(0.0f);
  s.goalFlg = true;
  s.pauseFlg = true;
  s.phase = Phase::Cleared;
  s.ui.pauseBtn.SetActive(false);
  s.ui.winText.SetActive(true);
  s.ui.nextStageBtn.SetActive(true);
  StopClock(s);
  s.result = Judge(RunningTime(), s.previousBest);
  s.ui.resultPanel.SetActive(true);
}

void BeginEnding() {
  // No freeze: the ending sequence takes over from endingFlg, and the pause control stays (it
  // does nothing while pauseFlg is set).
  StageState& s = Storage();
  s.endingFlg = true;
  s.goalFlg = true;
  s.pauseFlg = true;
  s.phase = Phase::Ending;
  s.ui.endingPanel.SetActive(true);
  StopClock(s);
  s.result = Judge(RunningTime(), s.previousBest);
}

void Fail() {
  // The time scale stays 1: the ball falls on and the camera follows while the panel fades in.
  StageState& s = Storage();
  s.pauseFlg = true;
  s.gameoverFlg = true;
  s.phase = Phase::Failed;
  s.ui.pauseBtn.SetActive(false);
  StopClock(s);
}

void EndFailFade() { Storage().gameoverFlg = false; }

void OfferContinue() {
  StageState& s = Storage();
  s.ui.continueText.SetActive(true);
  s.ui.continueBtn.SetActive(true);
  time::SetTimeScale(0.0f);
}

// ---------------------------------------------------------------- leaving the stage

void Restart(const std::string& sceneName) {
  time::SetTimeScale(1.0f);
  scene::Load(sceneName);
}

void Continue(const std::string& sceneName) {
  // The load takes effect at the end of the frame; the rest still runs in the failed stage.
  scene::Load(sceneName);
  if (AdmobManager* ads = AdmobManager::Get()) ads->DestroyInterstitial();
  Storage().pauseFlg = false;
  time::SetTimeScale(1.0f);
}

bool NextStage() {
  if (!Storage().goalFlg) return false;
  time::SetTimeScale(1.0f);
  const int stageNumber = scenes::StageNumber(scene::ActiveName());
  // The last stage has no next one (its goal starts the ending instead); other scenes neither.
  if (stageNumber >= 1 && stageNumber < scenes::kStageCount) scene::Load(scenes::StageName(stageNumber + 1));
  return true;
}

namespace {
// Leaves the stage for a menu scene with the menu track. The menu scene's own player copy removes
// itself, so the track is started from here.
void LeaveStageFor(std::string_view menu) {
  MusicPlayer* music = MusicPlayer::Get();
  if (music) music->StopBGM();
  StageState& s = Storage();
  s.pauseFlg = false;
  time::SetTimeScale(1.0f);
  s.isWoodBridge = false;
  scene::Load(menu);
  if (music) music->StartBGM1();
}
}  // namespace

void BackToTitle() { LeaveStageFor(scenes::kTitle); }

void BackToStageSelect() { LeaveStageFor(scenes::kStageSelect); }

void StageSelectToTitle() {
  time::SetTimeScale(1.0f);
  scene::Load(scenes::kTitle);
}

// ---------------------------------------------------------------- the ball's own bookkeeping

void SetBall(RigidBody* body, float tiltOffset) {
  StageState& s = Storage();
  s.rb = body;
  s.goalFlg = false;
  s.gameoverFlg = false;
  s.endingFlg = false;
  s.horizontalValue = tiltOffset;
}

void SetTiltOffset(float tiltOffset) { Storage().horizontalValue = tiltOffset; }
void SetGrounded(bool grounded) { Storage().isGround = grounded; }
void SetOnWoodBridge(bool onBridge) { Storage().isWoodBridge = onBridge; }

}  // namespace tb::stage
