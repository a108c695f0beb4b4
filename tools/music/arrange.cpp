// SPDX-License-Identifier: MIT
#include "music/arrange.h"

#include <cmath>

namespace tb::gen {

// Turns chords and step strings into timed notes in a score. The voicing picks notes near a
// remembered centre and then updates that centre, so the order in which chords are requested
// affects the result. The part writers keep nothing between calls: they convert the bar number to
// a starting beat, add each step's offset and hand the notes to the score.
std::vector<int> Voicing::Next(const Chord& chord) {
  auto notes = Voice(chord, low_, high_, centre_);
  // Drift back toward the middle of the register so the voicing never creeps to an edge.
  centre_ = 0.7f * Centre(notes) + 0.3f * (low_ + high_) / 2.0f;
  return notes;
}

void ChordHits(Score& score, Instrument instrument, int bar, const std::vector<int>& notes,
               const std::vector<Beat>& hits, float velocity, float spread) {
  const double barStart = static_cast<double>(bar) * score.BeatsPerBar();
  for (const Beat& hit : hits) {
    for (size_t i = 0; i < notes.size(); ++i) {
      // Maps the note's index to -1..1: three notes get -1, 0 and 1 before scaling by spread, and
      // a single note stays in the middle.
      const float side =
          notes.size() > 1 ? static_cast<float>(i) / static_cast<float>(notes.size() - 1) * 2.0f - 1.0f : 0.0f;
      score.Add({.instrument = instrument,
                 .beat = barStart + hit.onset,
                 .length = hit.length,
                 .midi = static_cast<float>(notes[i]),
                 .velocity = velocity,
                 .pan = side * spread});
    }
  }
}

void Arpeggio(Score& score, Instrument instrument, int bar, const std::vector<int>& notes, std::string_view order,
              double stepBeats, double holdSteps, float velocity, float pan) {
  if (notes.empty()) return;
  const double barStart = static_cast<double>(bar) * score.BeatsPerBar();
  for (size_t step = 0; step < order.size(); ++step) {
    const char c = order[step];
    if (c < '0' || c > '9') continue;
    const size_t k = static_cast<size_t>(c - '0');
    // With three notes, digit 4 plays notes[1] one octave up, since 4 % 3 = 1 and 4 / 3 = 1.
    const int midi = notes[k % notes.size()] + 12 * static_cast<int>(k / notes.size());
    // Gentle accent on the beat.
    const bool onBeat = std::fmod(static_cast<double>(step) * stepBeats, 1.0) == 0.0;
    score.Add({.instrument = instrument,
               .beat = barStart + static_cast<double>(step) * stepBeats,
               .length = stepBeats * holdSteps,
               .midi = static_cast<float>(midi),
               .velocity = velocity * (onBeat ? 1.0f : 0.8f),
               .pan = pan});
  }
}

void BassLine(Score& score, int bar, const Chord& chord, int low, std::string_view steps, double stepBeats,
              float velocity) {
  const double barStart = static_cast<double>(bar) * score.BeatsPerBar();
  const int root = BassNote(chord, low);
  // The second interval serves as the third whatever it is, so a sus4 chord plays its fourth here.
  const int thirdClass = chord.root + (chord.intervals.size() > 1 ? chord.intervals[1] : 4);
  // Measured upward from the bass note by 0 to 11 semitones. For C/E the difference is 0, so '3'
  // repeats the bass note.
  const int third = root + ((thirdClass - chord.bass) % 12 + 12) % 12;
  Note* last = nullptr;
  std::vector<Note> notes;
  // Required for correctness: last points into this vector across later push_backs. Each step adds
  // at most one note, so the reserved space is never outgrown and the pointer stays valid.
  notes.reserve(steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    int midi = 0;
    switch (steps[i]) {
      case 'R': midi = root; break;
      case '5': midi = root + 7; break;
      case 'O': midi = root + 12; break;
      case '3': midi = third; break;
      case '-':
        // After a rest last is null, so a hold there adds nothing.
        if (last) last->length += stepBeats;
        continue;
      default: last = nullptr; continue;
    }
    notes.push_back({.instrument = Instrument::Bass,
                     .beat = barStart + static_cast<double>(i) * stepBeats,
                     .length = stepBeats,
                     .midi = static_cast<float>(midi),
                     .velocity = velocity * (notes.empty() ? 1.0f : 0.85f),
                     .pan = 0});
    last = &notes.back();
  }
  // Notes are added only now because a later '-' may still lengthen them.
  for (const Note& n : notes) score.Add(n);
}

}  // namespace tb::gen
