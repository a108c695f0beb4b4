# SPDX-License-Identifier: MIT
# `cmake --install build-web --prefix DIR` copies the site (build-web/web/: the page, its
# scripts, tiltball.js/.wasm/.data, manifest, service worker, icons) into DIR, ready for any
# static host. See docs/web.md.
install(DIRECTORY "${CMAKE_BINARY_DIR}/web/" DESTINATION "."
        PATTERN "*.part" EXCLUDE)
