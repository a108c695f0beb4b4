# SPDX-License-Identifier: MIT
# The browser build's two programs, from the same sources as the desktop's `tiltball`:
#
#   build-web/web/tiltball.js, .wasm, .data   the game for the page (web/ adds the page itself)
#   build-web/tiltball-node.js, .wasm         the command line under node (`sim --replay`), with
#                                             the real file system (NODERAWFS)
#
# The asset generators are native programs: they run on the build machine, built by the host
# compiler in build-web/host (an ExternalProject of this same source tree), and write exactly the
# files the desktop build makes. Their music goes through libsndfile's Vorbis encoder, which the
# browser's libsndfile does not have, and natively they take seconds instead of minutes.
include(ExternalProject)

set(TILTBALL_WEB_DIR "${CMAKE_BINARY_DIR}/web")
set(host_dir "${CMAKE_BINARY_DIR}/host")
set(host_assets "${host_dir}/assets")
set(host_launcher "")
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(host_launcher -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
                    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
# The browser downloads every sky and track: skies at 192 instead of 512 pixels a face weigh a seventh,
# music at about 70 instead of 128 kbit/s.
set(TILTBALL_WEB_SKY_SIZE 192 CACHE STRING "Sky face size (pixels) of the browser build")
set(TILTBALL_WEB_MUSIC_QUALITY 0.1 CACHE STRING "Vorbis quality (0..1) of the browser build's music")
ExternalProject_Add(tiltball_host_assets
  SOURCE_DIR "${CMAKE_SOURCE_DIR}"
  BINARY_DIR "${host_dir}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=cc -DCMAKE_CXX_COMPILER=c++
             -DTILTBALL_TESTS=OFF -DTILTBALL_BENCH=OFF -DTILTBALL_SKY_SIZE=${TILTBALL_WEB_SKY_SIZE}
             -DTILTBALL_MUSIC_QUALITY=${TILTBALL_WEB_MUSIC_QUALITY} ${host_launcher}
  BUILD_COMMAND ${CMAKE_COMMAND} --build "${host_dir}" --target tiltball_assets
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)  # the inner build knows what changed

# Fonts: only the glyphs the game can draw (every character of every catalogue among them), at the
# Debian paths the game reads them from.
find_program(TILTBALL_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(font_dir "${CMAKE_BINARY_DIR}/fonts")
set(latin_font "${font_dir}/DejaVuSans.ttf")
set(japanese_font "${font_dir}/VL-Gothic-Regular.ttf")
file(GLOB_RECURSE font_text_sources CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/assets/scenes/*.json" "${CMAKE_SOURCE_DIR}/assets/prefabs/*.json"
  "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h" "${CMAKE_SOURCE_DIR}/po/*.po")
add_custom_command(OUTPUT "${latin_font}" "${japanese_font}"
  COMMAND "${TILTBALL_FONT_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py"
          --latin /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
          --japanese /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf
          --out-latin "${latin_font}" --out-japanese "${japanese_font}"
          --scan "${CMAKE_SOURCE_DIR}/assets/scenes" --scan "${CMAKE_SOURCE_DIR}/assets/prefabs"
          --scan "${CMAKE_SOURCE_DIR}/src" --scan "${CMAKE_SOURCE_DIR}/po"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py" ${font_text_sources}
  COMMENT "Cutting the fonts down to the game's characters" VERBATIM)
add_custom_target(tiltball_web_fonts DEPENDS "${latin_font}" "${japanese_font}")

# Options both programs share.
set(web_common_link
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=2097152
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# --- the page's program ------------------------------------------------------------------------
set(web_exports _main _tiltball_scene_name _tiltball_object_json _tiltball_ui_rect _tiltball_pref_get
                _tiltball_set_motion_sign _tiltball_motion_active _tiltball_frames _tiltball_set_language _tiltball_language
                _tiltball_leaderboard_lines _tiltball_board_submission)
list(JOIN web_exports "," web_exports)
set(source_assets "${CMAKE_SOURCE_DIR}/assets")
set_target_properties(tiltball PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${TILTBALL_WEB_DIR}"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/web/storage_pre.js;${latin_font};${japanese_font}")
target_link_options(tiltball PRIVATE ${web_common_link}
  "-sENVIRONMENT=web"
  "-sEXPORTED_FUNCTIONS=[${web_exports}]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,UTF8ToString,FS]"
  -lidbfs.js
  "--pre-js=${CMAKE_SOURCE_DIR}/src/platform/web/storage_pre.js"
  "SHELL:--preload-file ${host_assets}@/assets"
  "SHELL:--preload-file ${source_assets}/scenes@/assets/scenes"
  "SHELL:--preload-file ${source_assets}/prefabs@/assets/prefabs"
  "SHELL:--preload-file ${source_assets}/config@/assets/config"
  "SHELL:--preload-file ${latin_font}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${japanese_font}@/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"
  "SHELL:--exclude-file *.part")
add_dependencies(tiltball tiltball_host_assets tiltball_web_fonts)

# --- the command line under node -----------------------------------------------------------------
add_executable(tiltball-node ${app_sources})
target_link_libraries(tiltball-node PRIVATE tiltball_all CLI11::CLI11)
target_include_directories(tiltball-node PRIVATE "${CMAKE_SOURCE_DIR}/src")
target_compile_definitions(tiltball-node PRIVATE TILTBALL_VERSION="${PROJECT_VERSION}")
tiltball_warnings(tiltball-node)
set_target_properties(tiltball-node PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_link_options(tiltball-node PRIVATE ${web_common_link} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
add_dependencies(tiltball-node tiltball_host_assets)
