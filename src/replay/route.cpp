// SPDX-License-Identifier: MIT
#include "replay/route.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/assets.h"

namespace tb::replay {
namespace {

using nlohmann::json;

// Turns the "route" value of a stage's scene JSON into a checked list of steps. LoadRoute finds
// and parses the scene file and passes the value to ParseRoute, which runs ReadStep on each entry
// and works out what the ball rides while it holds still. ReadStep reports a problem as bare text,
// and ParseRoute puts the file and step in front of it. A type check comes before each conversion,
// because the JSON library throws when a value of the wrong type is converted.
bool Number(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// [x, z] or [x, y, z]; false when it is neither.
bool ReadPoint(const json& v, Vec3& out, bool& hasHeight) {
  if (!v.is_array() || (v.size() != 2 && v.size() != 3)) return false;
  for (const json& item : v) {
    if (!Number(item)) return false;
  }
  hasHeight = v.size() == 3;
  // Two numbers are x and z, not x and y: [0, 6] becomes (0, 0, 6) with hasHeight false, while [0,
  // 1, 6] sets y to 1.
  out = hasHeight ? Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}
                  : Vec3{v[0].get<float>(), 0.0f, v[1].get<float>()};
  return true;
}

// Uses the stream's default six significant digits, so the text suits messages but need not read
// back to the same floats. The height is printed only when it was given.
std::string PointText(Vec3 p, bool hasHeight) {
  std::ostringstream out;
  out << "[" << p.x << ", ";
  if (hasHeight) out << p.y << ", ";
  out << p.z << "]";
  return out.str();
}

// Checks one step object and fills `step`; returns the problem or "".
std::string ReadStep(const json& v, RouteStep& step) {
  if (!v.is_object()) return "each step is an object such as {\"to\": [0, 6]}";
  static const char* const kKinds[] = {"to", "wait", "waitFor", "waitForSwitch", "goal"};
  int kinds = 0;
  // Counting the kinds refuses both {} (0) and {"to": [0, 6], "wait": 1} (2). The else-if chain
  // below relies on this: its order cannot matter, and its last branch can only be "goal".
  for (const char* kind : kKinds) kinds += v.contains(kind) ? 1 : 0;
  if (kinds != 1) return "a step has exactly one of \"to\", \"wait\", \"waitFor\", \"waitForSwitch\", \"goal\"";

  static const std::vector<std::string> kKeys = {"to",   "speed",         "stop",  "within", "wait", "waitFor",
                                                 "near", "waitForSwitch", "state", "riding", "goal"};
  for (auto it = v.begin(); it != v.end(); ++it) {
    // A misspelt key is an error instead of silently leaving a default in place. The list is
    // shared by all kinds, so "state" in a "to" step is accepted but not read.
    if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end()) return "unknown key \"" + it.key() + "\"";
  }
  if (v.contains("speed")) {
    // Number must be tested first, so that a string never reaches get<float>. Exactly 9 passes and
    // 0 does not.
    if (!Number(v["speed"]) || v["speed"].get<float>() <= 0.0f || v["speed"].get<float>() > 9.0f) {
      return "\"speed\" must be a number of m/s above 0 and at most 9";
    }
    step.speed = v["speed"].get<float>();
  }
  if (v.contains("within")) {
    if (!Number(v["within"]) || v["within"].get<float>() <= 0.0f) return "\"within\" must be metres above 0";
    step.within = v["within"].get<float>();
  }
  if (v.contains("riding")) {
    // Set before the value is looked at, so that null also counts as written and ParseRoute does
    // not fill in the inherited name.
    step.ridingGiven = true;
    if (v["riding"].is_null()) {
      step.riding.clear();
    } else if (v["riding"].is_string() && !v["riding"].get<std::string>().empty()) {
      step.riding = v["riding"].get<std::string>();
    } else {
      return "\"riding\" must be an object's name (or null)";
    }
  }

  if (v.contains("to")) {
    step.kind = RouteStep::Kind::To;
    if (!ReadPoint(v["to"], step.point, step.hasHeight)) return "\"to\" must be [x, z] or [x, y, z]";
    if (v.contains("stop")) {
      if (!v["stop"].is_boolean()) return "\"stop\" must be true or false";
      step.stop = v["stop"].get<bool>();
    }
  } else if (v.contains("wait")) {
    step.kind = RouteStep::Kind::Wait;
    // Unlike "speed" and "within", 0 is allowed here.
    if (!Number(v["wait"]) || v["wait"].get<float>() < 0.0f || v["wait"].get<float>() > 30.0f) {
      return "\"wait\" must be game seconds from 0 to 30";
    }
    step.seconds = v["wait"].get<float>();
  } else if (v.contains("waitFor")) {
    step.kind = RouteStep::Kind::WaitFor;
    if (!v["waitFor"].is_string() || v["waitFor"].get<std::string>().empty())
      return "\"waitFor\" must be an object's name";
    step.object = v["waitFor"].get<std::string>();
    if (!v.contains("near") || !ReadPoint(v["near"], step.near, step.nearHasHeight)) {
      return "\"waitFor\" needs \"near\": [x, z] or [x, y, z], where the object must be";
    }
    // Without "within", this kind uses 0.4 m in place of the struct's 0.5 m, which "to" keeps. A
    // given value was already stored above and must not be overwritten.
    if (!v.contains("within")) step.within = 0.4f;
  } else if (v.contains("waitForSwitch")) {
    step.kind = RouteStep::Kind::WaitForSwitch;
    if (!v["waitForSwitch"].is_string() || v["waitForSwitch"].get<std::string>().empty()) {
      return "\"waitForSwitch\" must be a switch object's name";
    }
    step.object = v["waitForSwitch"].get<std::string>();
    if (v.contains("state")) {
      if (!v["state"].is_boolean()) return "\"state\" must be true (on) or false (off)";
      step.switchState = v["state"].get<bool>();
    }
  } else {
    step.kind = RouteStep::Kind::Goal;
    // Compared as JSON values, so 1 and "true" are refused as well as false.
    if (v["goal"] != true) return "\"goal\" must be true";
  }
  return {};
}

}  // namespace

