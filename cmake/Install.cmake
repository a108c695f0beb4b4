# `cmake --install` to any prefix, and a Debian package through CPack (`cpack -G DEB` in the build).
# The program finds its assets in <prefix>/share/tiltball/assets, next to its own bin folder.
include(GNUInstallDirs)

if(TARGET tiltball)
  install(TARGETS tiltball RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY "${TILTBALL_SOURCE_ASSETS}/scenes" "${TILTBALL_SOURCE_ASSETS}/prefabs"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tiltball/assets
        FILES_MATCHING PATTERN "*.json")
# The generated sounds, music and pictures (made by the build).
install(DIRECTORY "${TILTBALL_BUILD_ASSETS}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/tiltball/assets
        OPTIONAL)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/tiltball.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${TILTBALL_BUILD_ASSETS}/ui/app_icon.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME tiltball.png OPTIONAL)

set(CPACK_PACKAGE_NAME "tiltball")
set(CPACK_PACKAGE_VENDOR "The Tiltball developers")
set(CPACK_PACKAGE_CONTACT "The Tiltball developers <tiltball@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Roll a ball through 25 stages by tilting")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Runtime libraries and fonts; the library list comes from the binary's own links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-vlgothic, libgl1-mesa-dri")
include(CPack)
