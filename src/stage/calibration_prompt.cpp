// SPDX-License-Identifier: MIT
#include "stage/calibration_prompt.h"

#include "common/names.h"
#include "platform/core/scene.h"
#include "platform/i18n/language.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "stage/stage_state.h"

namespace tb {
namespace {

// Keeps measuring the player's pose on the first stage's ready screen. OnFirstFrame decides
// whether to ask and starts the first measurement, OnTick starts another whenever one has ended,
// and Finish closes the loop once play begins. A missing label only loses the text, not the
// calibration.
void Say(Text* label, const char* line) {
  if (label) label->text = line;
}

}  // namespace

void CalibrationPrompt::Describe(TypeBuilder<CalibrationPrompt>& t) {
  t.Field("promptText", &CalibrationPrompt::promptText, "line on the ready screen that asks for the pose");
}

void CalibrationPrompt::OnFirstFrame() {
  const bool firstStage = scene::ActiveName() == scenes::StageName(1);
  // A key that was never stored reads as 0, meaning not offered yet. When a condition fails, the
  // object goes without the key being written, so the offer stays open for a later start.
  active_ = firstStage && prefs::GetInt(kOfferedKey, 0) == 0 && input::HasTiltSensor();
  if (!active_) {
    scene::Destroy(Object());
    return;
  }
  Say(promptText, i18n::TrId("Hold it the way you like to play: that is level"));
  input::StartCalibration();
}

void CalibrationPrompt::OnTick() {
  if (!active_) return;
  // The first touch has started the stage: the pose held before it stands.
  if (!stage::State().startFlg && !stage::State().pauseFlg) {
    Finish();
    return;
  }
  switch (input::GetCalibrationState()) {
    // A running measurement must be left alone; the other states leave the switch and reach the
    // restart below it.
    case input::CalibrationState::Measuring: return;
    case input::CalibrationState::Accepted: Say(promptText, i18n::TrId("Level set: the way you hold it now")); break;
    case input::CalibrationState::Refused: Say(promptText, i18n::TrId("Hold it still to set level")); break;
    case input::CalibrationState::Idle: break;
  }
  input::StartCalibration();
}

void CalibrationPrompt::Finish() {
  // Cleared first, so a tick that still arrives before the object is gone does nothing.
  active_ = false;
  // Only an unfinished measurement is dropped, so it cannot set level from the movements of play.
  if (input::GetCalibrationState() == input::CalibrationState::Measuring) input::CancelCalibration();
  prefs::SetInt(kOfferedKey, 1);
  scene::Destroy(Object());
}

TILTBALL_COMPONENT(CalibrationPrompt);

}  // namespace tb
