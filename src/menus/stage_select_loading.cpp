// SPDX-License-Identifier: MIT
#include "menus/stage_select_loading.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "audio/music_player.h"
#include "common/names.h"
#include "platform/core/log.h"
#include "platform/ui/slider.h"

namespace tb {

namespace {
// The stage number of an exact "Stage<N>Btn" name (N = 1..25), else 0.
int StageOfButton(std::string_view objectName) {
  constexpr std::string_view suffix = "Btn";
  if (objectName.size() <= suffix.size() || !objectName.ends_with(suffix)) return 0;
  return scenes::StageNumber(objectName.substr(0, objectName.size() - suffix.size()));
}
}  // namespace

void StageSelectLoading::Describe(TypeBuilder<StageSelectLoading>& t) {
  t.Field("loadUI", &StageSelectLoading::loadUI, "loading overlay, shown by a press");
  t.Field("slider", &StageSelectLoading::slider, "progress bar on the overlay (Slider, 0..1)");
  t.Operation("NextScene", &StageSelectLoading::NextScene);
  t.Routine("LoadData", &StageSelectLoading::LoadData);
}

float StageSelectLoading::SliderValue(float progress) { return std::clamp(progress / kFullAtProgress, 0.0f, 1.0f); }

void StageSelectLoading::NextScene() {
  if (MusicPlayer* music = MusicPlayer::Get()) music->StopBGM();
  if (loadUI) {
    loadUI->SetActive(true);
  } else {
    log::Write("obj is null");
  }
  StartRoutine("LoadData");
}

// Nothing will load: the screen must stay usable rather than wait behind the overlay.
void StageSelectLoading::HideOverlay() {
  if (loadUI) loadUI->SetActive(false);
}

Routine StageSelectLoading::LoadData() {
  const int stage = StageOfButton(Object().Name());
  if (stage == 0) {
    log::Warning("StageSelectLoading on \"" + Object().Name() +
                 "\": the object must be named \"Stage<N>Btn\" (N = 1..25) to know which stage to load");
    HideOverlay();
    co_return;
  }
  if (!slider) {
    log::Warning("StageSelectLoading on \"" + Object().Name() + "\" has no slider: the load shows no progress");
  }
  async = scene::LoadAsync(scenes::StageName(stage));
  // Ends with this screen when the stage takes over, or here once the load reports done.
  while (!async.IsDone()) {
    if (async.Failed()) {
      HideOverlay();
      co_return;
    }
    if (slider) slider->SetValue(SliderValue(async.Progress()));
    co_await NextFrame{};
  }
}

TILTBALL_COMPONENT(StageSelectLoading);

}  // namespace tb
