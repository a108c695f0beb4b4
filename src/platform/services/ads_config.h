// SPDX-License-Identifier: MIT
// The deployment settings of the ad network: the four identifiers that a release is built with,
// and how the local network behaves. They live in a JSON file, not in code:
//
//   {"appID": "...", "interstitialID": "...",
//    "deviceID1": "<32 hex digits>", "deviceID2": "<32 hex digits>",
//    "localNetwork": {"loadSeconds": 1.5, "failLoads": false, "closeAfterSeconds": 3,
//                     "picture": "ui/logo.png"}}
//
// The file is found through a path setting: SetConfigFile, else $TILTBALL_ADS_CONFIG, else
// "config/ads.json" under the asset roots. A missing or malformed file gives one warning and empty
// identifiers, with which no ad ever loads; the game plays on without ads.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tb::ads {

// How the local network (local_ad_network.h) serves ads.
struct LocalAdSettings {
  double loadSeconds = 1.5;             // real seconds from a load to a loaded ad
  bool failLoads = false;               // every load fails (no ad ever becomes loaded)
  double closeAfterSeconds = 3.0;       // real seconds before the shown ad's close button appears
  std::string picture = "ui/logo.png";  // the house ad's picture (a sprite name)
};

struct DeploymentConfig {
  std::string appID;           // the application's identifier at the ad network
  std::string interstitialID;  // the interstitial ad unit's identifier
  std::string deviceID1;       // test devices: 32 hexadecimal digits each
  std::string deviceID2;
  LocalAdSettings localNetwork;
};

inline constexpr std::string_view kDefaultConfigAsset = "config/ads.json";
inline constexpr const char* kConfigEnvironment = "TILTBALL_ADS_CONFIG";

// Parses the file's text. False, with `error` naming the key, when it is not valid; `out` is
// then left as it was.
bool ParseDeploymentConfig(std::string_view json, DeploymentConfig& out, std::string& error);
// Reads and parses a file; false with `error` naming the file.
bool ReadDeploymentConfig(const std::filesystem::path& file, DeploymentConfig& out, std::string& error);
// Hints about values that parse but look wrong (a test device that is not 32 hex digits); empty
// when none.
std::string CheckDeploymentValues(const DeploymentConfig& config);

// The path setting. An empty path returns to the environment / asset search.
void SetConfigFile(std::filesystem::path file);
// The file Config() reads (empty when none is found).
std::filesystem::path ConfigFile();
// The configuration, read once from ConfigFile().
const DeploymentConfig& Config();
// Replaces the configuration in use (tests, a port that gets it elsewhere).
void SetConfig(const DeploymentConfig& config);
// Forgets the configuration; the next Config() reads the file again.
void ReloadConfig();

}  // namespace tb::ads
