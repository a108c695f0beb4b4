# SPDX-License-Identifier: MIT
# tiltball_module(NAME SOURCES... [DEPS ...]) defines one static library of the engine or the game.
# Every module joins tiltball_all, which links them whole: components register themselves from
# static initialisers, which an ordinary static link would drop.
# The engine's modules (src/common, src/platform) also join tiltball_platform, which the engine's own
# tests link instead: the linker then refuses engine code or an engine test that needs the game.
set_property(GLOBAL PROPERTY TILTBALL_MODULES "")
set_property(GLOBAL PROPERTY TILTBALL_PLATFORM_MODULES "")

function(tiltball_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(TILTBALL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(TILTBALL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(tiltball_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  # Modules link each other whole too: CMake refuses one library linked two ways.
  get_property(known GLOBAL PROPERTY TILTBALL_MODULES)
  foreach(dep IN LISTS ARG_DEPS)
    if(dep IN_LIST known)
      target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
  tiltball_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY TILTBALL_MODULES ${name})
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(folder MATCHES "^(common|platform)(/|$)")
    set_property(GLOBAL APPEND PROPERTY TILTBALL_PLATFORM_MODULES ${name})
  endif()
endfunction()

# Called once after every module is defined.
function(tiltball_finish_modules)
  get_property(modules GLOBAL PROPERTY TILTBALL_MODULES)
  add_library(tiltball_all INTERFACE)
  foreach(module IN LISTS modules)
    target_link_libraries(tiltball_all INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${module}>")
  endforeach()
  get_property(platform_modules GLOBAL PROPERTY TILTBALL_PLATFORM_MODULES)
  add_library(tiltball_platform INTERFACE)
  foreach(module IN LISTS platform_modules)
    target_link_libraries(tiltball_platform INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${module}>")
  endforeach()
endfunction()

# tiltball_test(NAME SOURCES...) adds a GoogleTest executable linked with the whole game, or with the
# engine only when it tests an engine module (its folder is under tests/platform).
function(tiltball_test name)
  add_executable(${name} ${ARGN})
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(folder MATCHES "^platform/")
    target_link_libraries(${name} PRIVATE tiltball_platform)
  else()
    target_link_libraries(${name} PRIVATE tiltball_all)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE TILTBALL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  # Small helpers every test may use (log capture, the allocation counter's header).
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
  tiltball_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
endfunction()
