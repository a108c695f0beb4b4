// SPDX-License-Identifier: MIT
// Writing parts into a score bar by bar: chords, arpeggios and bass lines from step strings.
#pragma once

#include <string_view>
#include <vector>

#include "music/chords.h"
#include "music/melody.h"
#include "music/score.h"

namespace tb::gen {

// Chord voicings that move smoothly within a register.
class Voicing {
 public:
  Voicing(int low, int high) : low_(low), high_(high), centre_((low + high) / 2.0f) {}
  std::vector<int> Next(const Chord& chord);

 private:
  int low_, high_;
  float centre_;
};

// The chord's notes struck together at each of `hits` (onset and length in beats) of the bar,
// spread across the stereo field by `spread`.
void ChordHits(Score& score, Instrument instrument, int bar, const std::vector<int>& notes,
               const std::vector<Beat>& hits, float velocity, float spread);

// Broken chord: each character of `order` is one step of `stepBeats`; a digit k plays notes[k]
// (counting on into higher octaves past the last note), '.' rests. A note lasts `holdSteps` steps.
void Arpeggio(Score& score, Instrument instrument, int bar, const std::vector<int>& notes, std::string_view order,
              double stepBeats, double holdSteps, float velocity, float pan);

// Bass line: 'R' the chord's bass note, '5' its fifth, 'O' the octave, '3' the chord's third,
// '-' holds the previous note one more step, '.' rests. Accent on the bar's first note.
void BassLine(Score& score, int bar, const Chord& chord, int low, std::string_view steps, double stepBeats,
              float velocity);

}  // namespace tb::gen
