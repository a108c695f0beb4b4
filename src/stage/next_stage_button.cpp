#include "stage/next_stage_button.h"

#include "common/names.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "stage/player.h"

namespace tb {

void NextStageButton::Describe(TypeBuilder<NextStageButton>& t) {
  t.Operation("NextScene", &NextStageButton::NextScene);
  t.Operation("ShowReview", &NextStageButton::ShowReview);
}

void NextStageButton::NextScene() {
  if (!Player::goalFlg) return;
  time::SetTimeScale(1.0f);
  const int stageNumber = scenes::StageNumber(scene::ActiveName());
  // The last stage has no next one (its goal starts the ending instead); other scenes neither.
  if (stageNumber >= 1 && stageNumber < scenes::kStageCount) scene::Load(scenes::StageName(stageNumber + 1));
}

void NextStageButton::ShowReview() {}

TILTBALL_COMPONENT(NextStageButton);

}  // namespace tb
