# SPDX-License-Identifier: MIT
# `cmake --install BUILD --prefix PREFIX` to any prefix, and a Debian package through CPack
# (`cmake --build BUILD --target package`, or `cpack -G DEB` in the build folder).
#
#   PREFIX/bin/tiltball
#   PREFIX/LIBDIR/tiltball/libtiltball_board_http.so   the world board's HTTPS client, loaded on first use
#   PREFIX/share/tiltball/assets/        scenes, prefabs and config, and the generated sounds, music, pictures
#   PREFIX/share/applications/tiltball.desktop
#   PREFIX/share/icons/hicolor/256x256/apps/tiltball.png
#   PREFIX/share/doc/tiltball/           README, copyright (Debian's place, not GNUInstallDirs' "Tiltball")
#
# The program finds its assets in ../share/tiltball/assets beside its own bin folder (or where
# $TILTBALL_ASSETS says); an installed program never looks into the trees it was built from.
include(GNUInstallDirs)

if(TARGET tiltball)
  install(TARGETS tiltball RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The world board's HTTPS client, loaded by the program on its first request (from
# ../LIBDIR/tiltball beside its bin folder).
if(TARGET tiltball_board_http)
  install(TARGETS tiltball_board_http LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tiltball)
endif()
set(TILTBALL_INSTALL_ASSETS "${CMAKE_INSTALL_DATADIR}/tiltball/assets")
# config/ holds the deployment settings (the ad identifiers and the local ad network's timing);
# a release for a real network replaces that file.
install(DIRECTORY "${TILTBALL_SOURCE_ASSETS}/scenes" "${TILTBALL_SOURCE_ASSETS}/prefabs" "${TILTBALL_SOURCE_ASSETS}/config"
        DESTINATION ${TILTBALL_INSTALL_ASSETS}
        FILES_MATCHING PATTERN "*.json")
# The generated sounds, music and pictures (made by the build's tiltball_assets target), without
# the ".part" files of a generator that was stopped half-way.
install(DIRECTORY "${TILTBALL_BUILD_ASSETS}/" DESTINATION ${TILTBALL_INSTALL_ASSETS}
        OPTIONAL
        PATTERN "*.part" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/tiltball.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${TILTBALL_BUILD_ASSETS}/ui/app_icon.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME tiltball.png OPTIONAL)
install(FILES "${CMAKE_SOURCE_DIR}/README.md" "${CMAKE_SOURCE_DIR}/packaging/copyright"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tiltball)

set(CPACK_PACKAGE_NAME "tiltball")
set(CPACK_PACKAGE_VENDOR "The Tiltball developers")
set(CPACK_PACKAGE_CONTACT "The Tiltball developers <tiltball@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Roll a ball through 25 stages by tilting")
# The long description under the summary line (CPack indents each line).
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Steer a ball across floors, moving and rotating platforms, floor switches, jump pads,\n"
  "blowers, wooden bridges and falling floors by tilting a phone, or on a desktop with the\n"
  "mouse, the keys or a game controller. Stages unlock one after another; music and sound\n"
  "effects can be switched off, and window size, volume and mouse tilt are remembered.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package carries the program without its debugging information (a tenth of the size).
set(CPACK_STRIP_FILES ON)
# Runtime libraries come from the binary's own links (dpkg-shlibdeps). libepoxy and SDL load
# OpenGL and EGL at run time, which no link shows: libgl1 and libegl1 name them, and Mesa's
# drivers draw where there is no other (software rendering included). The fonts are read at
# their Debian paths.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, fonts-dejavu-core, fonts-vlgothic")
# SDL and OpenAL are opened on their first call, so no link shows them either: the releases named
# are the oldest with every function the game calls (SDL_ResetHint, OpenAL's loopback device).
if(TILTBALL_LATE_LIBRARIES)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-2.0-0 (>= 2.24.0), libopenal1 (>= 1.14)")
endif()
# Files and folders are owned by root and not writable by others, whoever built the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
