// SPDX-License-Identifier: MIT
// A player in a window is told on screen, for a few seconds and once, that progress cannot be
// saved; a store that saves shows nothing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_data.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui_system.h"

namespace tb {
namespace {

class SaveWarning : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEchoToStderr(false);
    dir_ = std::filesystem::temp_directory_path() / ("tiltball-save-warning-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    runtime.reset();
    std::filesystem::remove_all(dir_);
    log::SetEchoToStderr(true);
  }
  void Open(const std::filesystem::path& dataDir) {
    RuntimeOptions options;
    options.window = true;
    options.hiddenWindow = true;
    options.offscreen = true;
    options.dataDir = dataDir.string();
    std::string error;
    runtime = Runtime::Create(options, &error);
    ASSERT_TRUE(runtime) << error;
    std::vector<std::string> errors;
    auto scene = ParseSceneText(R"({"objects":[]})", "Empty.json", "Empty", errors);
    ASSERT_TRUE(scene);
    ASSERT_EQ(runtime->GetEngine().LoadSceneNow(*scene), "");
  }
  // Quads of this frame in the banner's colour.
  int BannerQuads() {
    int count = 0;
    for (const ui::DrawQuad& quad : runtime->Ui().GuiList().quads) {
      if (!quad.image && quad.color.r > 0.5f && quad.color.g < 0.2f) ++count;
    }
    return count;
  }
  std::filesystem::path dir_;
  std::unique_ptr<Runtime> runtime;
};

TEST_F(SaveWarning, AStoreThatCannotSaveShowsTheBannerForAFewSecondsOnly) {
  // A data folder that cannot be made: its parent is a file.
  std::ofstream(dir_ / "file") << "x";
  Open(dir_ / "file" / "data");
  runtime->Step(1.0 / 60);
  ASSERT_TRUE(runtime->SaveWarning());
  EXPECT_TRUE(runtime->SaveWarning()->Showing());
  EXPECT_EQ(BannerQuads(), 1);
  for (int i = 0; i < 60 * 9; ++i) runtime->Step(1.0 / 60);
  EXPECT_FALSE(runtime->SaveWarning()->Showing());
  EXPECT_EQ(BannerQuads(), 0) << "gone after its few seconds, and it does not come back";
}

TEST_F(SaveWarning, AStoreThatSavesShowsNothing) {
  Open(dir_ / "data");
  runtime->Step(1.0 / 60);
  ASSERT_TRUE(runtime->SaveWarning());
  EXPECT_FALSE(runtime->SaveWarning()->Seen());
  EXPECT_EQ(BannerQuads(), 0);
}

}  // namespace
}  // namespace tb
