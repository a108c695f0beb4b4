// SPDX-License-Identifier: MIT
#include "music/melody.h"

#include <algorithm>
#include <cmath>

namespace tb::gen {
namespace {

// C++'s % keeps the sign of the dividend, so the second step brings negatives into 0..11: -1 gives
// 11.
int Mod12(int v) { return ((v % 12) + 12) % 12; }

// Compares without regard to octave, so a chord tone counts wherever it lies.
bool IsChordTone(const Chord& chord, int midi) {
  const auto pcs = chord.PitchClasses();
  return std::find(pcs.begin(), pcs.end(), Mod12(midi)) != pcs.end();
}

// The chord tone nearest to `target` within the range (ties go up).
int NearestChordTone(const Chord& chord, int target, int low, int high) {
  // Searches outwards one semitone at a time, trying upwards first. An octave each way covers
  // every pitch class; the clamp below serves when the range admits no match.
  for (int distance = 0; distance <= 12; ++distance) {
    if (target + distance <= high && IsChordTone(chord, target + distance)) return target + distance;
    if (target - distance >= low && IsChordTone(chord, target - distance)) return target - distance;
  }
  return std::clamp(target, low, high);
}

int NearestInScale(const Scale& scale, int target) {
  for (int distance = 0; distance < 12; ++distance) {
    if (scale.Contains(target + distance)) return target + distance;
    if (scale.Contains(target - distance)) return target - distance;
  }
  return target;
}

}  // namespace

// Walks one melodic line through the bars, with `pitch` and `direction` carrying over bar lines.
// Draws from `rng` happen in a fixed order, so adding or moving one changes every later note.
std::vector<Note> ComposePhrase(Rng& rng, const std::vector<Chord>& chords, const MelodyStyle& style, int& pitch) {
  std::vector<Note> notes;
  // The incoming pitch may come from a phrase with another scale or range, so it is fitted to this
  // one first.
  pitch = NearestInScale(style.scale, std::clamp(pitch, style.low, style.high));
  int direction = rng.Chance(0.5f) ? 1 : -1;
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const Chord& chord = chords[bar];
    const bool last = bar + 1 == chords.size();
    // A phrase longer than one bar needs at least one entry in `rhythms` to draw from.
    const BarRhythm& rhythm =
        last ? style.cadence : style.rhythms[static_cast<size_t>(rng.Below(static_cast<int>(style.rhythms.size())))];
    for (size_t k = 0; k < rhythm.size(); ++k) {
      const Beat& beat = rhythm[k];
      // True on beats 0 and 2. The exact comparison works because onsets such as 0.75 or 1.5 have
      // exact binary values.
      const bool strong = std::fmod(beat.onset, 2.0) == 0.0;
      if (rng.Chance(0.3f)) direction = -direction;
      // Leave the edges of the range by turning round.
      if (pitch >= style.high - 2) direction = -1;
      if (pitch <= style.low + 2) direction = 1;
      if (last && k + 1 == rhythm.size()) {
        // Come to rest on the root or third of the final chord.
        const int goal = chord.root + (rng.Chance(0.6f) ? 0 : chord.intervals[1]);
        // The starting pitch may not match the goal, so the first match replaces it at any
        // distance and later ones must be nearer. From 69 with a goal of C in 67..84, 72 wins over
        // 84.
        int best = pitch;
        for (int n = style.low; n <= style.high; ++n) {
          if (Mod12(n) == Mod12(goal) && (Mod12(best) != Mod12(goal) || std::abs(n - pitch) < std::abs(best - pitch)))
            best = n;
        }
        pitch = best;
      } else if (strong || beat.length >= 1.0) {
        // Usually one or two scale steps, sometimes three, before snapping to the chord.
        const int leap = rng.Chance(0.25f) ? 3 : rng.Below(2) + 1;
        pitch = NearestChordTone(chord, style.scale.Step(pitch, direction * leap), style.low, style.high);
      } else {
        // Short notes off the strong beats move within the scale and may fall outside the chord,
        // as passing notes.
        pitch = style.scale.Step(pitch, direction * (rng.Chance(0.8f) ? 1 : 2));
      }
      pitch = std::clamp(pitch, style.low, style.high);
      const float accent = strong ? 1.0f : 0.85f;
      notes.push_back({.instrument = style.instrument,
                       .beat = static_cast<double>(bar) * 4.0 + beat.onset,
                       .length = beat.length,
                       .midi = static_cast<float>(pitch),
                       .velocity = style.velocity * accent * rng.Range(0.9f, 1.0f),
                       .pan = style.pan});
    }
  }
  return notes;
}

void Place(Score& score, const std::vector<Note>& phrase, int bar) {
  for (Note note : phrase) {
    note.beat += static_cast<double>(bar) * score.BeatsPerBar();
    score.Add(note);
  }
}

// Each row is one bar of {onset, length} pairs. The last row leaves the downbeat silent.
std::vector<BarRhythm> FlowingRhythms() {
  return {
      {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1.5}, {3.5, 0.5}},
      {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 0.5}, {3, 1}},
      {{0, 1.5}, {1.5, 0.5}, {2, 2}},
      {{0, 1}, {1, 1}, {2, 1}, {3, 0.5}, {3.5, 0.5}},
      {{0.5, 0.5}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
  };
}

// Notes starting off the beat and held across the next one give the syncopation, such as {1.5, 1}
// in the first row.
std::vector<BarRhythm> BouncyRhythms() {
  return {
      {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 1}, {2.5, 0.5}, {3, 1}},
      {{0, 0.75}, {0.75, 0.75}, {1.5, 0.5}, {2, 0.5}, {2.5, 0.5}, {3, 0.5}, {3.5, 0.5}},
      {{0, 1}, {1.5, 0.5}, {2, 0.5}, {2.5, 1.5}},
      {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.75}, {2.75, 0.75}, {3.5, 0.5}},
  };
}

// Nearly all notes last a beat or more, so ComposePhrase places them on chord tones.
std::vector<BarRhythm> CalmRhythms() {
  return {
      {{0, 2}, {2, 1}, {3, 1}},
      {{0, 1.5}, {1.5, 0.5}, {2, 2}},
      {{0, 1}, {1, 1}, {2, 2}},
      {{0, 3}, {3, 1}},
  };
}

}  // namespace tb::gen
