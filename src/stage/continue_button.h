// SPDX-License-Identifier: MIT
// ContinueButton: after a fail, reloads the stage from its beginning, has the ads manager prepare
// a fresh ad, and lets time run again.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class ContinueButton : public Component {
 public:
  static void Describe(TypeBuilder<ContinueButton>& t);
  void ContinueAction();
  void OnFirstFrame() override;

 private:
  std::string loadScene;  // the scene that was active at the first frame
};

}  // namespace tb
