// SPDX-License-Identifier: MIT
// StageClearManager: unlocks the stage select screen's buttons from the progress record.
//
// Stage button N (2..25) can be pressed exactly when stage N-1 has been cleared, i.e. when
// "Stage<N-1>ClearKEY" holds any value other than 0. An available button shows `clearImage` and
// the label "N"; a locked one is switched off, shows `unclearImage` and an empty label. Each
// button looks at its own predecessor only, and "Stage25ClearKEY" is never read here. Stage 1's
// button and label are left exactly as the scene made them: stage 1 is always open.
//
// The record is read once per opening of the screen, at the first frame.
//
// Scene contract ("StageSelect"):
//   "Stage2Btn" .. "Stage25Btn"  each with a Button and an Image on the same object
//   "Text2" .. "Text25"          each with a Text (usually a child of its button)
//   all active when the scene loads. A missing one is reported once and its row skipped.
// Designer fields: clearImage, unclearImage (pictures by asset path, e.g. "ui/stage_clear.png").
#pragma once

#include <array>
#include <memory>

#include "common/names.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/ui/sprite.h"

namespace tb {

class Button;
class Image;
class Text;

class StageClearManager : public Component {
 public:
  // Stages whose button this screen manages: 2..25.
  static constexpr int kFirstManaged = 2;
  static constexpr int kManagedCount = scenes::kStageCount - 1;

  // ---- designer fields ----
  std::shared_ptr<Sprite> clearImage;    // picture of an available stage button
  std::shared_ptr<Sprite> unclearImage;  // picture of a locked stage button

  static void Describe(TypeBuilder<StageClearManager>& t);

  void OnCreate() override;      // finds the buttons, their pictures and labels
  void OnFirstFrame() override;  // applies the progress record to them

 private:
  // Index i holds stage i + 2 (stage2Btn .. stage25Btn and so on); null when the scene lacks it.
  std::array<Button*, kManagedCount> stageBtn{};
  std::array<Text*, kManagedCount> stageText{};
  std::array<Image*, kManagedCount> stageBtnImage{};
};

}  // namespace tb
