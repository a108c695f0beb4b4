// SPDX-License-Identifier: MIT
// The instruments of the music: each renders one note into a mono buffer, tail included.
#pragma once

#include <cstdint>
#include <vector>

#include "music/score.h"

namespace tb::gen {

// Renders `note` held for `heldSeconds` into `out` (resized to the note's whole sound, release
// included). `seed` varies the noise of drums and plucks from hit to hit.
void RenderNote(const Note& note, double heldSeconds, uint64_t seed, std::vector<float>& out);

}  // namespace tb::gen
