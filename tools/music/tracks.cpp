// SPDX-License-Identifier: MIT
// Composition of each track: chords, parts by section, melodies. Each track starts thin and builds,
// so that when its loop comes round the return to the start sounds like a new verse.
#include "music/tracks.h"

#include "music/arrange.h"

namespace tb::gen {
namespace {

using I = Instrument;

// Cuts count chords out of a repeating progression, starting at firstBar and wrapping by modulo.
// With eight chords, (4, 4) gives entries 4 to 7 and (6, 4) would give 6, 7, 0, 1. The size is the
// divisor, so the progression must hold at least one chord.
std::vector<Chord> Bars(const std::vector<Chord>& progression, int firstBar, int count) {
  std::vector<Chord> out;
  for (int i = 0; i < count; ++i) out.push_back(progression[static_cast<size_t>(firstBar + i) % progression.size()]);
  return out;
}

}  // namespace

// Electric piano and pad open, the shaker enters at bar 2, lead, bass, kick and rim at bar 4, and
// the plucks run from bar 12 to 19. The 96 beats last 60 seconds. The bar count is repeated in the
// loop below and in its test for bar 23, so these change together.
Score MenuTrack() {
  Score s(96, 4, 24);
  // Values are gain, reverb send and delay send. An instrument without a line here would play at
  // the default gain of 1.0, more than twice the 0.42 of the loudest ones in this track.
  s.Mix(I::ElectricPiano) = {0.30f, 0.30f, 0.10f};
  s.Mix(I::Pad) = {0.22f, 0.5f, 0.0f};
  s.Mix(I::Bass) = {0.42f, 0.05f, 0.0f};
  s.Mix(I::Flute) = {0.30f, 0.35f, 0.25f};
  s.Mix(I::Pluck) = {0.20f, 0.3f, 0.3f};
  s.Mix(I::Kick) = {0.42f, 0.05f, 0.0f};
  s.Mix(I::Rim) = {0.20f, 0.25f, 0.0f};
  s.Mix(I::Shaker) = {0.10f, 0.2f, 0.0f};
  s.delayBeats = 0.75;
  const auto chords = Progression({"Fmaj7", "Am7", "Bbmaj7", "C7sus4", "Dm7", "Am7", "Bbmaj7", "C7sus4"});
  const MelodyStyle lead{.instrument = I::Flute,
                         .scale = {5, false},
                         .low = 65,
                         .high = 81,
                         .rhythms = FlowingRhythms(),
                         .cadence = {{0, 1}, {1, 1}, {2, 2}},
                         .velocity = 0.6f};
  Rng rng(101);
  int pitch = 72;
  const auto a = ComposePhrase(rng, Bars(chords, 4, 4), lead, pitch);
  const auto answer = ComposePhrase(rng, Bars(chords, 0, 4), lead, pitch);
  const auto b = ComposePhrase(rng, Bars(chords, 4, 4), lead, pitch);
  const auto b2 = ComposePhrase(rng, Bars(chords, 0, 4), lead, pitch);
  // Each phrase starts where the bar modulo 8 meets the chords it was composed over: a uses chords
  // 4 to 7 and fits bars 4 and 20, while answer uses 0 to 3 and fits bar 8. Moving one by four
  // bars would set it against the wrong chords.
  Place(s, a, 4);
  Place(s, answer, 8);
  Place(s, b, 12);
  Place(s, b2, 16);
  Place(s, a, 20);

  Voicing keys(53, 72), strings(48, 67), broken(60, 76);
  for (int bar = 0; bar < 24; ++bar) {
    const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
    ChordHits(s, I::ElectricPiano, bar, keys.Next(chord), {{0, 1.5}, {1.5, 1.0}, {2.5, 1.5}}, 0.5f, 0.35f);
    // The pad rests from bar 4 to 11, while the lead and rhythm come in, and returns at bar 12.
    if (bar < 4 || bar >= 12) ChordHits(s, I::Pad, bar, strings.Next(chord), {{0, 4}}, 0.5f, 0.6f);
    if (bar >= 12 && bar < 20) Arpeggio(s, I::Pluck, bar, broken.Next(chord), "0.1.2.3.2.1.3.4.", 0.25, 2, 0.45f, 0.4f);
    if (bar >= 4) BassLine(s, bar, chord, 36, "R--5--O.", 0.5, 0.8f);
    if (bar >= 2) s.Pattern(I::Shaker, bar, "o.x.o.x.o.x.o.x.", 0.25, 0.7f, -0.3f);
    if (bar >= 4) {
      // The last bar keeps just the downbeat and drops the hit at step 10 (beat 2.5), which thins
      // the rhythm before the loop returns to an opening without kick.
      s.Pattern(I::Kick, bar, bar == 23 ? "x..............." : "x.........x.....", 0.25, 0.8f);
      s.Pattern(I::Rim, bar, "....x.......x..o", 0.25, 0.7f, 0.15f);
    }
  }
  return s;
}

Score SunnyStageTrack() {
  Score s(116, 4, 24);
  s.Mix(I::Pluck) = {0.30f, 0.25f, 0.15f};
  s.Mix(I::Marimba) = {0.50f, 0.3f, 0.12f};
  s.Mix(I::Bass) = {0.40f, 0.05f, 0.0f};
  s.Mix(I::Pad) = {0.16f, 0.5f, 0.0f};
  s.Mix(I::ElectricPiano) = {0.22f, 0.25f, 0.0f};
  s.Mix(I::Kick) = {0.45f, 0.05f, 0.0f};
  s.Mix(I::Snare) = {0.28f, 0.3f, 0.0f};
  s.Mix(I::Clap) = {0.16f, 0.35f, 0.0f};
  s.Mix(I::HatClosed) = {0.10f, 0.1f, 0.0f};
  s.delayBeats = 0.5;
  const auto chords = Progression({"C", "G/B", "Am", "F", "C", "G", "F", "Gsus4"});
  const MelodyStyle lead{.instrument = I::Marimba,
                         .scale = {0, false},
                         .low = 67,
                         .high = 86,
                         .rhythms = BouncyRhythms(),
                         .cadence = {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 2}},
                         .velocity = 0.75f};
  Rng rng(202);
  int pitch = 76;
  const auto a = ComposePhrase(rng, Bars(chords, 0, 4), lead, pitch);
  const auto a2 = ComposePhrase(rng, Bars(chords, 4, 4), lead, pitch);
  const auto b = ComposePhrase(rng, Bars(chords, 0, 4), lead, pitch);
  Place(s, a, 8);
  Place(s, a2, 12);
  Place(s, b, 16);
  Place(s, a2, 20);

