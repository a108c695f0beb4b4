// SPDX-License-Identifier: MIT
#include "replay/replay_text.h"

#include "platform/core/json_depth.h"
#include "platform/input/input_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/number_chars.h"
#include "platform/input/input_device.h"

namespace tb::replay {
namespace {

// Turns a Replay into line-based text and back, and writes such text to disk whole. ToText writes
// header lines, then one line per changed frame holding just its differences, then the result and
// a closing check line computed by Digest over all that precedes it. FromText verifies the first
// line and the check line before it parses the rest, carrying one FrameInput from frame to frame
// to undo the differences. Writer and reader must start from the same first frame and share the
// same words, so a change to one needs its match in the other. ReadFile and WriteFile add the file
// handling.
constexpr std::string_view kMagic = "tiltball-replay";
// An hour at 240 frames a second, far longer than any run of a stage: a damaged or hostile count
// is refused instead of asking for more memory than the machine has.
constexpr long kMaxFrames = 240L * 60 * 60;

// ---------------------------------------------------------------- numbers

template <class T>
void Put(std::string& out, T value) {
  char buffer[64];
  const auto result = number_chars::ToChars(buffer, buffer + sizeof buffer, value);
  // The number is what lies between the start of the buffer and result.ptr; the bytes after it are
  // not set, so the buffer must not be read as a zero-terminated string.
  out.append(buffer, result.ptr);
}

// Parses the whole of `text` as one number: "12" passes, while "12x", "+12" and an empty text are
// refused. For floating types infinity and NaN are refused too, so range checks in the callers
// deal with finite values. `out` keeps its old value on failure.
template <class T>
bool Take(std::string_view text, T& out) {
  if (text.empty()) return false;
  if (text.front() == '+') return false;
  T value{};
  const auto result = number_chars::FromChars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) return false;
  }
  out = value;
  return true;
}

void PutVec(std::string& out, const float* v, int count) {
  for (int i = 0; i < count; ++i) {
    if (i) out += ',';
    Put(out, v[i]);
  }
}

// Reads exactly `count` numbers parted by commas. On failure the numbers before the bad one are
// already stored in `v`, so callers must drop the target.
bool TakeVec(std::string_view text, float* v, int count) {
  for (int i = 0; i < count; ++i) {
    const size_t comma = text.find(',');
    const bool last = i == count - 1;
    // A comma must follow each number but the last. With count 3, "1,2" fails at i = 1, where the
    // comma is absent too early, and "1,2,3,4" fails at i = 2, where one is left over.
    if (last != (comma == std::string_view::npos)) return false;
    if (!Take(text.substr(0, comma), v[i])) return false;
    if (!last) text.remove_prefix(comma + 1);
  }
  return true;
}

// These words are part of the file format: ReadFrameLine compares its keys with the same literals,
// so renaming one here alone makes new replays unreadable.
const char* EventWord(FrameEvent::Kind kind) {
  switch (kind) {
    case FrameEvent::Kind::PointerDown: return "down";
    case FrameEvent::Kind::PointerUp: return "up";
    case FrameEvent::Kind::Background: return "background";
    case FrameEvent::Kind::Foreground: return "foreground";
    case FrameEvent::Kind::Click: return "click";
    case FrameEvent::Kind::Command: return "cmd";
  }
  return "?";
}

// Object names may hold spaces: they are written with %20 (and % itself as %25), so that a
// frame line stays a list of words.
std::string EscapeName(std::string_view name) {
  std::string out;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Control characters, line breaks among them, are escaped along with spaces, since a raw one
    // could split the frame line. Bytes from 0x80 up pass unchanged, so UTF-8 names stay as they
    // are. Escaping % itself keeps the result unambiguous: a name holding a literal "%20" is
    // written as "%2520".
    if (c == '%' || u <= ' ' || u == 0x7f) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// Undoes EscapeName: "Play%20Again" becomes "Play Again". An escape cut off at the end, such as
// "A%2", is refused, and so is an empty result, which means that a click must name an object.
bool UnescapeName(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    if (i + 2 >= text.size() || std::sscanf(std::string(text.substr(i + 1, 2)).c_str(), "%2X", &value) != 1) {
      return false;
    }
    out += static_cast<char>(value);
    i += 2;
  }
  return !out.empty();
}

