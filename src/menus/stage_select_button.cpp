// SPDX-License-Identifier: MIT
#include "menus/stage_select_button.h"

namespace tb {

TILTBALL_COMPONENT(StageSelectButton);

}  // namespace tb