  Voicing arp(60, 76), keys(55, 72), strings(52, 69);
  for (int bar = 0; bar < 24; ++bar) {
    const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
    Arpeggio(s, I::Pluck, bar, arp.Next(chord), bar % 2 ? "0123210132102321" : "0120312031203123", 0.25, 1.5, 0.5f,
             0.35f);
    if (bar >= 8)
      ChordHits(s, I::ElectricPiano, bar, keys.Next(chord), {{0.5, 0.4}, {1.5, 0.4}, {2.5, 0.4}, {3.5, 0.4}}, 0.45f,
                0.3f);
    if (bar >= 16) ChordHits(s, I::Pad, bar, strings.Next(chord), {{0, 4}}, 0.5f, 0.6f);
    BassLine(s, bar, chord, 36, bar < 4 ? "R-..R-..R-..R-.." : "R-.RO-5-R-.R5-O-", 0.25, 0.8f);
    s.Pattern(I::HatClosed, bar, "o.x.o.x.o.x.o.x.", 0.25, 0.8f, 0.25f);
    if (bar >= 4) s.Pattern(I::Kick, bar, "x.....x.x.......", 0.25, 0.85f);
    // Bars 11, 15, 19 and 23 each close a four-bar phrase and add two soft hits at beats 3.5 and
    // 3.75, with velocity 0.7 * 0.45 = 0.315.
    if (bar >= 8) s.Pattern(I::Snare, bar, bar % 4 == 3 ? "....x.......x.oo" : "....x.......x...", 0.25, 0.7f);
    if (bar >= 16) s.Pattern(I::Clap, bar, "....x.......x...", 0.25, 0.6f, -0.1f);
  }
  return s;
}

