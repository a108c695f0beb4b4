# SPDX-License-Identifier: MIT
# The physics library: the static build scripts/setup-bullet.sh leaves in the native cache when it
# is there (-O3, linked into the program), Debian's shared libbullet-dev otherwise. Both step the
# same simulation; the static one steps it for less.
option(TILTBALL_FAST_BULLET "Link the static Bullet built by scripts/setup-bullet.sh when it is there" ON)
if(DEFINED ENV{TILTBALL_NATIVE_CACHE})
  set(tiltball_native_cache_default "$ENV{TILTBALL_NATIVE_CACHE}")
else()
  set(tiltball_native_cache_default "$ENV{HOME}/.cache/tiltball-native")
endif()
set(TILTBALL_NATIVE_CACHE "${tiltball_native_cache_default}" CACHE PATH
    "Where scripts/setup-bullet.sh builds Bullet (TILTBALL_NATIVE_CACHE)")

add_library(tiltball_bullet INTERFACE)
set(tiltball_fast_bullet "${TILTBALL_NATIVE_CACHE}/bullet")
# Looked at on every configure (not a cached find), so a Bullet built after the first configure is
# taken at the next; a new build of it (its stamp) configures again.
if(TILTBALL_FAST_BULLET AND EXISTS "${tiltball_fast_bullet}/stamp"
   AND EXISTS "${tiltball_fast_bullet}/lib/libbullet.a"
   AND EXISTS "${tiltball_fast_bullet}/include/bullet/btBulletDynamicsCommon.h")
  file(STRINGS "${tiltball_fast_bullet}/stamp" tiltball_bullet_stamp LIMIT_COUNT 1)
  message(STATUS "Bullet: static, built from source (${tiltball_bullet_stamp}) in ${tiltball_fast_bullet}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${tiltball_fast_bullet}/stamp")
  target_include_directories(tiltball_bullet SYSTEM INTERFACE "${tiltball_fast_bullet}/include/bullet")
  target_link_libraries(tiltball_bullet INTERFACE "${tiltball_fast_bullet}/lib/libbullet.a")
  # The objects carry GCC's link-time bytecode beside their -O3 machine code. The game and the
  # benchmarks that measure it optimise that bytecode at their link, as one whole with what they
  # call of it (about a tenth of a headless frame, some seconds a link). Every other program links
  # the machine code (-fno-lto: GCC's linker plugin would otherwise optimise Bullet again at each
  # test's link), and so does a GCC other than the one that wrote the bytecode; clang, which
  # cannot read it, links the machine code anyway.
  string(REGEX MATCH "g\\+\\+ ([0-9.]+)" tiltball_bullet_gcc "${tiltball_bullet_stamp}")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_EQUAL CMAKE_MATCH_1)
    set(tiltball_bullet_whole "$<OR:$<STREQUAL:$<TARGET_PROPERTY:NAME>,tiltball>,$<STREQUAL:$<TARGET_PROPERTY:NAME>,game_bench>,$<STREQUAL:$<TARGET_PROPERTY:NAME>,stage_workload>>")
    target_link_options(tiltball_bullet INTERFACE "$<IF:${tiltball_bullet_whole},-flto=auto,-fno-lto>")
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(tiltball_bullet INTERFACE -fno-lto)
  endif()
else()
  find_package(Bullet REQUIRED)
  if(TILTBALL_FAST_BULLET)
    message(STATUS "Bullet: Debian's shared library (no static build in ${tiltball_fast_bullet}: scripts/setup-bullet.sh makes one)")
  else()
    message(STATUS "Bullet: Debian's shared library (TILTBALL_FAST_BULLET is OFF)")
  endif()
  # Bullet's FindBullet gives variables, not a target.
  target_include_directories(tiltball_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(tiltball_bullet INTERFACE ${BULLET_LIBRARIES})
endif()
