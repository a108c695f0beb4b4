// SPDX-License-Identifier: MIT
// The ad network's deployment settings file.
#include <gtest/gtest.h>

#include <string>

#include <cstdlib>
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/services/ads_config.h"

namespace tb::ads {
namespace {

// Covers a JSON settings file from three sides: reading it into a DeploymentConfig directly,
// checking the values that were read, and the process-wide configuration behind Config(). Reading
// and checking are separate steps, so a file can parse and still earn hints; an empty string from
// CheckDeploymentValues means there are none. The last two tests change global state (the settings
// path, log handlers, asset roots), so each of them resets it before it ends.
TEST(AdsConfig, AFileGivesTheFourIdentifiersAndTheLocalNetworksBehaviour) {
  DeploymentConfig config;
  std::string error;
  ASSERT_TRUE(ReadDeploymentConfig(TILTBALL_TEST_DATA "/services/config/ads.json", config, error)) << error;
  EXPECT_EQ(config.appID, "file-app");
  EXPECT_EQ(config.interstitialID, "file-app/interstitial");
  EXPECT_EQ(config.deviceID1, "00112233445566778899AABBCCDDEEFF");
  EXPECT_EQ(config.deviceID2, "FFEEDDCCBBAA99887766554433221100");
  EXPECT_EQ(config.localNetwork.loadSeconds, 0.5);
  EXPECT_EQ(config.localNetwork.closeAfterSeconds, 1.0);
  EXPECT_FALSE(config.localNetwork.failLoads);
  EXPECT_EQ(CheckDeploymentValues(config), "");
}

TEST(AdsConfig, TheShippedFileIsComplete) {
  DeploymentConfig config;
  std::string error;
  ASSERT_TRUE(ReadDeploymentConfig(TILTBALL_TEST_DATA "/../../assets/config/ads.json", config, error)) << error;
  EXPECT_EQ(CheckDeploymentValues(config), "");
  EXPECT_EQ(config.localNetwork.loadSeconds, 1.5);
}

TEST(AdsConfig, BadSettingsNameTheKeyAndChangeNothing) {
  struct Case {
    const char* json;
    const char* mentions;
  } cases[] = {
      {R"({"appID": 12})", "appID"},
      {R"({"deviceID2": null})", "deviceID2"},
      {R"({"adUnit": "x"})", "adUnit"},
      {R"({"localNetwork": {"loadSeconds": -1}})", "loadSeconds"},
      {R"({"localNetwork": {"failLoads": "yes"}})", "failLoads"},
      {R"({"localNetwork": []})", "localNetwork"},
      {R"([1, 2])", "object"},
      {R"({"appID": "a",)", "JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    DeploymentConfig config;
    // Set beforehand so that a half-applied parse would show. In the last case the appID is
    // complete before the text breaks off, and the old value must still survive.
    config.appID = "kept";
    std::string error;
    EXPECT_FALSE(ParseDeploymentConfig(c.json, config, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(config.appID, "kept");
  }
}

TEST(AdsConfig, ValuesThatParseButLookWrongAreHinted) {
  DeploymentConfig config;
  config.appID = "a";
  config.interstitialID = "b";
  config.deviceID1 = "0123456789ABCDEF0123456789ABCDE";  // 31 digits
  // The right length of 32, but the final G is no hex digit. With the 31 digits above, this covers
  // both a wrong length and a wrong character.
  config.deviceID2 = "0123456789ABCDEF0123456789ABCDEG";
  const std::string hints = CheckDeploymentValues(config);
  EXPECT_NE(hints.find("deviceID1"), std::string::npos) << hints;
  EXPECT_NE(hints.find("deviceID2"), std::string::npos) << hints;
  config.interstitialID.clear();
  EXPECT_NE(CheckDeploymentValues(config).find("interstitialID"), std::string::npos);
}

TEST(AdsConfig, ThePathSettingIsReadOnceAndAMissingFileWarnsAndLeavesNoIdentifiers) {
  log::SetEchoToStderr(false);
  int warnings = 0;
  // The handler captures a local by reference, so it has to be removed before the test returns.
  const int handler =
      log::AddHandler([&](log::Level level, std::string_view) { warnings += level == log::Level::Warning; });

  SetConfigFile(TILTBALL_TEST_DATA "/services/config/ads.json");
  EXPECT_EQ(Config().appID, "file-app");
  // Setting another path drops the values already read; otherwise "file-app" would still be there
  // below.
  SetConfigFile(TILTBALL_TEST_DATA "/services/config/missing.json");
  EXPECT_EQ(Config().appID, "");
  EXPECT_EQ(Config().interstitialID, "");
  EXPECT_EQ(warnings, 1) << "one warning, not one per read";

  SetConfigFile({});
  log::RemoveHandler(handler);
  log::SetEchoToStderr(true);
}

TEST(AdsConfig, WithNoPathSetTheFileIsFoundUnderTheAssetRoots) {
  assets::SetRoots({TILTBALL_TEST_DATA "/services"});
  SetConfigFile({});
  // With the environment variable set, the path may come from there instead, so the expectation
  // only holds without it.
  if (std::getenv(kConfigEnvironment) == nullptr) {
    EXPECT_EQ(ConfigFile(), std::filesystem::path(TILTBALL_TEST_DATA "/services/config/ads.json"));
  }
  assets::SetRoots(assets::DefaultRoots());
  // Comes after the roots are put back, so that no lookup it causes uses the test roots.
  ReloadConfig();
}

}  // namespace
}  // namespace tb::ads
