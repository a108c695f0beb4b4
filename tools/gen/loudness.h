// SPDX-License-Identifier: MIT
// Programme loudness as broadcasters measure it (ITU-R BS.1770): K-weighting, 400 ms blocks with
// 75 % overlap, absolute gate at -70 LUFS and relative gate 10 LU below the ungated mean.
#pragma once

#include <vector>

namespace tb::gen {

// Integrated loudness in LUFS of equally long channels (left/right weight 1). Returns -inf for
// silence or a signal shorter than one block.
double IntegratedLoudness(const std::vector<std::vector<float>>& channels, int sampleRate);

}  // namespace tb::gen
