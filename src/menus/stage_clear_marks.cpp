// SPDX-License-Identifier: MIT
#include "menus/stage_clear_marks.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/prefs/prefs.h"
#include "stage/progress_record.h"

namespace tb {

// Index 0 holds "ClearMark1". A mark that is not found stays null without a warning, and
// OnFirstFrame passes over it.
void StageClearMarks::OnCreate() {
  for (int i = 0; i < scenes::kStageCount; ++i) marks_[i] = scene::Find("ClearMark" + std::to_string(i + 1));
}

void StageClearMarks::OnFirstFrame() {
  for (int i = 0; i < scenes::kStageCount; ++i) {
    // Reads the stage's own key, not its predecessor's as StageClearManager does.
    if (marks_[i]) marks_[i]->SetActive(prefs::GetInt(stage::ClearKey(i + 1), 0) != 0);
  }
}

TILTBALL_COMPONENT(StageClearMarks);

}  // namespace tb
