// SPDX-License-Identifier: MIT
#include "stage/stage_hud.h"

#include <cstdio>

#include "platform/i18n/language.h"
#include "platform/ui/text.h"
#include "stage/run_time_text.h"
#include "stage/stage_state.h"

namespace tb {

namespace {
// Writes only a changed label, so an unchanged one keeps its layout.
void Show(Text* label, const char* text) {
  if (label && label->text != text) label->text = text;
}
}  // namespace

void StageHud::Describe(TypeBuilder<StageHud>& t) {
  t.Field("stageText", &StageHud::stageText, "label for the stage number");
  t.Field("timeText", &StageHud::timeText, "label for the running time");
  t.Field("bestText", &StageHud::bestText, "label for the stage's best time");
}

void StageHud::OnFirstFrame() {
  // Stage number and best time are read once, so they show what BeginStage has stored by now.
  const stage::StageState& state = stage::State();
  char line[stage::kRunTimeTextSize + 16];
  // Outside a stage scene the number is 0 and the label keeps the text it has.
  if (state.stageNumber > 0) {
    std::snprintf(line, sizeof line, "STAGE %d", state.stageNumber);
    Show(stageText, line);
  }
  char best[stage::kRunTimeTextSize];
  stage::FormatRunTime(state.previousBest, best);
  // The translated text is the format itself, so it must keep exactly one %s; snprintf cuts a line
  // too long for the buffer.
  std::snprintf(line, sizeof line, i18n::TrId("BEST %s"), best);
  Show(bestText, line);
  // Writes the clock already in this frame, so the label does not wait for the next tick.
  OnTick();
}

void StageHud::OnTick() {
  char time[stage::kRunTimeTextSize];
  stage::FormatRunTime(stage::RunningTime(), time);
  Show(timeText, time);
}

TILTBALL_COMPONENT(StageHud);

}  // namespace tb
