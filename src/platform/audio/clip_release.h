// SPDX-License-Identifier: MIT
// Private: backends that copy a clip's samples (OpenAL buffers) learn here which clips are gone.
#pragma once

#include <cstdint>
#include <vector>

namespace tb::clip_release {

// Ids are kept only while a backend tracks them.
void SetTracking(bool tracking);
// Moves the ids of clips destroyed since the last call into `ids` (cheap when there are none).
// Only the backend that owns copies should drain it; one backend exists at a time.
void Drain(std::vector<uint64_t>& ids);

}  // namespace tb::clip_release
