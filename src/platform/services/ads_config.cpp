// SPDX-License-Identifier: MIT
#include "platform/services/ads_config.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace tb::ads {
namespace {

// Turns a JSON settings file into the one DeploymentConfig shared by the process. Config() fills
// it on first use: ConfigFile() picks the path, ReadDeploymentConfig() loads the text,
// ParseDeploymentConfig() validates it, and CheckDeploymentValues() adds hints that only get
// logged. Setting another file or reloading empties the stored value, so the next Config() call
// starts again, while SetConfig() fills it without touching a file.
struct ConfigState {
  std::filesystem::path file;  // set by SetConfigFile
  std::optional<DeploymentConfig> config;
};

ConfigState& State() {
  static ConfigState state;
  return state;
}

bool ReadText(const nlohmann::json& object, const char* key, std::string& out, std::string& error) {
  const auto it = object.find(key);
  // An absent key is not an error: `out` keeps the default it came in with.
  if (it == object.end()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" must be a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadSeconds(const nlohmann::json& object, const char* key, double& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  // Whole numbers pass too, so 3 is read as 3.0; the type is tested first because get<double>()
  // throws on a string.
  if (!it->is_number() || it->get<double>() < 0.0) {
    error = std::string("\"localNetwork\".\"") + key + "\" must be a number of seconds, 0 or more";
    return false;
  }
  out = it->get<double>();
  return true;
}

bool IsHexId(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    // isxdigit is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool ParseDeploymentConfig(std::string_view json, DeploymentConfig& out, std::string& error) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "expected an object of settings";
    return false;
  }
  static constexpr const char* kKnown[] = {"appID", "interstitialID", "deviceID1", "deviceID2", "localNetwork"};
  // Names are compared exactly: "appId" is refused as unknown instead of silently leaving appID
  // empty.
  for (const auto& [key, value] : root.items()) {
    bool known = false;
    for (const char* name : kKnown) known = known || key == name;
    if (!known) {
      error = "unknown setting \"" + key + "\"";
      return false;
    }
  }
  // Starts from the struct's defaults and is moved to `out` only after the last check, so no early
  // return can leave `out` half filled.
  DeploymentConfig config;
  if (!ReadText(root, "appID", config.appID, error) ||
      !ReadText(root, "interstitialID", config.interstitialID, error) ||
      !ReadText(root, "deviceID1", config.deviceID1, error) || !ReadText(root, "deviceID2", config.deviceID2, error)) {
    return false;
  }
  if (const auto it = root.find("localNetwork"); it != root.end()) {
    if (!it->is_object()) {
      error = "\"localNetwork\" must be an object";
      return false;
    }
    LocalAdSettings& local = config.localNetwork;
    if (!ReadSeconds(*it, "loadSeconds", local.loadSeconds, error) ||
        !ReadSeconds(*it, "closeAfterSeconds", local.closeAfterSeconds, error)) {
      return false;
    }
    if (const auto fail = it->find("failLoads"); fail != it->end()) {
      if (!fail->is_boolean()) {
        error = "\"localNetwork\".\"failLoads\" must be true or false";
        return false;
      }
      local.failLoads = fail->get<bool>();
    }
    if (const auto picture = it->find("picture"); picture != it->end()) {
      if (!picture->is_string()) {
        error = "\"localNetwork\".\"picture\" must be a sprite name";
        return false;
      }
      local.picture = picture->get<std::string>();
    }
  }
  out = std::move(config);
  return true;
}

bool ReadDeploymentConfig(const std::filesystem::path& file, DeploymentConfig& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string parseError;
  if (!ParseDeploymentConfig(text.str(), out, parseError)) {
    error = file.string() + ": " + parseError;
    return false;
  }
  return true;
}

// Joins the hints with "; ". With deviceID1 "abc" and an empty appID, the result is "deviceID1 is
// not 32 hexadecimal digits; appID and interstitialID are needed for ads to load". An empty device
// identifier gives no hint, as test devices are optional.
std::string CheckDeploymentValues(const DeploymentConfig& config) {
  std::string hints;
  for (const auto& [name, value] :
       {std::pair{"deviceID1", &config.deviceID1}, std::pair{"deviceID2", &config.deviceID2}}) {
    if (!value->empty() && !IsHexId(*value)) {
      if (!hints.empty()) hints += "; ";
      hints += std::string(name) + " is not 32 hexadecimal digits";
    }
  }
  if (config.appID.empty() || config.interstitialID.empty()) {
    if (!hints.empty()) hints += "; ";
    hints += "appID and interstitialID are needed for ads to load";
  }
  return hints;
}

void SetConfigFile(std::filesystem::path file) {
  State().file = std::move(file);
  State().config.reset();
}

std::filesystem::path ConfigFile() {
  if (!State().file.empty()) return State().file;
  // A variable that is set but empty counts as unset, so the search goes on to the assets.
  if (const char* env = std::getenv(kConfigEnvironment); env && *env) return env;
  return assets::Resolve(kDefaultConfigAsset);
}

// The reference points into the shared state. SetConfigFile() and ReloadConfig() destroy the value
// behind it and SetConfig() overwrites it, so callers should ask again rather than keep it.
const DeploymentConfig& Config() {
  ConfigState& state = State();
  if (!state.config) {
    DeploymentConfig config;
    const std::filesystem::path file = ConfigFile();
    std::string error;
    if (file.empty()) {
      log::Warning(std::string("ads: no ") + std::string(kDefaultConfigAsset) +
                   " under the asset roots; no ad will load (set " + kConfigEnvironment + " to a settings file)");
    } else if (!ReadDeploymentConfig(file, config, error)) {
      log::Warning("ads: " + error + "; no ad will load until the file is fixed");
      config = {};
    } else if (const std::string hints = CheckDeploymentValues(config); !hints.empty()) {
      log::Warning("ads: " + file.string() + ": " + hints);
    }
    // Stored even when nothing could be read; otherwise each call would search for the file and
    // warn again.
    state.config = std::move(config);
  }
  return *state.config;
}

void SetConfig(const DeploymentConfig& config) { State().config = config; }

void ReloadConfig() { State().config.reset(); }

}  // namespace tb::ads
