#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Tiltball needs to build, play and test, when they are missing, and
# builds the physics library from Debian's source package into a cache outside the clone
# (scripts/setup-bullet.sh; without it the build links Debian's shared one).
# Idempotent and non-interactive: a machine that already has everything is left untouched.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libgl-dev libegl-dev libopengl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev libopenal-dev libsndfile1-dev libstb-dev nlohmann-json3-dev libsqlite3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-vlgothic xvfb xauth sox
  libcpp-httplib-dev libpqxx-dev libssl-dev  # the world board service (src/board)
  postgresql  # its tests start a scratch PostgreSQL server from these binaries
  clang libclang-rt-14-dev  # the sanitizer and fuzz builds of .ci/run
  clang-format-14  # a test keeps the C++ sources in the house format (tools/format.sh)
  ccache  # CI keeps compiler results outside the clone
  python3  # a test checks every source file carries its licence line
  gettext  # msgfmt compiles the message catalogues (po/); tools/i18n has a fallback
  file  # the Debian package target: CPack reads the installed files' types with it
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Never fails: when it cannot build, it says so and the build takes Debian's shared Bullet.
"$(dirname "$0")/setup-bullet.sh" || echo "setup: Bullet was not built from source; the build uses Debian's shared Bullet" >&2
