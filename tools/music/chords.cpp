// SPDX-License-Identifier: MIT
#include "music/chords.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>

namespace tb::gen {
namespace {

// Turns chord names into pitch classes and places those classes as note numbers in a register.
// Parsing takes the root off the front, looks up the text before any slash in a fixed table and
// reads the bass after the slash; a name that fails at any stage ends the process. Voicing then
// searches the register for each class, and scales are walked a semitone at a time with a
// membership test.
struct Quality {
  std::string_view name;
  std::vector<int> intervals;
};

const std::vector<Quality>& Qualities() {
  static const std::vector<Quality> table = {
      {"", {0, 4, 7}},
      {"m", {0, 3, 7}},
      {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}},
      {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},
      {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},
      {"7sus4", {0, 5, 7, 10}},
      {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}},
      {"maj9", {0, 4, 7, 11, 14}},
      {"m9", {0, 3, 7, 10, 14}},
      {"9", {0, 4, 7, 10, 14}},
  };
  return table;
}

// Never returns, and the parser relies on that: code after a failed check goes on to use the value
// just checked. The explicit length is needed because a string_view need not end in a null
// character.
[[noreturn]] void Bad(std::string_view name) {
  std::fprintf(stderr, "tiltball_gen_music: unknown chord \"%.*s\"\n", static_cast<int>(name.size()), name.data());
  std::exit(1);
}

// Parses a note letter with accidental at the start of `text`; returns the pitch class and consumes it.
int ParseNote(std::string_view& text, std::string_view whole) {
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') Bad(whole);
  int pc = kLetters[text[0] - 'A'];
  text.remove_prefix(1);
  if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
    pc += text[0] == '#' ? 1 : -1;
    text.remove_prefix(1);
  }
  // Brings accidentals back into 0..11: Cb is -1 and becomes 11, B# is 12 and becomes 0.
  return (pc + 12) % 12;
}

int Mod12(int v) { return ((v % 12) + 12) % 12; }

}  // namespace

std::vector<int> Chord::PitchClasses() const {
  std::vector<int> out;
  for (int i : intervals) out.push_back(Mod12(root + i));
  return out;
}

Chord ParseChord(std::string_view name) {
  std::string_view rest = name;
  Chord chord;
  chord.root = ParseNote(rest, name);
  chord.bass = chord.root;
  const size_t slash = rest.find('/');
  // Without a slash the position is npos, and substr then takes the whole remainder.
  const std::string_view quality = rest.substr(0, slash);
  const auto& table = Qualities();
  const auto found = std::find_if(table.begin(), table.end(), [&](const Quality& q) { return q.name == quality; });
  if (found == table.end()) Bad(name);
  chord.intervals = found->intervals;
  if (slash != std::string_view::npos) {
    std::string_view bass = rest.substr(slash + 1);
    chord.bass = ParseNote(bass, name);
    // Text left after the bass note is refused, so "C/Eb7" is an error.
    if (!bass.empty()) Bad(name);
  }
  return chord;
}

std::vector<Chord> Progression(std::initializer_list<std::string_view> names) {
  std::vector<Chord> out;
  for (auto name : names) out.push_back(ParseChord(name));
  return out;
}

bool Scale::Contains(int midi) const {
  static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
  static constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
  const int degree = Mod12(midi - root);
  const int* steps = minor ? kMinor : kMajor;
  return std::find(steps, steps + 7, degree) != steps + 7;
}

int Scale::Step(int midi, int steps) const {
  const int direction = steps > 0 ? 1 : -1;
  for (int remaining = std::abs(steps); remaining > 0; --remaining) {
    // Moves at least one semitone, then on to the next scale note. In C major, two steps up from
    // 60 stop at 62 and 64. Zero steps return the note unchanged, even outside the scale.
    do midi += direction;
    while (!Contains(midi));
  }
  return midi;
}

std::vector<int> Voice(const Chord& chord, int low, int high, float centre) {
  std::vector<int> notes;
  for (int pc : chord.PitchClasses()) {
    int best = -1;
    for (int n = low; n <= high; ++n) {
      // The strict comparison keeps the lower note on a tie: for class 0 around centre 66, 60 wins
      // over 72.
      if (Mod12(n) == pc && (best < 0 || std::abs(n - centre) < std::abs(best - centre))) best = n;
    }
    // A class with no note in the range is left out, so the voicing can be smaller than the chord
    // or empty.
    if (best >= 0 && std::find(notes.begin(), notes.end(), best) == notes.end()) notes.push_back(best);
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

float Centre(const std::vector<int>& notes) {
  if (notes.empty()) return 60.0f;
  return static_cast<float>(std::accumulate(notes.begin(), notes.end(), 0)) / static_cast<float>(notes.size());
}

// With low 40 and bass class 0, Mod12(-40) is 8, giving 48.
int BassNote(const Chord& chord, int low) { return low + Mod12(chord.bass - low); }

}  // namespace tb::gen