// ---------------------------------------------------------------- writing frames

// The tokens of what changed from `before` to `now`, then the frame's events.
void PutFrame(std::string& out, const FrameInput& before, const FrameInput& now, const FrameEvent* events,
              size_t eventCount) {
  // `start` marks where this frame's line begins in the shared output, so the first token gets no
  // space before it and the later ones get one each.
  const size_t start = out.size();
  auto token = [&](const char* key) {
    if (out.size() != start) out += ' ';
    out += key;
  };
  if (now.seconds != before.seconds) {
    token("dt=");
    Put(out, now.seconds);
  }
  if (now.accel != before.accel) {
    token("a=");
    PutVec(out, &now.accel.x, 3);
  }
  if (now.horizontal != before.horizontal) {
    token("h=");
    Put(out, now.horizontal);
  }
  if (now.vertical != before.vertical) {
    token("v=");
    Put(out, now.vertical);
  }
  if (now.touches != before.touches) {
    token("n=");
    Put(out, now.touches);
  }
  if (now.buttons != before.buttons) {
    token("b=");
    Put(out, now.buttons);
  }
  // Events are written even when no input value differs; such a frame's line then consists of
  // event words alone. Their order is kept, as ReadFrameLine appends them in the order it meets
  // them.
  for (size_t i = 0; i < eventCount; ++i) {
    token(EventWord(events[i].kind));
    if (events[i].kind == FrameEvent::Kind::PointerDown || events[i].kind == FrameEvent::Kind::PointerUp) {
      out += '=';
      PutVec(out, &events[i].at.x, 2);
    } else if (events[i].kind == FrameEvent::Kind::Click || events[i].kind == FrameEvent::Kind::Command) {
      out += '=';
      out += EscapeName(events[i].name);
    }
  }
  if (now.pointer != before.pointer) {
    token("p=");
    PutVec(out, &now.pointer.x, 2);
  }
}

// ---------------------------------------------------------------- reading

struct Reader {
  std::string_view text;
  std::string_view sourceName;
  size_t position = 0;
  std::string* error = nullptr;
  int lineNumber = 0;

  // Hands out the next line without its line break or one carriage return before it. A text that
  // ends in a line break yields no extra empty line, because `position` then equals the size;
  // without a final break `position` ends one past the size, which the first test also covers.
  bool Next(std::string_view& line) {
    if (position >= text.size()) return false;
    size_t end = text.find('\n', position);
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(position, end - position);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    position = end + 1;
    ++lineNumber;
    return true;
  }
  // Puts the source name and current line number before the message and returns false, so that a
  // caller can report and leave in one statement.
  bool Fail(const std::string& what) {
    *error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + what;
    return false;
  }
};

// Cuts the next word off the front of `rest` and also drops the spaces after it. That way
// rest.empty() means that nothing more follows, which callers use to refuse surplus words: from
// "640 480" the first call returns "640" and leaves "480". When nothing is left the word is empty,
// which Take then refuses.
std::string_view Word(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  size_t end = rest.find(' ');
  if (end == std::string_view::npos) end = rest.size();
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return word;
}

// What a frame entry may hold: a recorded device never reads beyond these, and a larger value
// (1e38 g of tilt) would send the ball to infinity.
constexpr float kMaxTilt = input::kMaxAcceleration;  // g, per axis
constexpr float kMaxPointer = 1e6f;                  // pixels from the screen's corner, per axis
constexpr double kMaxFrameSeconds = 86400.0;         // a real frame of a day: a laptop put to sleep

bool VecWithin(const float* v, int count, float limit) {
  for (int i = 0; i < count; ++i) {
    // Written as a negated "<=" so that a NaN, for which each comparison is false, counts as out
    // of range.
    if (!(std::fabs(v[i]) <= limit)) return false;
  }
  return true;
}

