// GameController: one per stage scene. It starts the stage's music, binds and resets the stage UI
// at the first frame, and pauses a running stage when the application comes back from the
// background. It also owns the shared stage flags and UI references (the stage state), which
// live for the whole run and keep their values across scene loads until a stage rebinds them.
//
// Stage phases by the flags: fading in (start false, pause true), waiting for the first touch
// (true, true), playing (false, false), and paused / cleared / failed / ending (false, true).
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/object_refs.h"

namespace tb {

class GameController : public Component {
 public:
  // ---- stage state ----
  inline static bool startFlg = false;  // the fade-in has finished; the first touch starts play
  inline static bool pauseFlg = false;  // play is suspended (waiting, paused, cleared, failed, ending)
  inline static ObjectRef readyPanel;    // "ReadyPanel", shown until the first touch
  inline static ObjectRef pausePanel;    // "PausePanel", the pause menu
  inline static ObjectRef pauseBtn;      // "PauseButton"
  inline static ObjectRef winText;       // "WinText", the stage-clear message
  inline static ObjectRef nextStageBtn;  // "NextStageButton"
  inline static ObjectRef continueText;  // "ContinueText" of the Continue offer
  inline static ObjectRef continueBtn;   // "ContinueButton" of the Continue offer
  inline static ObjectRef endingPanel;   // "EndingPanel"; empty except in the last stage

  static void Describe(TypeBuilder<GameController>& t);

  // ---- hooks ----
  void OnCreate() override;      // the stage's track
  void OnFirstFrame() override;  // UI binding and reset
  void OnApplicationPause(bool toBackground) override;

 private:
  // Suspends play the way the pause control does: time scale 0, pause panel up, pause control away.
  static void SuspendPlay();
};

}  // namespace tb
