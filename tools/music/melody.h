// SPDX-License-Identifier: MIT
// Melodies made up from the chords: chord tones on strong beats, scale steps between them, a
// contour that rises and falls, and phrases that end at rest on the chord.
#pragma once

#include <vector>

#include "gen/rng.h"
#include "music/chords.h"
#include "music/score.h"

namespace tb::gen {

struct Beat {
  double onset;   // beats from the bar start
  double length;  // beats
};
using BarRhythm = std::vector<Beat>;

struct MelodyStyle {
  Instrument instrument = Instrument::Marimba;
  Scale scale;
  int low = 67, high = 84;         // range, MIDI notes
  std::vector<BarRhythm> rhythms;  // bar rhythms to pick from
  BarRhythm cadence;               // the rhythm of a phrase's last bar
  float velocity = 0.7f;
  float pan = 0.0f;
};

// A phrase over `chords` (one per bar). Beats are relative to the phrase start. `pitch` carries the
// melody's current note from phrase to phrase.
std::vector<Note> ComposePhrase(Rng& rng, const std::vector<Chord>& chords, const MelodyStyle& style, int& pitch);

// Adds the phrase's notes to the score starting at `bar`.
void Place(Score& score, const std::vector<Note>& phrase, int bar);

// Rhythm sets for different characters, in 4/4.
std::vector<BarRhythm> FlowingRhythms();
std::vector<BarRhythm> BouncyRhythms();
std::vector<BarRhythm> CalmRhythms();

}  // namespace tb::gen