// Pad and bell play throughout, the bass joins at bar 4, and the lead comes in with the drums at
// bar 8. The loop lasts 96 * 60 / 100 = 57.6 seconds.
Score BreezeStageTrack() {
  Score s(100, 4, 24);
  s.Mix(I::Pad) = {0.26f, 0.55f, 0.0f};
  s.Mix(I::Bell) = {0.20f, 0.35f, 0.45f};
  s.Mix(I::Bass) = {0.40f, 0.05f, 0.0f};
  s.Mix(I::Flute) = {0.30f, 0.4f, 0.25f};
  s.Mix(I::Kick) = {0.38f, 0.05f, 0.0f};
  s.Mix(I::Rim) = {0.16f, 0.35f, 0.1f};
  s.Mix(I::Shaker) = {0.08f, 0.2f, 0.0f};
  s.delayBeats = 0.75;
  s.reverbRoom = 0.9f;
  const auto chords = Progression({"Dmaj9", "Bm7", "Gmaj7", "Asus4", "Dmaj9", "Bm7", "Em7", "A7sus4"});
  const MelodyStyle lead{.instrument = I::Flute,
                         .scale = {2, false},
                         .low = 66,
                         .high = 83,
                         .rhythms = CalmRhythms(),
                         .cadence = {{0, 1}, {1, 3}},
                         .velocity = 0.6f};
  Rng rng(303);
  int pitch = 74;
  const auto a = ComposePhrase(rng, Bars(chords, 0, 4), lead, pitch);
  const auto a2 = ComposePhrase(rng, Bars(chords, 4, 4), lead, pitch);
  Place(s, a, 8);
  Place(s, a2, 12);
  Place(s, a, 16);
  // The last four bars are composed afresh instead of repeating a2, over the same chords 4 to 7.
  Place(s, ComposePhrase(rng, Bars(chords, 4, 4), lead, pitch), 20);

  Voicing strings(50, 69), bells(69, 86);
  for (int bar = 0; bar < 24; ++bar) {
    const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
    ChordHits(s, I::Pad, bar, strings.Next(chord), {{0, 4}}, 0.5f, 0.7f);
    Arpeggio(s, I::Bell, bar, bells.Next(chord), bar % 2 ? "0.2.1.3.2.4.3..." : "0.1.2.3.4.3.2...", 0.25, 2, 0.4f,
             0.2f);
    if (bar >= 4) BassLine(s, bar, chord, 38, "R-------5---R---", 0.25, 0.7f);
    if (bar >= 8) {
      s.Pattern(I::Kick, bar, "x.........x.....", 0.25, 0.7f);
      s.Pattern(I::Rim, bar, "............x...", 0.25, 0.6f, 0.2f);
      s.Pattern(I::Shaker, bar, "oxoxoxoxoxoxoxox", 0.25, 0.5f, -0.35f);
    }
  }
  return s;
}

// Works with two four-chord progressions instead of one of eight: verse for bars 0 to 11 and 20 to
// 27, bridge for bars 12 to 19. Its 28 bars at 126 beats a minute last about 53.3 seconds.
Score DriveStageTrack() {
  Score s(126, 4, 28);
  s.Mix(I::Pluck) = {0.28f, 0.2f, 0.15f};
  s.Mix(I::ElectricPiano) = {0.34f, 0.3f, 0.2f};
  s.Mix(I::Bass) = {0.42f, 0.03f, 0.0f};
  s.Mix(I::Pad) = {0.18f, 0.5f, 0.0f};
  s.Mix(I::Kick) = {0.50f, 0.03f, 0.0f};
  s.Mix(I::Clap) = {0.20f, 0.3f, 0.0f};
  s.Mix(I::HatClosed) = {0.10f, 0.1f, 0.0f};
  s.Mix(I::HatOpen) = {0.07f, 0.15f, 0.0f};
  s.Mix(I::Shaker) = {0.07f, 0.1f, 0.0f};
  s.delayBeats = 0.75;
  const auto verse = Progression({"Am", "F", "C", "G"});
  const auto bridge = Progression({"Dm7", "F", "Am", "Esus4"});
  const MelodyStyle lead{.instrument = I::ElectricPiano,
                         .scale = {9, true},
                         .low = 69,
                         .high = 86,
                         .rhythms = BouncyRhythms(),
                         .cadence = {{0, 1}, {1, 1}, {2, 2}},
                         .velocity = 0.7f};
  Rng rng(404);
  int pitch = 76;
  const auto a = ComposePhrase(rng, verse, lead, pitch);
  const auto a2 = ComposePhrase(rng, verse, lead, pitch);
  const auto b = ComposePhrase(rng, bridge, lead, pitch);
  Place(s, a, 4);
  Place(s, a2, 8);
  Place(s, b, 12);
  Place(s, ComposePhrase(rng, bridge, lead, pitch), 16);
  Place(s, a, 20);
  Place(s, a2, 24);

  Voicing arp(57, 76), strings(52, 69);
  for (int bar = 0; bar < 28; ++bar) {
    const bool inBridge = bar >= 12 && bar < 20;
    // Both progressions hold four chords and the bridge starts at bar 12, a multiple of 4, so it
    // opens on its first chord. The phrases placed at bars 12 and 16 were composed over bridge, so
    // moving these bounds means moving those Place calls too.
    const Chord& chord = (inBridge ? bridge : verse)[static_cast<size_t>(bar) % 4];
    // Groups of three characters run against a 16-step bar: they start at steps 0, 3, 6, 9 and 12,
    // and the single 3 at step 15 fills the bar so that the next one starts afresh.
    Arpeggio(s, I::Pluck, bar, arp.Next(chord), "0120120120120123", 0.25, 1.2, 0.5f, 0.35f);
    if (inBridge || bar < 4) ChordHits(s, I::Pad, bar, strings.Next(chord), {{0, 4}}, 0.5f, 0.6f);
    BassLine(s, bar, chord, 33, bar < 2 ? "R-------R-------" : "R.RO.R5.R.RO.5O.", 0.25, 0.8f);
    s.Pattern(I::Shaker, bar, "oxoxoxoxoxoxoxox", 0.25, 0.6f, -0.3f);
    if (bar >= 2) s.Pattern(I::Kick, bar, "x...x...x...x...", 0.25, 0.85f);
    if (bar >= 4) {
      s.Pattern(I::HatOpen, bar, "..x...x...x...x.", 0.25, 0.7f, 0.25f);
      s.Pattern(I::Clap, bar, "....x.......x...", 0.25, 0.65f);
    }
    if (bar >= 12) s.Pattern(I::HatClosed, bar, "x.o.x.o.x.o.x.oo", 0.25, 0.6f, 0.3f);
  }
  return s;
}

