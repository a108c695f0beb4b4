// SPDX-License-Identifier: MIT
// The stage state: the one record that every stage-side component shares, and the only place
// that changes it. It lives for the whole run and outlives scenes: loading another scene keeps
// every value until a stage starts and rebinds it.
//
// Read it anywhere through State(); change it only through the functions below, one per change
// of phase. Each sets the flags, the global time scale and the stage panels together, so a
// button, a key or a trigger report that means "pause" does exactly what the pause control does.
//
//   Phase      startFlg pauseFlg time scale  entered by
//   FadingIn   false    true     1           BeginStage (the stage's first frame)
//   Waiting    true     true     1           FinishFadeIn
//   Playing    false    false    1           Release (first touch), Resume
//   Paused     false    true     0           Pause
//   Cleared    false    true     0           Clear (goal, stages 1 to 24)
//   Failed     false    true     1, then 0   Fail, then OfferContinue
//   Ending     false    true     1           BeginEnding (goal of the last stage)
//
// Scene files, replays and traces read the flags under their component names
// ("GameController.pauseFlg", "Player.goalFlg"): GameController and Player register them.
#pragma once

#include <string>

#include "platform/core/object_refs.h"

namespace tb {
class RigidBody;
}

namespace tb::stage {

enum class Phase { FadingIn, Waiting, Playing, Paused, Cleared, Failed, Ending };

// The run's clock: game time from the release of the ball. It stands still with the game (the
// pause menu, the clear and the Continue offer freeze game time) and stops for good at the goal
// or a fail. Times are the engine's frame clock, so a clear time here is the same figure the
// run tracker keeps as the best time.
struct RunClock {
  double releasedAt = -1.0;  // game time of the release; below 0 until then
  double stoppedAt = -1.0;   // game time of the goal or the fail; below 0 while running
};

// What the result screen shows once the goal is reached.
struct ClearResult {
  double clearTime = -1.0;  // s from the release to the goal; below 0 before the goal
  double bestTime = -1.0;   // the best time including this run; below 0 when there is none
  bool newBest = false;     // this run set it
};

// The stage's UI objects, found by these names when a stage starts.
struct StageUi {
  ObjectRef readyPanel;    // "ReadyPanel", shown until the first touch
  ObjectRef pausePanel;    // "PausePanel", the pause menu
  ObjectRef pauseBtn;      // "PauseButton"
  ObjectRef winText;       // "WinText", the stage-clear message
  ObjectRef nextStageBtn;  // "NextStageButton"
  ObjectRef continueText;  // "ContinueText" of the Continue offer
  ObjectRef continueBtn;   // "ContinueButton" of the Continue offer
  ObjectRef endingPanel;   // "EndingPanel"; empty except in the last stage
  ObjectRef resultPanel;   // "ResultPanel": clear and best time, Retry and Stages; may be empty
};

struct StageState {
  Phase phase = Phase::FadingIn;

  // ---- the stage controller's group ----
  bool startFlg = false;  // the fade-in has finished; the first touch starts play
  bool pauseFlg = false;  // play is suspended (waiting, paused, cleared, failed, ending)
  StageUi ui;

  // ---- the ball's group ----
  ComponentRef<RigidBody> rb;    // the ball's body
  float horizontalValue = 0.0f;  // neutral offset added to the lengthwise tilt
  bool isGround = false;         // the ball rests on something that counts as ground (the ball's own)
  bool isWoodBridge = false;     // inside a wooden-bridge trigger volume
  bool goalFlg = false;          // the stage has been cleared
  bool gameoverFlg = false;      // the fail fade is running
  bool endingFlg = false;        // the last stage has been cleared; the ending runs

  // ---- the run ----
  int stageNumber = 0;         // 1..25 in a stage scene (from its name), 0 in any other
  double previousBest = -1.0;  // s, the stage's best time when it started; below 0 for none
  RunClock clock;
  ClearResult result;
};

const StageState& State();

// The storage itself, for the reflection tables of GameController and Player (the names that
// scene files, replays and traces read, and that replays restore); nothing else writes through it.
StageState& RegisteredStorage();

// Everything back to its start-of-program value (tests building a new engine use it too).
void Reset();

// Seconds the run has been going: 0 before the release, frozen while the game is, fixed once
// the goal or a fail has stopped it.
double RunningTime();

// ---- the start sequence ----
// The stage's first frame: binds the UI, startFlg false, pauseFlg true, every panel but the
// ready panel hidden; the clock waits for the release and the stage's best time so far is read.
void BeginStage(const StageUi& ui);
// The fade-in has ended: the stage waits for its first touch.
void FinishFadeIn();
// The first touch: the ready panel goes, the pause control appears, play begins and the clock runs.
void Release();

// ---- pause ----
// Freezes a running stage and opens the pause menu; false (and nothing changes) unless playing.
bool Pause();
// Back from the pause menu; false (and nothing changes) unless play is suspended.
bool Resume();

// ---- outcomes ----
// The goal of stages 1 to 24: the game freezes, the win text, the next-stage control and the
// result panel appear; the clock stops and the result is worked out.
void Clear();
// The goal of the last stage: the ending panel shows; the time scale stays 1.
void BeginEnding();
// A fail zone: play is suspended, the pause control goes and the fail fade starts.
void Fail();
// The fail fade has reached its limit.
void EndFailFade();
// Four seconds after a fail: the Continue offer, game frozen.
void OfferContinue();

// ---- leaving or reloading the stage (each runs at time scale 1 from here on) ----
void Restart(const std::string& sceneName);   // the stage again, from its fade-in
void Continue(const std::string& sceneName);  // after the Continue offer
// The next stage, once the goal is reached (false and nothing changes before it).
bool NextStage();
void BackToTitle();         // from a stage's pause menu: the title track restarts
void BackToStageSelect();   // from the result screen: the menu track restarts
void StageSelectToTitle();  // from the stage select screen

// ---- the ball's own bookkeeping ----
void SetBall(RigidBody* body, float tiltOffset);  // its first frame: flags of the last run cleared
void SetTiltOffset(float tiltOffset);
void SetGrounded(bool grounded);
void SetOnWoodBridge(bool onBridge);

}  // namespace tb::stage
