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
};

const StageState& State();

// The storage itself, for the reflection tables of GameController and Player (the names that
// scene files, replays and traces read, and that replays restore); nothing else writes through it.
StageState& RegisteredStorage();

// Everything back to its start-of-program value (tests building a new engine use it too).
void Reset();

// ---- the start sequence ----
// The stage's first frame: binds the UI, startFlg false, pauseFlg true, every panel but the
// ready panel hidden.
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
// The goal of stages 1 to 24: the game freezes, the win text and next-stage control appear.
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
void StageSelectToTitle();  // from the stage select screen

// ---- the ball's own bookkeeping ----
void SetBall(RigidBody* body, float tiltOffset);  // its first frame: flags of the last run cleared
void SetTiltOffset(float tiltOffset);
void SetGrounded(bool grounded);
void SetOnWoodBridge(bool onBridge);

}  // namespace tb::stage