// Applies one frame line to `frame`, which arrives holding the previous frame's values; an entry
// that is absent leaves its value as it was. Events are appended with `index` as their frame. On
// failure both `frame` and `events` may be partly changed, which does no harm in FromText because
// it then abandons the whole replay.
bool ReadFrameLine(std::string_view line, FrameInput& frame, long index, std::vector<FrameEvent>& events,
                   std::string& problem) {
  std::string_view rest = line;
  while (!rest.empty()) {
    const std::string_view token = Word(rest);
    const size_t eq = token.find('=');
    const std::string_view key = token.substr(0, eq);
    // A token without '=' gets an empty value, so a bare "dt" fails as a bad value. The two words
    // that take no value test `eq` themselves, and "background=1" therefore ends up as an unknown
    // entry.
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : token.substr(eq + 1);
    bool ok = true;
    const char* allowed = "";  // the range, for the message
    if (key == "dt") {
      allowed = "seconds from 0 to 86400";
      ok = Take(value, frame.seconds) && frame.seconds >= 0.0 && frame.seconds <= kMaxFrameSeconds;
    } else if (key == "a") {
      allowed = "tilt x,y,z, each from -64 to 64 g";
      ok = TakeVec(value, &frame.accel.x, 3) && VecWithin(&frame.accel.x, 3, kMaxTilt);
    } else if (key == "h" || key == "v") {
      allowed = "from -1 to 1";
      float& axis = key == "h" ? frame.horizontal : frame.vertical;
      ok = Take(value, axis) && std::fabs(axis) <= 1.0f;
    } else if (key == "n") {
      allowed = "touches from 0 to 10";
      ok = Take(value, frame.touches) && frame.touches >= 0 && frame.touches <= 10;
    } else if (key == "b") {
      allowed = "0, 2, 4 or 6";
      ok = Take(value, frame.buttons) && frame.buttons >= 0 && frame.buttons <= 6;
    } else if (key == "p") {
      allowed = "pixels x,y, each from -1000000 to 1000000";
      ok = TakeVec(value, &frame.pointer.x, 2) && VecWithin(&frame.pointer.x, 2, kMaxPointer);
    } else if (key == "down" || key == "up") {
      allowed = "pixels x,y, each from -1000000 to 1000000";
      FrameEvent event{index, key == "down" ? FrameEvent::Kind::PointerDown : FrameEvent::Kind::PointerUp, {}, {}};
      ok = TakeVec(value, &event.at.x, 2) && VecWithin(&event.at.x, 2, kMaxPointer);
      if (ok) events.push_back(event);
    } else if (key == "click") {
      allowed = "an object name";
      FrameEvent event{index, FrameEvent::Kind::Click, {}, {}};
      ok = UnescapeName(value, event.name);
      if (ok) events.push_back(std::move(event));
    } else if (key == "cmd") {
      allowed = "a command name";
      FrameEvent event{index, FrameEvent::Kind::Command, {}, std::string(value)};
      // The parsed command serves just as a test that the name is known; the event keeps the text.
      input::Command command{};
      ok = input::ParseCommand(value, command);
      if (ok) events.push_back(std::move(event));
    } else if ((key == "background" || key == "foreground") && eq == std::string_view::npos) {
      events.push_back(
          {index, key == "background" ? FrameEvent::Kind::Background : FrameEvent::Kind::Foreground, {}, {}});
    } else {
      // The token is cut to 40 characters so that a long damaged line does not flood the status
      // message.
      problem = "unknown frame entry \"" + std::string(token.substr(0, 40)) +
                "\" (entries are dt= a= h= v= n= b= p= down= up= click= cmd= background foreground)";
      return false;
    }
    if (!ok) {
      problem = "bad value in \"" + std::string(token.substr(0, 60)) + "\" (" + allowed + ")";
      return false;
    }
  }
  return true;
}

