// SPDX-License-Identifier: MIT
// Chords by name ("Fmaj7", "Am7", "Bb/D", "C7sus4"), scales, and voicings that move smoothly.
#pragma once

#include <string_view>
#include <vector>

namespace tb::gen {

struct Chord {
  int root = 0;                // pitch class, 0 = C
  int bass = 0;                // pitch class of the bass note (the root unless a slash chord)
  std::vector<int> intervals;  // semitones above the root, including 0
  std::vector<int> PitchClasses() const;
};

// Root letter, optional # or b, a quality from: "" m 7 maj7 m7 6 m6 sus2 sus4 7sus4 add9 madd9 maj9 m9 9,
// and an optional "/X" bass. An unknown name stops the generator with a message.
Chord ParseChord(std::string_view name);
std::vector<Chord> Progression(std::initializer_list<std::string_view> names);

// The notes of a key: a root pitch class and the seven steps of the mode.
struct Scale {
  int root = 0;
  bool minor = false;
  bool Contains(int midi) const;
  // The note `steps` scale steps above (or below, if negative) a note of the scale.
  int Step(int midi, int steps) const;
};

// The chord's notes within [low, high], each pitch class once, gathered around `centre`
// (pass the previous voicing's centre so that chords move by small steps).
std::vector<int> Voice(const Chord& chord, int low, int high, float centre);
float Centre(const std::vector<int>& notes);
// The chord's bass note in [low, low + 11].
int BassNote(const Chord& chord, int low);

}  // namespace tb::gen
