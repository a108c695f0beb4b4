// SPDX-License-Identifier: MIT
#include "replay/ghost_track.h"

#include <cmath>

#include "platform/core/number_chars.h"
#include "replay/replay_text.h"

namespace tb::replay {
namespace {

// Writes ghost tracks as lines of text, reads them back strictly, and finds the position at a
// given time between samples. The lines are the magic word with its version, the scene, an
// optional replay check, the step, the sample count, the positions, and a check value over all
// before it. Reading compares that value first, then parses in this order into a local track, so a
// refused file leaves the caller's track as it was. ReadGhostBeside also ties a track to its scene
// and replay.
constexpr std::string_view kMagic = "tiltball-ghost";
// A position further out than this is no stage's: a damaged or hostile file.
constexpr float kFarthest = 1.0e6f;

void PutNumber(std::string& out, double value, bool isFloat) {
  char buffer[64];
  // Coordinates are narrowed to float before printing, the type TakePosition reads them back as.
  const auto result = isFloat ? number_chars::ToChars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                              : number_chars::ToChars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

template <class T>
bool TakeNumber(std::string_view text, T& out) {
  if (text.empty() || text.front() == '+') return false;
  T value{};
  const auto result = number_chars::FromChars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text, so "1.5x" and "1.5 " fail, as do infinity and NaN. The
  // output is written only on success.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool TakePosition(std::string_view text, Vec3& out) {
  float v[3];
  for (int i = 0; i < 3; ++i) {
    const size_t comma = text.find(',');
    const bool last = i == 2;
    // A comma must follow the first two numbers and not the third: "1,2" fails at its second
    // number and "1,2,3,4" at its third.
    if (last != (comma == std::string_view::npos)) return false;
    if (!TakeNumber(text.substr(0, comma), v[i]) || std::fabs(v[i]) > kFarthest) return false;
    if (!last) text.remove_prefix(comma + 1);
  }
  out = Vec3{v[0], v[1], v[2]};
  return true;
}

// Reads the text line by line, naming the line of a fault.
struct Lines {
  std::string_view text;
  std::string name;
  int line = 0;
  bool Next(std::string_view& out) {
    if (text.empty()) return false;
    const size_t end = text.find('\n');
    out = text.substr(0, end);
    // A last line without a line break is still returned, and a closing line break adds no empty
    // line. A blank line in between does come back, as an empty one.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line;
    return true;
  }
  bool Fail(std::string& error, const std::string& why) const {
    // The count starts at 1 and does not move when Next finds no more text, so a fault at the end
    // names the last line read.
    error = name + ":" + std::to_string(line) + ": " + why;
    return false;
  }
};

// "key value" -> value, or false.
bool Keyed(std::string_view line, std::string_view key, std::string_view& value) {
  // The key must be followed by a space: "steps 1" is no "step". "step " does pass with an empty
  // value, so callers must turn that away themselves.
  if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ') return false;
  value = line.substr(key.size() + 1);
  return true;
}

}  // namespace

Vec3 GhostTrack::PositionAt(double seconds) const {
  if (positions.empty()) return Vec3{};
  // Times before the start, and NaN, give the first sample.
  if (!(seconds > 0.0)) return positions.front();
  const double at = seconds / step;
  // With a step of 0.5, 1.25 s is 2.5 steps: halfway between samples 2 and 3.
  const size_t below = static_cast<size_t>(at);
  // At or past the last sample there is no next one to blend with, so the ball rests there. This
  // also covers a track of one sample.
  if (below + 1 >= positions.size()) return positions.back();
  const float share = static_cast<float>(at - static_cast<double>(below));
  const Vec3 a = positions[below];
  const Vec3 b = positions[below + 1];
  return Vec3{a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share, a.z + (b.z - a.z) * share};
}

std::string GhostToText(const GhostTrack& track) {
  std::string out;
  // The size is only an estimate that saves regrowth; longer numbers still fit.
  out.reserve(64 + track.positions.size() * 28);
  out += std::string(kMagic) + " " + std::to_string(kGhostFormatVersion) + "\n";
  out += "scene " + track.scene + "\n";
  if (!track.replayCheck.empty()) out += "replay " + track.replayCheck + "\n";
  out += "step ";
  PutNumber(out, track.step, false);
  out += "\nsamples " + std::to_string(track.positions.size()) + "\n";
  for (const Vec3& p : track.positions) {
    PutNumber(out, p.x, true);
    out += ',';
    PutNumber(out, p.y, true);
    out += ',';
    PutNumber(out, p.z, true);
    out += '\n';
  }
  // The digest is taken before this line is appended, so it covers everything up to and including
  // the line break in front of "check". GhostFromText hashes the same range.
  out += "check " + Digest(out) + "\n";
  return out;
}

bool GhostFromText(std::string_view text, std::string_view sourceName, GhostTrack& out, std::string& error) {
  const std::string name(sourceName);
  if (text.substr(0, kMagic.size()) != kMagic) {
    error = name + ": not a ghost track (it does not begin with \"" + std::string(kMagic) + "\")";
    return false;
  }
  // Searched from the end, because a scene name may itself contain "check ". The text begins with
  // the magic word, so a match is never at position 0 and the character before it can be read.
  const size_t checkAt = text.rfind("check ");
  if (checkAt == std::string_view::npos || text[checkAt - 1] != '\n') {
    error = name + ": the ghost track is damaged: it ends before its check line (was it cut short?)";
    return false;
  }
  // Line ends after the value are dropped, so a file that lost its final line break still matches.
  std::string_view checkLine = text.substr(checkAt + 6);
  while (!checkLine.empty() && (checkLine.back() == '\n' || checkLine.back() == '\r')) checkLine.remove_suffix(1);
  if (checkLine != Digest(text.substr(0, checkAt))) {
    error = name + ": the ghost track is damaged: its check value does not match its contents";
    return false;
  }
  // The check line is left out of what is parsed, or it would count as a line too many at the end.
  Lines lines{text.substr(0, checkAt), name};
  std::string_view line, value;
  GhostTrack track;
  lines.Next(line);
  int version = 0;
  if (!Keyed(line, kMagic, value) || !TakeNumber(value, version) || version < 1) {
    return lines.Fail(error, "the first line is \"tiltball-ghost VERSION\"");
  }
  if (version > kGhostFormatVersion) {
    return lines.Fail(error, "made by a later version of the game (format " + std::to_string(version) + ")");
  }
  if (!lines.Next(line) || !Keyed(line, "scene", value) || value.empty()) {
    return lines.Fail(error, "expected \"scene NAME\"");
  }
  track.scene = value;
  if (!lines.Next(line)) return lines.Fail(error, "expected \"step SECONDS\"");
  // When this is not a replay line, the line already read goes on to the step test below; only a
  // match reads another.
  if (Keyed(line, "replay", value)) {
    track.replayCheck = value;
    if (!lines.Next(line)) return lines.Fail(error, "expected \"step SECONDS\"");
  }
  // The lower bound also keeps PositionAt from dividing by zero.
  if (!Keyed(line, "step", value) || !TakeNumber(value, track.step) || track.step < 0.001 || track.step > 1.0) {
    return lines.Fail(error, "expected \"step SECONDS\", 0.001 to 1");
  }
  long count = 0;
  // The count is limited before it is used to reserve memory, so a wrong number cannot ask for a
  // huge block.
  if (!lines.Next(line) || !Keyed(line, "samples", value) || !TakeNumber(value, count) || count < 0 ||
      count > kMaxGhostSamples) {
    return lines.Fail(error, "expected \"samples N\", 0 to " + std::to_string(kMaxGhostSamples));
  }
  track.positions.reserve(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i) {
    Vec3 p;
    if (!lines.Next(line)) return lines.Fail(error, "the track ends after " + std::to_string(i) + " of its samples");
    if (!TakePosition(line, p)) return lines.Fail(error, "expected a position \"x,y,z\" in metres");
    track.positions.push_back(p);
  }
  if (lines.Next(line)) return lines.Fail(error, "more lines than its samples");
  out = std::move(track);
  return true;
}

bool ReadGhostFile(const std::filesystem::path& file, GhostTrack& out, std::string& error) {
  std::string text;
  if (!ReadWhole(file, text)) {
    error = file.string() + ": cannot read the ghost track";
    return false;
  }
  return GhostFromText(text, file.string(), out, error);
}

bool ReadGhostBeside(const std::filesystem::path& replayFile, std::string_view replayText, const std::string& scene,
                     GhostTrack& out, std::string* why) {
  const std::filesystem::path file = GhostFileFor(replayFile);
  std::error_code ec;
  // A missing file leaves why untouched, which lets BestGhost tell "no ghost" from a bad one.
  // Passing ec keeps a file system error from throwing.
  if (!std::filesystem::exists(file, ec)) return false;
  GhostTrack track;
  std::string error;
  if (!ReadGhostFile(file, track, error)) {
    if (why) *why = error;
    return false;
  }
  // The check value changes with the replay, so a track left beside a replaced replay no longer
  // matches.
  if (track.scene != scene || track.replayCheck != ReplayCheckOf(replayText)) {
    if (why) *why = file.string() + ": the ghost track belongs to another run";
    return false;
  }
  out = std::move(track);
  return true;
}

bool WriteGhostFile(const std::filesystem::path& file, const GhostTrack& track, std::string& error) {
  return WriteWhole(file, GhostToText(track), "ghost track", error);
}

std::filesystem::path GhostFileFor(const std::filesystem::path& replayFile) {
  std::filesystem::path ghost = replayFile;
  // Only the last extension is replaced, in the same folder: "a.b.txt" becomes "a.b.ghost".
  return ghost.replace_extension(".ghost");
}

std::string ReplayCheckOf(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  // The closing line breaks had to go first, or the last line found here would be empty.
  const size_t lineStart = text.rfind('\n');
  std::string_view last = text.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1);
  constexpr std::string_view kCheck = "check ";
  // Text that does not end in a check line gives an empty value; one ending in "check 0123" gives
  // "0123".
  if (last.substr(0, kCheck.size()) != kCheck) return {};
  return std::string(last.substr(kCheck.size()));
}

}  // namespace tb::replay
