// SPDX-License-Identifier: MIT
#include "music/score.h"

namespace tb::gen {

// Sorts instruments into pitched and drum by enum order, so drums must be declared from Kick
// onward, and turns step strings into notes.
bool IsDrum(Instrument instrument) { return instrument >= Instrument::Kick; }

void Score::Pattern(Instrument drum, int bar, std::string_view steps, double stepBeats, float velocity, float pan) {
  for (size_t i = 0; i < steps.size(); ++i) {
    float level = 0.0f;
    switch (steps[i]) {
      case 'X': level = 1.0f; break;
      case 'x': level = 0.75f; break;
      case 'o': level = 0.45f; break;
      default: continue;
    }
    // Step 4 of 0.25 beat in bar 2 of 4/4 starts at 2 * 4 + 1 = 9.
    Add({.instrument = drum,
         .beat = bar * beatsPerBar_ + static_cast<double>(i) * stepBeats,
         .length = stepBeats,
         .midi = 0,
         .velocity = velocity * level,
         .pan = pan});
  }
}

}  // namespace tb::gen
