// SPDX-License-Identifier: MIT
#include "ui_probe.h"

namespace tb::test {
TILTBALL_COMPONENT(UiProbe);
}