Score EndingTrack() {
  Score s(76, 4, 16);
  s.Mix(I::ElectricPiano) = {0.32f, 0.35f, 0.12f};
  s.Mix(I::Pad) = {0.24f, 0.55f, 0.0f};
  s.Mix(I::Bass) = {0.40f, 0.05f, 0.0f};
  s.Mix(I::Flute) = {0.32f, 0.4f, 0.2f};
  s.Mix(I::Pluck) = {0.18f, 0.35f, 0.3f};
  s.Mix(I::Kick) = {0.36f, 0.05f, 0.0f};
  s.Mix(I::Rim) = {0.16f, 0.3f, 0.0f};
  s.Mix(I::Shaker) = {0.07f, 0.2f, 0.0f};
  s.delayBeats = 0.75;
  s.reverbRoom = 0.88f;
  const auto chords = Progression({"Eb", "Bb/D", "Cm7", "Abmaj7", "Fm7", "Eb/G", "Ab", "Bb7sus4"});
  const MelodyStyle lead{.instrument = I::Flute,
                         .scale = {3, false},
                         .low = 63,
                         .high = 82,
                         .rhythms = CalmRhythms(),
                         .cadence = {{0, 1.5}, {1.5, 0.5}, {2, 2}},
                         .velocity = 0.6f};
  Rng rng(505);
  int pitch = 70;
  Place(s, ComposePhrase(rng, Bars(chords, 0, 4), lead, pitch), 0);
  Place(s, ComposePhrase(rng, Bars(chords, 4, 4), lead, pitch), 4);
  const auto c = ComposePhrase(rng, Bars(chords, 0, 4), lead, pitch);
  Place(s, c, 8);
  Place(s, ComposePhrase(rng, Bars(chords, 4, 4), lead, pitch), 12);

  Voicing keys(51, 70), strings(46, 65), harp(63, 82);
  for (int bar = 0; bar < 16; ++bar) {
    const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
    Arpeggio(s, I::ElectricPiano, bar, keys.Next(chord), "0213021302130213", 0.25, 3, 0.45f, -0.25f);
    ChordHits(s, I::Pad, bar, strings.Next(chord), {{0, 4}}, 0.5f, 0.6f);
    BassLine(s, bar, chord, 34, "R-------R---5---", 0.25, 0.75f);
    // Bar 8 is also where the eight chords begin again, so the added parts enter with the second
    // round of the progression, and drop out when the loop returns to bar 0.
    if (bar >= 8) {
      Arpeggio(s, I::Pluck, bar, harp.Next(chord), "0...1...2...3.2.", 0.25, 4, 0.4f, 0.4f);
      s.Pattern(I::Kick, bar, "x.......x.x.....", 0.25, 0.7f);
      s.Pattern(I::Rim, bar, "....x.......x...", 0.25, 0.6f, 0.15f);
      s.Pattern(I::Shaker, bar, "o.x.o.x.o.x.o.x.", 0.25, 0.6f, -0.3f);
    }
  }
  return s;
}

}  // namespace tb::gen
