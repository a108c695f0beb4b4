#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times a full run of the asset generators, as a fresh build does it, on two cores (like CI).
# The generators must be built already; only their outputs are removed and made again.
# Usage: bench/assets/generation_time.sh [BUILD_DIR]   (default: build)
set -euo pipefail
build="${1:-build}"
cmake --build "$build" --target tiltball_gen_sounds tiltball_gen_music tiltball_gen_ui tiltball_gen_textures \
  tiltball_gen_sky >/dev/null
rm -rf "$build/assets/sounds" "$build/assets/music" "$build/assets/ui" "$build/assets/textures" "$build/assets/skies"
/usr/bin/time -v taskset -c 0,1 cmake --build "$build" --target tiltball_assets -j2 2>&1 >/dev/null |
  grep -E "Elapsed \(wall clock\)|User time|Maximum resident"
du -sh "$build/assets/sounds" "$build/assets/music" "$build/assets/ui" "$build/assets/textures" "$build/assets/skies"
