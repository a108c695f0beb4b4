// SPDX-License-Identifier: MIT
// What the page's script (web/) may ask the running game, by name through ccall/cwrap:
//
//   tiltball_scene_name()          the active scene's name
//   tiltball_object_json(name)     the object as the trace dumps it (sim --watch), "" if none
//   tiltball_ui_rect(name)         {"x","y","w","h"} of a UI object in CSS pixels of the canvas,
//                                  top-left origin; "" if none
//   tiltball_pref_get(key)         the stored preference as text, "" if absent
//   tiltball_set_motion_sign(s)    -1 flips every device-motion axis (browsers with opposite signs)
//   tiltball_motion_active()       1 once a device-motion reading with gravity has arrived
//   tiltball_frames()              frames run so far
//   tiltball_set_language(locale)  the browser's language ("ja-JP"): the game follows it unless the
//                                  player chose one in the options
//   tiltball_language()            the language the game shows its texts in ("en", "ja")
//   tiltball_leaderboard_lines()   the open leaderboard screen's lines as a JSON array of texts
//                                  (label and figure joined by a tab); [] when it is closed
//   tiltball_board_submission()    the world board's verdict on the last run sent, as JSON
//                                  {"stage","status","run","time_ms","reason"}; "" before any
//
// Texts stay valid until the next call of the same function.
#include <emscripten.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/state_dump.h"
#include "platform/i18n/language.h"
#include "platform/input/device_motion.h"
#include "platform/input/screen.h"
#include "platform/prefs/prefs.h"
#include "platform/services/board_client.h"
#include "platform/services/leaderboard_overlay.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

const char* Keep(std::string& slot, std::string text) {
  slot = std::move(text);
  return slot.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tiltball_scene_name() {
  static std::string text;
  return Keep(text, tb::Engine::HasCurrent() ? tb::Engine::Current().ActiveSceneName() : std::string());
}

EMSCRIPTEN_KEEPALIVE const char* tiltball_object_json(const char* name) {
  static std::string text;
  if (!name || !tb::Engine::HasCurrent()) return Keep(text, "");
  const nlohmann::json dump = tb::DumpObjectNamed(tb::Engine::Current(), name);
  return Keep(text, dump.is_null() ? std::string() : dump.dump());
}

EMSCRIPTEN_KEEPALIVE const char* tiltball_ui_rect(const char* name) {
  static std::string text;
  if (!name || !tb::Engine::HasCurrent()) return Keep(text, "");
  const tb::GameObject* object = tb::Engine::Current().Find(name);
  const tb::RectTransform* rect = object ? object->GetComponent<tb::RectTransform>() : nullptr;
  if (!rect) return Keep(text, "");
  // Canvas units (y up) to screen points, which are the canvas's CSS pixels.
  const tb::UiRect area = rect->WorldRect();
  const float scale = tb::Canvas::Of(*object).Scale();
  const float top = static_cast<float>(tb::screen::Height()) - area.yMax * scale;
  const nlohmann::json out = {
      {"x", area.xMin * scale}, {"y", top}, {"w", area.Width() * scale}, {"h", area.Height() * scale}};
  return Keep(text, out.dump());
}

EMSCRIPTEN_KEEPALIVE const char* tiltball_pref_get(const char* key) {
  static std::string text;
  tb::PrefsStore* store = tb::prefs::Current();
  if (!key || !store) return Keep(text, "");
  const std::optional<int> value = store->Find(key);
  return Keep(text, value ? std::to_string(*value) : std::string());
}

EMSCRIPTEN_KEEPALIVE void tiltball_set_motion_sign(int sign) { tb::input::SetDeviceMotionSign(sign); }

EMSCRIPTEN_KEEPALIVE int tiltball_motion_active() {
  float reading[3];
  return tb::input::ReadDeviceMotion(reading) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tiltball_set_language(const char* locale) { tb::i18n::SetSystemLocale(locale ? locale : ""); }

EMSCRIPTEN_KEEPALIVE const char* tiltball_language() {
  static std::string text;
  return Keep(text, std::string(tb::i18n::Current()));
}

EMSCRIPTEN_KEEPALIVE int tiltball_frames() {
  return tb::Engine::HasCurrent() ? static_cast<int>(tb::Engine::Current().FrameCount()) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tiltball_leaderboard_lines() {
  static std::string text;
  nlohmann::json lines = nlohmann::json::array();
  if (tb::Engine::HasCurrent()) {
    for (const std::string& line : tb::services::ShownLeaderboardLines(tb::Engine::Current())) lines.push_back(line);
  }
  return Keep(text, lines.dump());
}

EMSCRIPTEN_KEEPALIVE const char* tiltball_board_submission() {
  static std::string text;
  const tb::services::BoardClient* board = tb::services::ConfiguredWorldBoard();
  if (!board || !board->LastSubmission()) return Keep(text, "");
  const tb::services::Submission& sent = *board->LastSubmission();
  const nlohmann::json out = {{"stage", sent.stage},
                              {"status", sent.status},
                              {"run", sent.run},
                              {"time_ms", sent.timeMs},
                              {"reason", sent.reason}};
  return Keep(text, out.dump());
}

}  // extern "C"
