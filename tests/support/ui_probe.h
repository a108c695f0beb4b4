// SPDX-License-Identifier: MIT
// A component for UI tests: counts the clicks its operations receive.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb::test {

class UiProbe : public Component {
 public:
  int hits = 0;
  static void Describe(TypeBuilder<UiProbe>& t) {
    t.Field("hits", &UiProbe::hits);
    t.Operation("Hit", &UiProbe::Hit);
    t.Operation("HideSelf", &UiProbe::HideSelf);
  }
  void Hit() { ++hits; }
  void HideSelf() { Object().SetActive(false); }
};

}  // namespace tb::test
