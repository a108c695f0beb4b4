#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the physics library the desktop game links from Debian's bullet source package: static,
# at -O3, with the three libraries the game uses (LinearMath, BulletCollision, BulletDynamics).
# Their objects carry both machine code and GCC's link-time bytecode: the game's own link
# optimises Bullet as one whole with what the game calls of it (cmake/BulletDependency.cmake),
# every other program links the -O3 code. Debian's shared library is built at -O2 and reached
# through the PLT; this build steps the same simulation (no -march, no fast-math, no fused
# multiply-add) for less. CMake takes it when it is there, Debian's libbullet-dev otherwise.
#
#   ${TILTBALL_NATIVE_CACHE:-$HOME/.cache/tiltball-native}/
#     bullet/include/bullet/   the library's headers, from the same source
#     bullet/lib/libbullet.a   the three libraries in one archive
#     bullet/stamp             the source version, the compiler and the flags it was built with
#     src/                     the unpacked source, unless the browser build's cache has it
#
# Done once: with a stamp naming this source, compiler and flags it only checks. Never fails:
# without a deb-src entry, the network or a working compiler it says so in one line, and the
# build uses Debian's shared library.
set -uo pipefail
source "$(dirname "$0")/deb-src.sh"
cache=${TILTBALL_NATIVE_CACHE:-$HOME/.cache/tiltball-native}
web_sources="${TILTBALL_WEB_CACHE:-$HOME/.cache/tiltball-web}/src"
prefix="$cache/bullet"
jobs=$(nproc)
# -ffp-contract=off: GCC would otherwise fuse multiplies and adds where the hardware can, and the
# recorded solutions would no longer end as recorded.
flags="-O3 -DNDEBUG -ffp-contract=off -fPIC -flto -ffat-lto-objects"

log() { echo "setup: $*" >&2; }
fall_back() {
  log "Bullet was not built from source ($1); the build uses Debian's shared Bullet"
  exit 0
}

command -v cmake >/dev/null && command -v g++ >/dev/null || fall_back "no cmake or g++"
mkdir -p "$cache" 2>/dev/null || fall_back "cannot create $cache"
# One build at a time, whoever else runs setup on this machine.
exec 9>"$cache/lock"
flock 9

# The unpacked source: the browser build's (scripts/setup-web.sh fetches the same package) or our own.
find_source() {
  find "$web_sources" "$cache/src" -maxdepth 1 -type d -name 'bullet-*' 2>/dev/null | sort | tail -1
}
src=$(find_source)
if [ -z "$src" ]; then
  command -v apt-get >/dev/null || fall_back "no apt-get"
  mkdir -p "$cache/src"
  fetchlog="$cache/src/fetch.log"
  : >"$fetchlog"
  if ! have_deb_src; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    add_deb_src && "${sudo_cmd[@]}" apt-get update -qq >>"$fetchlog" 2>&1
  fi
  (cd "$cache/src" && apt-get source -qq bullet >>"$fetchlog" 2>&1) ||
    fall_back "apt-get source bullet failed (no deb-src entry or no network? see $fetchlog)"
  src=$(find_source)
  [ -n "$src" ] || fall_back "apt-get source bullet gave no source folder"
fi

version=$(sed -n '1s/^bullet (\(.*\)).*/\1/p' "$src/debian/changelog" 2>/dev/null)
stamp="bullet ${version:-$(basename "$src")}, g++ $(g++ -dumpfullversion), $flags"
if [ -f "$prefix/stamp" ] && [ "$(cat "$prefix/stamp")" = "$stamp" ] && [ -f "$prefix/lib/libbullet.a" ]; then
  exit 0
fi

build="$cache/build"
buildlog="$cache/build.log"
log "building Bullet ${version} from source at -O3 (a minute or two; log: $buildlog)"
rm -rf "$build" "$prefix.new"
{
  # Single precision, like Debian's own build.
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF &&
    cmake --build "$build" -j"$jobs" --target LinearMath BulletCollision BulletDynamics &&
    mkdir -p "$prefix.new/lib" "$prefix.new/include/bullet" &&
    # gcc-ar indexes the bytecode's symbols as well, for the link-time optimiser.
    find "$build/src/LinearMath" "$build/src/BulletCollision" "$build/src/BulletDynamics" -name '*.o' -print0 |
    xargs -0 gcc-ar rcs "$prefix.new/lib/libbullet.a" &&
    (cd "$src/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix.new/include/bullet/{}" \;)
} >"$buildlog" 2>&1 || { rm -rf "$prefix.new"; fall_back "the build failed, see $buildlog"; }

echo "$stamp" >"$prefix.new/stamp"
rm -rf "$prefix" && mv "$prefix.new" "$prefix" || fall_back "cannot write $prefix"
rm -rf "$build"
log "Bullet ${version} built from source into $prefix"
