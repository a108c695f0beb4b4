#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prepares the browser build: installs the Debian packages it needs (Emscripten, Chromium for the
# browser tests, fonttools for the font subset), and builds SDL2, Bullet, libsndfile and SQLite from
# Debian's source packages with Emscripten into a cache folder outside the clone:
#
#   ${TILTBALL_WEB_CACHE:-$HOME/.cache/tiltball-web}/
#     prefix/      include/ and lib/ of the WebAssembly libraries (what CMake's web build links)
#     src/         the unpacked source packages
#     build/       their build folders
#     stamps/      one file per finished library, holding its source version
#
# Idempotent: a library with a stamp is not built again, and a machine that has everything is left
# untouched (a second run only checks). Emscripten's own cache is frozen on Debian, so nothing here
# uses its ports.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${TILTBALL_WEB_CACHE:-$HOME/.cache/tiltball-web}
prefix="$cache/prefix"
jobs=$(nproc)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
log() { echo "setup-web: $*" >&2; }

# --- Debian packages --------------------------------------------------------------------------------
# The asset generators run natively in the web build (build-web/host): the desktop's packages.
"$repo/scripts/setup.sh"
packages=(
  emscripten nodejs cmake make
  libstb-dev nlohmann-json3-dev libcli11-dev  # header-only libraries, copied into the prefix
  dpkg-dev tcl                                 # apt-get source; SQLite's amalgamation is made with tclsh
  python3-fonttools                            # the Japanese font's subset
  gettext                                      # msgfmt compiles the message catalogues
  chromium                                     # the browser tests
  fonts-dejavu-core fonts-vlgothic
)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
# npm comes with some builds of node; Debian's own package only where there is none.
if ! command -v npm >/dev/null; then
  missing+=(npm)
fi
apt_updated=0
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  apt_updated=1
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# emcc runs its tools under node and wants Debian's node modules (acorn) even when another node is
# first on PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# --- source packages ----------------------------------------------------------------------------------
libraries=(sdl2 bullet sndfile sqlite)
declare -A source_package=([sdl2]=libsdl2 [bullet]=bullet [sndfile]=libsndfile [sqlite]=sqlite3)
declare -A source_dir_glob=([sdl2]='libsdl2-*' [bullet]='bullet-*' [sndfile]='libsndfile-*' [sqlite]='sqlite3-*')

needed=()
for library in "${libraries[@]}"; do
  [ -f "$cache/stamps/$library" ] || needed+=("$library")
done

source "$repo/scripts/deb-src.sh"
if [ ${#needed[@]} -gt 0 ]; then
  if ! have_deb_src; then
    add_deb_src
    apt_updated=0
  fi
  if [ $apt_updated -eq 0 ]; then
    "${sudo_cmd[@]}" apt-get update -qq
  fi
fi

mkdir -p "$cache/src" "$cache/build" "$cache/stamps" "$prefix/include" "$prefix/lib"

# Unpacks a source package once and prints its folder.
fetch_source() {
  local library=$1 dir
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "${source_dir_glob[$library]}" | head -1)
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source -qq "${source_package[$library]}" >&2)
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "${source_dir_glob[$library]}" | head -1)
  fi
  [ -n "$dir" ] || { log "no source folder for ${source_package[$library]}"; exit 1; }
  echo "$dir"
}

finish() {
  basename "$2" >"$cache/stamps/$1"
  echo "setup-web: $1 ready ($(basename "$2"))" >&3
}

build_sdl2() {
  local src build="$cache/build/sdl2"
  src=$(fetch_source sdl2)
  # The Emscripten video, audio and joystick drivers; SDL has no sensor driver there (tilt comes
  # from the page's devicemotion events).
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >/dev/null
  cmake --build "$build" -j"$jobs" >/dev/null
  cmake --install "$build" >/dev/null
  finish sdl2 "$src"
}

build_bullet() {
  local src build="$cache/build/bullet"
  src=$(fetch_source bullet)
  # Single precision, like Debian's own build; only the libraries the game links.
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >/dev/null
  cmake --build "$build" -j"$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$prefix/include/bullet"
  (cd "$src/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)
  find "$build" -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' |
    xargs -I{} install -m 644 {} "$prefix/lib/"
  finish bullet "$src"
}

build_sndfile() {
  local src build="$cache/build/sndfile"
  src=$(fetch_source sndfile)
  # WAV and the other built-in formats only: Ogg is read with stb_vorbis in the browser.
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DBUILD_PROGRAMS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DBUILD_REGTEST=OFF >/dev/null
  cmake --build "$build" -j"$jobs" --target sndfile >/dev/null
  install -m 644 "$src/include/sndfile.h" "$src/include/sndfile.hh" "$prefix/include/"
  find "$build" -maxdepth 1 -name 'libsndfile.a' -exec install -m 644 {} "$prefix/lib/" \;
  finish sndfile "$src"
}

build_sqlite() {
  local src build="$cache/build/sqlite"
  src=$(fetch_source sqlite)
  mkdir -p "$build"
  if [ ! -f "$build/sqlite3.c" ]; then
    (cd "$build" && "$src/configure" >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
  fi
  # One thread, no loadable extensions (there is no dlopen in the browser), and exclusive locking:
  # a WAL journal then keeps its index in memory instead of a shared-memory file, which the
  # browser's file system cannot map.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$build/sqlite3.c" -o "$build/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  install -m 644 "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
  finish sqlite "$src"
}

# Sources first, one at a time (apt-get); then the builds side by side: SDL's configure step alone
# runs for minutes on one core.
for library in "${needed[@]}"; do
  fetch_source "$library" >/dev/null
done
pids=()
for library in "${needed[@]}"; do
  log "building $library (log: $cache/build/$library.log)"
  "build_$library" 3>&2 >"$cache/build/$library.log" 2>&1 &
  pids+=("$!")
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    log "${needed[$i]} failed; see $cache/build/${needed[$i]}.log"
    failed=1
  fi
done
[ $failed -eq 0 ] || exit 1

# --- header-only libraries -----------------------------------------------------------------------
# Copied so that the web build's include path never reaches the host's /usr/include.
copy_headers() {
  local from=$1 to=$2
  if [ ! -e "$prefix/include/$to" ] || [ -n "$(find "$from" -newer "$prefix/include/$to" -print -quit)" ]; then
    rm -rf "${prefix:?}/include/$to"
    cp -r "$from" "$prefix/include/$to"
    touch "$prefix/include/$to"
  fi
}
copy_headers /usr/include/nlohmann nlohmann
copy_headers /usr/include/CLI CLI
copy_headers /usr/include/stb stb

# --- node packages of the browser tests -----------------------------------------------------------
lock="$repo/web/tests/package-lock.json"
if [ -f "$lock" ]; then
  installed="$repo/web/tests/node_modules/.package-lock.json"
  if [ ! -f "$installed" ] || [ "$lock" -nt "$installed" ]; then
    log "npm ci in web/tests"
    (cd "$repo/web/tests" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
