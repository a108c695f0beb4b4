# SPDX-License-Identifier: MIT
# Third-party libraries, all from Debian packages (scripts/setup.sh installs them), with Bullet
# built from Debian's source package when scripts/setup-bullet.sh could; the browser build has its
# own (scripts/setup-web.sh builds them).
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(OpenAL REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)

# SDL and OpenAL are opened by the game on their first call (src/platform/late_link), so headless
# runs never map them; OFF links them as usual. Modules name them through these two variables.
option(TILTBALL_LATE_LIBRARIES "open SDL and OpenAL on their first call instead of at start-up" ON)
if(TILTBALL_LATE_LIBRARIES)
  set(TILTBALL_SDL tiltball_late_link)
  set(TILTBALL_OPENAL tiltball_late_link)
else()
  set(TILTBALL_SDL SDL2::SDL2)
  set(TILTBALL_OPENAL OpenAL::OpenAL)
endif()

include(cmake/BulletDependency.cmake)

# stb is header-only; its implementation is compiled once in the module that owns it.
add_library(tiltball_stb INTERFACE)
target_include_directories(tiltball_stb SYSTEM INTERFACE /usr/include/stb)

if(TILTBALL_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TILTBALL_BENCH)
  find_package(benchmark REQUIRED)
endif()
