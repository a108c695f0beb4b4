// SPDX-License-Identifier: MIT
#include "menus/stage_clear_manager.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "stage/progress_record.h"

namespace tb {

namespace {
// The component `C` on the active object `name`, or null after a warning that says what to fix.
template <class C>
C* FindOn(const std::string& name, const char* what) {
  GameObject* object = scene::Find(name);
  C* found = object ? object->GetComponent<C>() : nullptr;
  // A missing object and an object without the component end the same way: one warning and a null
  // pointer, which OnFirstFrame skips.
  if (!found) {
    log::Warning("StageClearManager: no active object \"" + name + "\" with " + what +
                 ": that stage's button is left as the scene made it");
  }
  return found;
}
}  // namespace

void StageClearManager::Describe(TypeBuilder<StageClearManager>& t) {
  t.Field("clearImage", &StageClearManager::clearImage, "sprite of an available stage button");
  t.Field("unclearImage", &StageClearManager::unclearImage, "sprite of a locked stage button");
}

// Index 0 looks up "Stage2Btn" and "Text2", index 1 "Stage3Btn" and "Text3", and so on. The three
// arrays must keep the same index for one stage, as OnFirstFrame reads them side by side.
void StageClearManager::OnCreate() {
  for (int i = 0; i < kManagedCount; ++i) {
    const std::string number = std::to_string(kFirstManaged + i);
    const std::string buttonName = "Stage" + number + "Btn";
    stageBtn[i] = FindOn<Button>(buttonName, "a Button");
    stageBtnImage[i] = FindOn<Image>(buttonName, "an Image");
    stageText[i] = FindOn<Text>("Text" + number, "a Text");
  }
}

void StageClearManager::OnFirstFrame() {
  for (int i = 0; i < kManagedCount; ++i) {
    // For i = 5 this is stage 7, whose button depends on the key of stage 6. Starting at stage 2
    // keeps the lowest key read at stage 1.
    const int stageNumber = kFirstManaged + i;
    // Any value but 0 counts as cleared, not only the 1 that a goal writes.
    const bool available = prefs::GetInt(stage::ClearKey(stageNumber - 1), 0) != 0;
    // Each part is tested by itself, so a row that lacks its label still gets its button and
    // picture set.
    if (stageBtn[i]) stageBtn[i]->interactable = available;
    if (stageBtnImage[i]) stageBtnImage[i]->sprite = available ? clearImage : unclearImage;
    if (stageText[i]) stageText[i]->text = available ? std::to_string(stageNumber) : std::string();
  }
}

TILTBALL_COMPONENT(StageClearManager);

}  // namespace tb
