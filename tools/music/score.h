// SPDX-License-Identifier: MIT
// A piece of music as a list of notes in beats, for one loop of a track.
#pragma once

#include <string_view>
#include <vector>

namespace tb::gen {

enum class Instrument {
  ElectricPiano,  // FM tine piano, chords and broken chords
  Pluck,          // plucked string (Karplus-Strong), arpeggios
  Pad,            // soft detuned strings, held chords
  Bass,           // round electric bass
  Marimba,        // wooden mallets, cheerful melodies
  Bell,           // glockenspiel-like bell, sparkle
  Flute,          // breathy sine lead, calm melodies
  Kick,
  Snare,
  Rim,
  HatClosed,
  HatOpen,
  Shaker,
  Clap,
};
bool IsDrum(Instrument instrument);

struct Note {
  Instrument instrument = Instrument::ElectricPiano;
  double beat = 0;        // start, beats from the loop start
  double length = 1;      // beats held
  float midi = 60;        // pitch (ignored by drums)
  float velocity = 0.8f;  // 0..1
  float pan = 0;          // -1 left .. 1 right
};

// Per-instrument level and effect sends, set by each track.
struct Channel {
  float gain = 1.0f;    // linear
  float reverb = 0.2f;  // send, linear
  float delay = 0.0f;   // send, linear
};

class Score {
 public:
  Score(double bpm, int beatsPerBar, int bars) : bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars) {}
  double Bpm() const { return bpm_; }
  int BeatsPerBar() const { return beatsPerBar_; }
  int Bars() const { return bars_; }
  double Beats() const { return static_cast<double>(bars_) * beatsPerBar_; }
  double Seconds() const { return Beats() * 60.0 / bpm_; }

  void Add(const Note& note) { notes_.push_back(note); }
  const std::vector<Note>& Notes() const { return notes_; }

  // One bar of a drum part from a step string, one character per step of `stepBeats`:
  // 'X' accent, 'x' normal, 'o' soft, '.' rest. Example: "x...x...x...x..." in sixteenths.
  void Pattern(Instrument drum, int bar, std::string_view steps, double stepBeats, float velocity, float pan = 0);

  Channel& Mix(Instrument instrument) { return mix_[static_cast<size_t>(instrument)]; }
  const Channel& Mix(Instrument instrument) const { return mix_[static_cast<size_t>(instrument)]; }

  double delayBeats = 0.75;  // beats between echoes of the delay send
  float reverbRoom = 0.82f;  // 0..1, tail length of the reverb
  float reverbWet = 1.0f;    // linear, reverb return level

 private:
  double bpm_;
  int beatsPerBar_;
  int bars_;
  std::vector<Note> notes_;
  Channel mix_[14];
};

}  // namespace tb::gen
