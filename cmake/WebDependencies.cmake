# SPDX-License-Identifier: MIT
# Third-party libraries of the browser build: built with Emscripten from Debian's source packages
# by scripts/setup-web.sh into a cache folder outside the clone. The targets carry the same names
# as the desktop build's, so every module links the same way in both.
set(TILTBALL_WEB_CACHE "$ENV{TILTBALL_WEB_CACHE}" CACHE PATH "Folder that scripts/setup-web.sh builds the web libraries into")
if(NOT TILTBALL_WEB_CACHE)
  set(TILTBALL_WEB_CACHE "$ENV{HOME}/.cache/tiltball-web" CACHE PATH "" FORCE)
endif()
set(web_prefix "${TILTBALL_WEB_CACHE}/prefix")
foreach(stamp sdl2 bullet sndfile sqlite)
  if(NOT EXISTS "${TILTBALL_WEB_CACHE}/stamps/${stamp}")
    message(FATAL_ERROR "The web libraries are not built (no ${TILTBALL_WEB_CACHE}/stamps/${stamp}): "
                        "run ./scripts/setup-web.sh first")
  endif()
endforeach()

# One imported static library with its headers.
function(tiltball_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs "${web_prefix}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs};${ARG_OPTIONS}")
  if(ARG_INCLUDES)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                                 INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # no threads in the browser build
tiltball_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES "${web_prefix}/include/SDL2")
# WebGL 2 through Emscripten's own GL library, with the ES 3 headers instead of libepoxy.
tiltball_web_library(PkgConfig::EPOXY OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
tiltball_web_library(OpenAL::OpenAL OPTIONS "-lopenal")
set(TILTBALL_SDL SDL2::SDL2)
set(TILTBALL_OPENAL OpenAL::OpenAL)
tiltball_web_library(PkgConfig::SNDFILE LIBS sndfile INCLUDES "${web_prefix}/include")
tiltball_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES "${web_prefix}/include")
tiltball_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_prefix}/include")
tiltball_web_library(CLI11::CLI11 INCLUDES "${web_prefix}/include")

add_library(tiltball_bullet INTERFACE)
target_include_directories(tiltball_bullet SYSTEM INTERFACE "${web_prefix}/include/bullet")
target_link_libraries(tiltball_bullet INTERFACE
  "${web_prefix}/lib/libBulletDynamics.a" "${web_prefix}/lib/libBulletCollision.a" "${web_prefix}/lib/libLinearMath.a")

add_library(tiltball_stb INTERFACE)
target_include_directories(tiltball_stb SYSTEM INTERFACE "${web_prefix}/include/stb")

# Every object of the web build: C++ exceptions on (a bad scene file is reported, not an abort).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# CMake knows whole-archive linking for Linux only; wasm-ld takes the same flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Optimisation of the browser build, chosen by measurement (docs/performance.md): -O3 against
# -Os in download size and in frame time.
set(TILTBALL_WEB_OPTIMIZE "-O3" CACHE STRING "Emscripten optimisation level of the web build (-O3, -Os, -O2)")
string(REPLACE "-O3" "" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
add_compile_options(${TILTBALL_WEB_OPTIMIZE})
add_link_options(${TILTBALL_WEB_OPTIMIZE})

# emcc runs its JavaScript tools under node at link time, and they need Debian's node modules
# (acorn) even when another node is first on PATH.
set(CMAKE_C_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs)
