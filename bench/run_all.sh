#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs every benchmark of the game and prints its figures (the tables of docs/performance.md).
#
#   bench/run_all.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to build (configured RelWithDebInfo); RUNS (default 5) is the repetitions of
# each figure, whose median is shown. The window figures run on an Xvfb of the script's own
# (left out when Xvfb is not installed). The machine may be shared: every table notes the load
# average it was taken at. PIN (default 0,1) are the two cores of the two-core window table;
# AGAINST=OTHER_BUILD runs that build's stages in turn with these there, for side-by-side ratios.
set -eu
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-6}

cmake --build "$build" -j"$jobs" --target tiltball tiltball_assets game_bench stage_workload core_bench \
  prefs_bench audio_bench stage_bench ui_bench render_bench board_load >&2

display=""
if command -v Xvfb >/dev/null 2>&1; then
  number=$((90 + $$ % 100))
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT INT TERM
  sleep 1
  display=":$number"
fi

echo "## Whole game ($(date -u +%Y-%m-%d), $(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg) at the start)"
python3 "$here/bench/game/measure.py" "$build" --runs "$runs" ${display:+--display "$display"}
if [ -n "$display" ]; then
  echo
  echo "## Two cores: every stage in a window, llvmpipe on cores ${PIN:-0,1}, with each pass's milliseconds"
  python3 "$here/bench/game/measure.py" "$build" --display "$display" --only window --pin "${PIN:-0,1}" \
    --window-frames 400 --window-rounds 2 --pass-times ${AGAINST:+--against "$AGAINST"}
fi

echo
echo "## Physics: the reference stage workload"
python3 "$here/bench/physics/compare.py" "$build" --runs "$runs"

echo
echo "## Render benchmark (synthetic heavy stage)"
if [ -n "$display" ]; then
  DISPLAY=$display "$build/bench/render/render_bench" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true
fi

echo
echo "## Engine core, preferences, sound, stage frame, UI"
"$build/bench/core/core_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true
"$build/bench/prefs/prefs_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true
ALSOFT_DRIVERS=null "$build/bench/audio/audio_bench" --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true
ALSOFT_DRIVERS=null "$build/bench/stage/stage_bench" --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true
"$build/bench/ui/ui_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true

echo
echo "## World board (loopback, one core)"
taskset -c 0 "$build/bench/board/board_load" 40 2000