bool ReadOutcome(std::string_view word, Outcome& out) {
  // Compares against OutcomeName, so the words read are the ones ToText writes. A new outcome has
  // to be added to this list as well, or replays that end with it are refused.
  for (Outcome o : {Outcome::Unfinished, Outcome::Goal, Outcome::Ending, Outcome::Fail}) {
    if (word == OutcomeName(o)) {
      out = o;
      return true;
    }
  }
  return false;
}

// Accepts just the form Digest produces: 16 characters, digits and lowercase a to f.
bool IsHexDigest(std::string_view text) {
  if (text.size() != 16) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Unfinished: return "unfinished";
    case Outcome::Goal: return "goal";
    case Outcome::Ending: return "ending";
    case Outcome::Fail: return "fail";
  }
  return "unfinished";
}

// The 64-bit FNV-1a hash as 16 lowercase hex digits, with leading zeros kept so that the length is
// fixed. The loop takes bytes as unsigned char, as a sign-extended byte from 0x80 up would change
// the result from platform to platform. Any change to the hash makes replays already saved fail
// their check.
std::string Digest(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
  return buffer;
}

// Writes the texts it is given as they stand, so scene, source, tilt and state values must hold no
// line breaks. Events must be sorted by frame.
std::string ToText(const Replay& r) {
  std::string out;
  out.reserve(64 + r.frames.size() * 24);
  out += kMagic;
  out += ' ';
  Put(out, kFormatVersion);
  out += "\nscene " + r.scene;
  // Optional lines are left out when empty, and the fields then keep their defaults on reading.
  if (!r.sceneDigest.empty()) out += "\nscene-digest " + r.sceneDigest;
  if (!r.source.empty()) out += "\nsource " + r.source;
  if (!r.tilt.empty()) out += "\ntilt " + r.tilt;
  out += "\nscreen ";
  Put(out, r.screenWidth);
  out += ' ';
  Put(out, r.screenHeight);
  out += "\nclock ";
  Put(out, r.clock.gameTime);
  out += ' ';
  Put(out, r.clock.realTime);
  out += ' ';
  Put(out, r.clock.accumulator);
  out += ' ';
  Put(out, r.clock.timeScale);
  for (const auto& [name, value] : r.state) out += "\nstate " + name + " " + value;
  out += "\npointer ";
  PutVec(out, &r.pointerStart.x, 2);
  out += r.pointerHeld ? " held" : " up";
  out += "\nframes ";
  Put(out, static_cast<long>(r.frames.size()));
  out += '\n';

  FrameInput before;
  // FromText starts its running frame the same way, with default values and the pointer at its
  // start position. The first frame is written as a difference from that, so both sides must agree
  // on it.
  before.pointer = r.pointerStart;
  size_t nextEvent = 0;
  long unchanged = 0;
  // A run of unchanged frames becomes one line: "=" for a single frame, "=3" for three. If five
  // frames are one change, three repeats and another change, the file holds three lines, the
  // middle one being "=3".
  auto flushUnchanged = [&] {
    if (unchanged == 0) return;
    out += '=';
    if (unchanged > 1) Put(out, unchanged);
    out += '\n';
    unchanged = 0;
  };
  for (size_t i = 0; i < r.frames.size(); ++i) {
    const size_t firstEvent = nextEvent;
    while (nextEvent < r.events.size() && r.events[nextEvent].frame == static_cast<long>(i)) ++nextEvent;
    // A frame with events breaks the run even if its input is unchanged, because the events need a
    // line of their own. The scan above stops at the first event of another frame, so an event out
    // of order would hold back all those after it.
    if (r.frames[i] == before && nextEvent == firstEvent) {
      ++unchanged;
      continue;
    }
    flushUnchanged();
    PutFrame(out, before, r.frames[i], r.events.data() + firstEvent, nextEvent - firstEvent);
    out += '\n';
    before = r.frames[i];
  }
  flushUnchanged();

  out += "result ";
  out += OutcomeName(r.outcome);
  // A negative clear time means that there is none, and the number is then left off the result
  // line.
  if (r.clearTime >= 0.0) {
    out += ' ';
    Put(out, r.clearTime);
  }
  if (!r.finalDigest.empty()) {
    out += "\nfinal " + r.finalDigest + " ball ";
    PutVec(out, &r.finalBall.x, 3);
  }
  out += '\n';
  // The digest covers everything written so far, including the line break just added; FromText
  // hashes the same bytes, up to the "c" of "check".
  out += "check " + Digest(out) + "\n";
  return out;
}