// With index 3, stop set, point [0, 12] and riding "Lift" this gives: step 3 (stop at [0, 12]
// riding "Lift"). The index counts from 0, as in ParseRoute's errors.
std::string RouteStep::Describe() const {
  std::string what;
  switch (kind) {
    case Kind::To: what = (stop ? "stop at " : "to ") + PointText(point, hasHeight); break;
    case Kind::Wait: {
      std::ostringstream s;
      s << "wait " << seconds << " s";
      what = s.str();
      break;
    }
    case Kind::WaitFor: what = "waitFor \"" + object + "\" near " + PointText(near, nearHasHeight); break;
    case Kind::WaitForSwitch: what = "waitForSwitch \"" + object + "\" " + (switchState ? "on" : "off"); break;
    case Kind::Goal: what = "goal"; break;
  }
  // An inherited name shows up here too, since ParseRoute writes it into the step itself.
  if (!riding.empty()) what += " riding \"" + riding + "\"";
  return "step " + std::to_string(index) + " (" + what + ")";
}

bool ParseRoute(const json& route, std::string_view fileName, Route& out, std::string& error) {
  const std::string where = std::string(fileName) + ": \"route\"";
  if (!route.is_object()) {
    error = where + " must be an object with \"version\" and \"steps\"";
    return false;
  }
  // Filled separately and moved to `out` at the very end, so a failure at any step leaves the
  // caller's route as it was.
  Route parsed;
  if (route.contains("version")) {
    // A missing version is accepted, but one that is present must be the integer 1; 1.0 is refused
    // because it is stored as a floating-point number.
    if (!route["version"].is_number_integer() || route["version"].get<int>() != 1) {
      error = where + ": version " + route["version"].dump() + " is not one this program reads (it reads 1)";
      return false;
    }
  }
  // The contains test must come first, since operator[] on a const object is undefined for a
  // missing key. Refusing an empty list also makes the back() call below valid.
  if (!route.contains("steps") || !route["steps"].is_array() || route["steps"].empty()) {
    error = where + " needs \"steps\", a list of at least one step";
    return false;
  }
  std::string inherited;  // the object the last step rode: holding still goes on riding it
  for (size_t i = 0; i < route["steps"].size(); ++i) {
    RouteStep step;
    step.index = static_cast<int>(i);
    if (std::string problem = ReadStep(route["steps"][i], step); !problem.empty()) {
      error = where + ", step " + std::to_string(i) + ": " + problem;
      return false;
    }
    const bool holds = step.kind == RouteStep::Kind::Wait || step.kind == RouteStep::Kind::WaitFor ||
                       step.kind == RouteStep::Kind::WaitForSwitch;
    // Given the steps "to" riding "Lift", "wait", "to" without riding, "wait", the first wait gets
    // "Lift". The second "to" has no name and resets `inherited`, so the last wait rides nothing.
    // A null on a holding step ends the inheritance for the holds after it too.
    if (holds && !step.ridingGiven) step.riding = inherited;
    inherited = step.riding;
    parsed.steps.push_back(std::move(step));
  }
  if (parsed.steps.back().kind != RouteStep::Kind::Goal) {
    error = where + ": the last step must be {\"goal\": true}";
    return false;
  }
  out = std::move(parsed);
  return true;
}

bool LoadRoute(std::string_view sceneName, Route& out, std::string& error) {
  const std::filesystem::path file = assets::SceneFile(sceneName);
  if (file.empty()) {
    error = "no scene file for \"" + std::string(sceneName) + "\" in the asset folders";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The false argument turns exceptions off: bad JSON comes back as a discarded value, which the
  // next check turns into an error message.
  const json doc = json::parse(text.str(), nullptr, false);
  // The stream is still good after its buffer was copied out, so !in catches a file that did not
  // open.
  if (!in || doc.is_discarded() || !doc.is_object()) {
    error = file.string() + ": cannot be read as JSON";
    return false;
  }
  if (!doc.contains("route")) {
    error = file.string() + ": the stage has no \"route\" for the autopilot";
    return false;
  }
  return ParseRoute(doc["route"], file.string(), out, error);
}

}  // namespace tb::replay
