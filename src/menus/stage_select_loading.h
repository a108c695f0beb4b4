// SPDX-License-Identifier: MIT
// StageSelectLoading: loads the stage of the button it sits on, behind a progress bar.
//
// A press (bound to NextScene) stops the music, shows the loading overlay and starts the routine
// LoadData, which starts an asynchronous load of "Stage<N>" for the object named "Stage<N>Btn"
// and then, once per frame from the frame of the press on, sets the slider to the load's
// progress / 0.9 (full from a reported 0.9 on) until the stage takes over and this screen goes.
// The music stays off during the load; the stage starts its own track.
//
// Scene contract: one StageSelectLoading on each stage button object, named exactly
// "Stage1Btn" .. "Stage25Btn", whose Button binds its press to NextScene:
//   {"type": "Button", "onClick": [{"target": "<this object's id>",
//     "component": "StageSelectLoading", "operation": "NextScene"}]}
// Designer fields:
//   loadUI  the loading overlay object, hidden in the scene until a press shows it
//   slider  the overlay's progress bar (a Slider spanning 0..1, not interactable)
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace tb {

class Slider;

class StageSelectLoading : public Component {
 public:
  // The reported progress at which the bar is full: the engine reports 0.9 once the new scene
  // is built, and 1 only when it has taken over.
  static constexpr float kFullAtProgress = 0.9f;

  // ---- designer fields ----
  GameObject* loadUI = nullptr;  // the loading overlay
  Slider* slider = nullptr;      // its progress bar

  static void Describe(TypeBuilder<StageSelectLoading>& t);

  // ---- operations ----
  void NextScene();    // bound to the button's press
  Routine LoadData();  // a fresh routine each call; started by name as "LoadData"

  // The bar's value for a reported load progress: progress / 0.9, clamped to 0..1.
  static float SliderValue(float progress);
  // The load the routine started; empty before a press (tests and state dumps).
  const AsyncSceneLoad& Load() const { return async; }

 private:
  void HideOverlay();
  AsyncSceneLoad async;
};

}  // namespace tb
