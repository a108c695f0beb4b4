// SPDX-License-Identifier: MIT
// Platform events that tools record (an interstitial ad shown, ...): a kind name and listeners.
#pragma once

#include <functional>
#include <string_view>

namespace tb::events {

using Listener = std::function<void(std::string_view kind)>;

// Tells every listener that `kind` happened ("ad" when an interstitial ad is shown).
void Emit(std::string_view kind);
int AddListener(Listener listener);
void RemoveListener(int id);

}  // namespace tb::events
