// SPDX-License-Identifier: MIT
// TitleMenuController: the title menu's set-up and its how-to-play panel.
//
// At the first frame it sets the display pacing for the whole run (60 frames per second, a
// v-sync count of 1; nothing else sets them), finds the three panels, shows the main panel and
// hides the other two. While the how-to-play panel is open, the next press going down anywhere
// (mouse button 0, or a finger) closes it and brings back the main panel. The press that opened
// it does not count: buttons fire on release, after that press went down, and a tap quick enough
// to go down and up within one frame is still the opening press in that frame. Back (Esc, a
// controller's B) closes it too; the options panel's own Back button answers Esc by itself.
//
// The panels are class-wide, shared with TitleButtonAction, and found anew each time "Title"
// starts.
//
// Scene contract ("Title"): active objects "MainPanel", "OptionsPanel" and "HowToPlayPanel" when
// the scene loads (each is shown or hidden here, whatever the scene says). One
// TitleMenuController anywhere in the scene; no fields.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object_refs.h"
#include "platform/core/reflection.h"

namespace tb {

class TitleMenuController : public Component {
 public:
  static constexpr int kTargetFrameRate = 60;  // frames per second
  static constexpr int kVSyncCount = 1;        // display refreshes per frame

  // ---- class-wide state ----
  inline static ObjectRef mainPanel;        // "MainPanel"
  inline static ObjectRef optionsPanel;     // "OptionsPanel"
  inline static ObjectRef howToPlayPanel;   // "HowToPlayPanel"
  inline static bool howToPlayFlg = false;  // the how-to-play panel is open

  // The panel changes, one per button (TitleButtonAction) or key.
  static void OpenHowToPlay();   // in place of the main panel
  static void CloseHowToPlay();  // back to the main panel
  static void OpenOptions();
  static void CloseOptions();
  // Forgets the panels and the open flag (tests building a new engine).
  static void Reset();

  static void Describe(TypeBuilder<TitleMenuController>& t);

  void OnFirstFrame() override;
  void OnTick() override;

 private:
  inline static long howToPlayOpenedFrame = 0;  // frame of the press that opened the panel
};

}  // namespace tb
