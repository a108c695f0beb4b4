// SPDX-License-Identifier: MIT
// The one-line errors a player gets when the game cannot draw. Each case changes the process's
// environment, so CTest runs every test in a process of its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/window.h"

namespace tb {
namespace {

TEST(StartupErrors, NoDisplaySaysSoAndSuggestsHeadlessRunsOrXvfb) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  auto window = Window::Create({}, &error);
  if (window) GTEST_SKIP() << "this machine opened a window without any display server";
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_NE(error.find("tiltball sim"), std::string::npos) << error;
  EXPECT_NE(error.find("xvfb-run"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

TEST(StartupErrors, WithoutOpenGl33TheErrorNamesTheRendererFound) {
  setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);  // Mesa then offers 3.0 at most
  WindowDef def;
  def.hidden = true;
  def.offscreen = true;
  std::string error;
  auto window = Window::Create(def, &error);
  unsetenv("MESA_GL_VERSION_OVERRIDE");
  if (window) GTEST_SKIP() << "the driver ignored the version override";
  if (error.find("cannot open a window") != std::string::npos) GTEST_SKIP() << "no GL at all here: " << error;
  EXPECT_NE(error.find("OpenGL 3.3"), std::string::npos) << error;
  EXPECT_NE(error.find("on \""), std::string::npos) << "names the renderer: " << error;
  EXPECT_EQ(error.find("on \"?\""), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

}  // namespace
}  // namespace tb
