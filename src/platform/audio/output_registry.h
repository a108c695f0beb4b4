// SPDX-License-Identifier: MIT
// Private: every live audio output, process-wide, so that the audio system finds them whether
// it was created before or after the scene.
#pragma once

#include <vector>

namespace tb {

class AudioOutput;
class AudioSystem;

namespace output_registry {
std::vector<AudioOutput*>& Outputs();
AudioSystem*& CurrentSystem();
}  // namespace output_registry

}  // namespace tb