// Parses into a local Replay and moves it to `out` at the very end, so a failed read leaves `out`
// untouched and sets `error`. Header lines may come in another order than ToText uses, as long as
// scene and clock precede the frames.
bool FromText(std::string_view text, std::string_view sourceName, Replay& out, std::string& error) {
  Reader reader{text, sourceName, 0, &error};
  std::string_view line;
  const std::string name(sourceName);

  // The first line says what the file is; the last one whether it arrived whole.
  if (!reader.Next(line) || line.substr(0, kMagic.size()) != kMagic ||
      (line.size() > kMagic.size() && line[kMagic.size()] != ' ')) {
    error = name + ": not a Tiltball replay (a replay starts with \"tiltball-replay\")";
    return false;
  }
  {
    std::string_view rest = line.substr(kMagic.size());
    int version = 0;
    if (!Take(Word(rest), version) || !rest.empty()) {
      error = name + ":1: the format version after \"tiltball-replay\" is missing or not a number";
      return false;
    }
    // Tested before the check value, so that a replay in a newer format is reported as such and
    // not as damaged.
    if (version > kFormatVersion || version < 1) {
      error = name + ": replay format " + std::to_string(version) + " is not one this program reads (it reads " +
              std::to_string(kFormatVersion) + "); it was made by another version of Tiltball";
      return false;
    }
  }
  // Searches from the end, since the same letters may occur earlier, and accepts the match only at
  // the start of a line. Text added after the check line becomes part of the value compared below
  // and fails there; line breaks at the very end are ignored.
  const size_t checkAt = text.rfind("check ");
  if (checkAt == std::string_view::npos || (checkAt > 0 && text[checkAt - 1] != '\n')) {
    error = name + ": the replay is damaged: it ends before its check line (was it cut short?)";
    return false;
  }
  {
    std::string_view checkLine = text.substr(checkAt + 6);
    while (!checkLine.empty() && (checkLine.back() == '\n' || checkLine.back() == '\r')) checkLine.remove_suffix(1);
    if (checkLine != Digest(text.substr(0, checkAt))) {
      error = name + ": the replay is damaged: its check value does not match its contents (was it edited or cut?)";
      return false;
    }
  }
  // The reader now stops before the check line, which would otherwise count as an unknown line.
  // Its position stays valid because the new text is a prefix of the old one and the first line
  // lies within it.
  reader.text = text.substr(0, checkAt);

  Replay r;
  bool haveScene = false, haveClock = false;
  // Stays -1 until a "frames" line is read, which sets it apart from a replay of zero frames.
  long frameCount = -1;
  while (reader.Next(line)) {
    std::string_view rest = line;
    const std::string_view key = Word(rest);
    if (key == "scene") {
      r.scene = std::string(Word(rest));
      haveScene = !r.scene.empty();
      if (!haveScene || !rest.empty()) return reader.Fail("\"scene\" takes one scene name");
      // The name picks a file under the asset folders: letters, digits and '_' only, so that a
      // replay from elsewhere cannot point the program at a file outside them.
      for (char c : r.scene) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) return reader.Fail("\"" + r.scene + "\" is not a scene name (letters, digits and _ only)");
      }
    } else if (key == "scene-digest") {
      r.sceneDigest = std::string(Word(rest));
    } else if (key == "source") {
      r.source = std::string(Word(rest));
    } else if (key == "tilt") {
      // Takes the rest of the line, spaces included, where scene-digest and source take one word.
      r.tilt = std::string(rest);
    } else if (key == "screen") {
      if (!Take(Word(rest), r.screenWidth) || !Take(Word(rest), r.screenHeight) || r.screenWidth <= 0 ||
          r.screenHeight <= 0 || !rest.empty()) {
        return reader.Fail("\"screen\" takes a width and a height in pixels");
      }
    } else if (key == "clock") {
      if (!Take(Word(rest), r.clock.gameTime) || !Take(Word(rest), r.clock.realTime) ||
          !Take(Word(rest), r.clock.accumulator) || !Take(Word(rest), r.clock.timeScale) || !rest.empty()) {
        return reader.Fail("\"clock\" takes game time, real time, the physics remainder and the time scale");
      }
      haveClock = true;
    } else if (key == "state") {
      const std::string_view stateName = Word(rest);
      // JSON may end in white space; a carriage return there would be taken for the line's end
      // when the replay is written and read again, so the value is kept without it.
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
      // The nesting depth is tested before the JSON parser sees the value. The value is checked
      // but kept as text, so ToText writes it back unchanged.
      if (stateName.find('.') == std::string_view::npos || rest.empty() ||
          json_depth::FindTooDeep(rest) != std::string_view::npos || !nlohmann::json::accept(rest)) {
        return reader.Fail("\"state\" takes Type.field and a JSON value");
      }
      r.state.emplace_back(std::string(stateName), std::string(rest));
    } else if (key == "pointer") {
      const std::string_view at = Word(rest);
      const std::string_view held = Word(rest);
      if (!TakeVec(at, &r.pointerStart.x, 2) || (held != "held" && held != "up") || !rest.empty()) {
        return reader.Fail("\"pointer\" takes x,y and held or up");
      }
      r.pointerHeld = held == "held";
    } else if (key == "frames") {
      if (!Take(Word(rest), frameCount) || frameCount < 0 || !rest.empty()) {
        return reader.Fail("\"frames\" takes the number of frames");
      }
      if (frameCount > kMaxFrames) {
        return reader.Fail("\"frames\" is " + std::to_string(frameCount) + ", more than the " +
                           std::to_string(kMaxFrames) + " a replay may hold");
      }
      if (!haveScene || !haveClock) {
        return reader.Fail("\"scene\" and \"clock\" must come before the frames");
      }
      // Memory is reserved only after the count has passed its limit above.
      r.frames.reserve(static_cast<size_t>(frameCount));
      FrameInput frame;
      // Uses the pointer position read so far, so the "pointer" line has to come before "frames"
      // for pointer values to be restored correctly. `frame` lives across the loop, since each
      // line changes just part of it.
      frame.pointer = r.pointerStart;
      while (static_cast<long>(r.frames.size()) < frameCount) {
        if (!reader.Next(line)) {
          return reader.Fail("the replay ends after " + std::to_string(r.frames.size()) + " of its " +
                             std::to_string(frameCount) + " frames");
        }
        if (!line.empty() && line.front() == '=') {
          long repeat = 1;
          if (line.size() > 1 && (!Take(line.substr(1), repeat) || repeat < 1)) {
            return reader.Fail("\"=\" takes a count of unchanged frames");
          }
          // A run may end exactly on the announced count but not pass it: with 5 frames announced
          // and 3 read, "=2" fits and "=3" is refused.
          if (static_cast<long>(r.frames.size()) + repeat > frameCount) {
            return reader.Fail("more frames than the " + std::to_string(frameCount) + " announced");
          }
          r.frames.insert(r.frames.end(), static_cast<size_t>(repeat), frame);
          continue;
        }
        std::string problem;
        // The number of frames read so far is the index of this one, so events come out sorted by
        // frame, as ToText needs. An empty line here counts as a frame without changes, and '#'
        // does not start a comment between frames.
        if (!ReadFrameLine(line, frame, static_cast<long>(r.frames.size()), r.events, problem)) {
          return reader.Fail(problem);
        }
        r.frames.push_back(frame);
      }
    } else if (key == "result") {
      if (!ReadOutcome(Word(rest), r.outcome)) {
        return reader.Fail("\"result\" is unfinished, goal, ending or fail");
      }
      // The time is optional: "result goal" and "result goal 21.18" both pass, while a further
      // word is refused.
      if (!rest.empty() && (!Take(Word(rest), r.clearTime) || !rest.empty())) {
        return reader.Fail("the clear time after the result must be a number of seconds");
      }
    } else if (key == "final") {
      r.finalDigest = std::string(Word(rest));
      const std::string_view ball = Word(rest);
      if (!IsHexDigest(r.finalDigest) || ball != "ball" || !TakeVec(Word(rest), &r.finalBall.x, 3) || !rest.empty()) {
        return reader.Fail("\"final\" takes the state's check value and \"ball x,y,z\"");
      }
    } else if (key.empty() || key.front() == '#') {
      continue;
    } else {
      return reader.Fail("unknown line \"" + std::string(line.substr(0, 40)) + "\"");
    }
  }
  if (frameCount < 0) {
    error = name + ": the replay has no \"frames\" line";
    return false;
  }
  // Just the frames line is tested for, as reading it already required scene and clock. Result and
  // final may be absent and leave their defaults.
  out = std::move(r);
  return true;
}

