// SPDX-License-Identifier: MIT
#include "stage/stage_result.h"

#include <cstdio>

#include "platform/i18n/language.h"
#include "platform/ui/text.h"
#include "stage/run_time_text.h"
#include "stage/stage_state.h"

namespace tb {

namespace {
void Show(Text* label, const char* text) {
  if (label && label->text != text) label->text = text;
}
}  // namespace

void StageResult::Describe(TypeBuilder<StageResult>& t) {
  t.Field("timeText", &StageResult::timeText, "label for the clear time");
  t.Field("bestText", &StageResult::bestText, "label for the best time or \"NEW BEST!\"");
}

void StageResult::OnTick() {
  // The result is read afresh on every tick; Clear fills it before it shows the panel, and Show
  // writes just the labels that differ.
  const stage::ClearResult& result = stage::State().result;
  char time[stage::kRunTimeTextSize];
  char line[stage::kRunTimeTextSize + 16];
  stage::FormatRunTime(result.clearTime, time);
  std::snprintf(line, sizeof line, i18n::TrId("TIME %s"), time);
  Show(timeText, line);
  // Judged in whole milliseconds: against a best of 21.183 s a run of 21.182 s is new, though both
  // read 0:21.18, and an equal time is not.
  if (result.newBest) {
    Show(bestText, i18n::TrId("NEW BEST!"));
  } else {
    // The buffer can be reused, as line already holds the formatted clear time.
    stage::FormatRunTime(result.bestTime, time);
    std::snprintf(line, sizeof line, i18n::TrId("BEST %s"), time);
    Show(bestText, line);
  }
}

TILTBALL_COMPONENT(StageResult);

}  // namespace tb
