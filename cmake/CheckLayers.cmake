# SPDX-License-Identifier: MIT
# Fails when an #include points the wrong way between the rooms of src/ (docs/architecture.md
# draws them). Run as a script: cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
#
# A room may include itself and the rooms listed after it here; nothing else. The engine's
# modules are "platform/<module>", the game's folders are plain names.
set(allowed_common "common")
set(allowed_platform/core "common;platform/core")
# SDL and OpenAL opened on their first call: below every module that calls them.
set(allowed_platform/late_link "common;platform/core;platform/late_link")
# Scene files are read against the reflected types and built into objects through the engine.
set(allowed_platform/scene "common;platform/core;platform/scene")
set(allowed_platform/prefs "common;platform/core;platform/prefs")
set(allowed_platform/input "common;platform/core;platform/input")
set(allowed_platform/audio "common;platform/core;platform/audio")
set(allowed_platform/haptics "common;platform/core;platform/haptics")
set(allowed_platform/i18n "common;platform/core;platform/i18n")
set(allowed_platform/ui "common;platform/core;platform/i18n;platform/input;platform/ui")
set(allowed_platform/render "common;platform/core;platform/i18n;platform/input;platform/ui;platform/render")
# A mesh collider reads the render mesh's points.
set(allowed_platform/physics "common;platform/core;platform/render;platform/physics")
set(allowed_platform/services "common;platform/core;platform/i18n;platform/prefs;platform/ui;platform/services")
set(allowed_platform/runtime "common;platform")
set(allowed_platform/web "common;platform")
# The game: its components see common/ and the engine; a few folders build on others, one way.
set(allowed_gimmicks "common;platform;gimmicks")
set(allowed_audio "common;platform;audio")
set(allowed_services "common;platform;services")
set(allowed_replay "common;platform;replay")
set(allowed_stage "common;platform;audio;services;stage")
set(allowed_menus "common;platform;audio;stage;menus")
set(allowed_diagnostics "common;platform;stage;diagnostics")
set(allowed_board "*")
# One file may reach further than its room: the engine's scene switch parses and builds scenes
# (the two rooms are one library; nothing else in the core sees a scene file).
set(also_allowed_platform/core/engine.cpp "platform/scene")
set(allowed_app "*")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<repository>")
endif()

# The room of a path under src/: "platform/<module>" for the engine, else the first folder.
function(room_of path out)
  if(path MATCHES "^platform/([a-z0-9_]+)/")
    set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([a-z_]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
  room_of("${source}" from)
  if(NOT DEFINED allowed_${from})
    string(APPEND faults "\n  src/${source}: its folder \"${from}\" has no place in cmake/CheckLayers.cmake")
    continue()
  endif()
  set(allowed "${allowed_${from}}")
  if(allowed STREQUAL "*")
    continue()
  endif()
  if(DEFINED also_allowed_${source})
    list(APPEND allowed ${also_allowed_${source}})
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    room_of("${target}" to)
    if(to STREQUAL "" OR NOT EXISTS "${SOURCE_DIR}/src/${target}")
      continue()  # a third-party or generated header
    endif()
    set(ok FALSE)
    foreach(room IN LISTS allowed)
      if(to STREQUAL room OR (room STREQUAL "platform" AND to MATCHES "^platform/"))
        set(ok TRUE)
      endif()
    endforeach()
    # Game code sees the engine's public headers only, never a module's private details.
    if(ok AND NOT from MATCHES "^platform/" AND target MATCHES "_impl\\.h$")
      set(ok FALSE)
    endif()
    if(NOT ok)
      string(APPEND faults "\n  src/${source} includes \"${target}\" (${from} may not include ${to})")
    endif()
  endforeach()
endforeach()

# The engine's tests (tests/platform) see the engine only, as the engine does: they link without the
# game, and a game header they included would hide that until it grew a source file.
file(GLOB_RECURSE platform_tests RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/tests/platform/*.h"
     "${SOURCE_DIR}/tests/platform/*.cpp")
foreach(test IN LISTS platform_tests)
  file(STRINGS "${SOURCE_DIR}/${test}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    if(EXISTS "${SOURCE_DIR}/src/${target}" AND NOT target MATCHES "^(common|platform)/")
      string(APPEND faults "\n  ${test} includes \"${target}\" (an engine test may include only the engine)")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes that point the wrong way (see docs/architecture.md):${faults}")
endif()
list(LENGTH sources count)
message(STATUS "CheckLayers: ${count} files, every include points one way")