// Opens in binary so the bytes reach the digest unaltered. False means the file could not be
// opened; an empty file gives true with an empty text, which FromText then refuses.
bool ReadWhole(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

bool ReadFile(const std::filesystem::path& file, Replay& out, std::string& error) {
  std::string text;
  if (!ReadWhole(file, text)) {
    error = file.string() + ": cannot read the replay";
    return false;
  }
  return FromText(text, file.string(), out, error);
}

std::string SystemErrorText(int error) {
  // A used-up quota gets the same words as a full disk, as the remedy for the player is to free
  // space.
  if (error == ENOSPC || error == EDQUOT) return "the disk is full";
  return std::strerror(error);
}

bool WriteFile(const std::filesystem::path& file, const Replay& replay, std::string& error) {
  return WriteWhole(file, ToText(replay), "replay", error);
}

// Writes to a temporary file in the target's folder and then renames it over the target, so a
// reader sees either the old file or the complete new one. Staying in one folder matters, as
// rename cannot cross file systems. `what` is the noun used in messages. On failure an existing
// target is left as it was.
bool WriteWhole(const std::filesystem::path& file, std::string_view text, std::string_view what, std::string& error) {
  const std::string noun(what);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // A name of this writer's own: two game windows on one data folder never write into the same
  // temporary file.
  std::string temporary = file.string() + ".part-XXXXXX";
  // mkstemp replaces the X characters in `temporary` itself, so from here on it holds the real
  // name. An error in creating the folder was ignored above, since it shows up here as a failure.
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = file.string() + ": cannot write the " + noun + ": " + SystemErrorText(errno);
    return false;
  }
  int writeError = 0;
  // write may take just part of the data, so the loop goes on from `done`. An interrupted call is
  // tried again; another error ends the loop.
  for (size_t done = 0; done < text.size() && writeError == 0;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n < 0 && errno != EINTR)
      writeError = errno;
  }
  // Some file systems report a failed write only on close, so its result counts too, unless an
  // earlier error is already held.
  if (::close(fd) != 0 && writeError == 0) writeError = errno;
  // mkstemp creates the file readable by its owner alone; the mode is widened to 0644 before the
  // rename, so the file never appears under its final name with the narrower one. If writeError is
  // still zero inside, it was the mode change that failed.
  if (writeError != 0 || fchmodat(AT_FDCWD, temporary.c_str(), 0644, 0) != 0) {
    if (writeError == 0) writeError = errno;
    std::filesystem::remove(temporary, ec);
    error = file.string() + ": the " + noun + " could not be written whole: " + SystemErrorText(writeError);
    return false;
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    const int renameError = errno;  // before anything else can overwrite it
    std::filesystem::remove(temporary, ec);
    error = file.string() + ": cannot put the " + noun + " in place: " + SystemErrorText(renameError);
    return false;
  }
  return true;
}

}  // namespace tb::replay
