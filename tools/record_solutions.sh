#!/bin/sh
# SPDX-License-Identifier: MIT
# Re-records the solution replays of the stages (tests/solutions/StageN.replay) with the
# autopilot, from each stage's "route". Run it after changing a stage or its route:
#   tools/record_solutions.sh [BUILD_DIR] [Stage3 Stage4 ...]
# BUILD_DIR defaults to build; with no stage names every assets/scenes/StageN.json is recorded.
# A stage whose route fails keeps its old solution and is named at the end; the exit code is 1
# when any failed.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[ $# -gt 0 ] && shift
tool="$build/tiltball"
case "$tool" in /*) ;; *) tool="$here/$tool" ;; esac
if [ ! -x "$tool" ]; then
  echo "record_solutions: no tiltball program at $tool (build it first, or name the build folder)" >&2
  exit 2
fi
if [ $# -eq 0 ]; then
  set -- $(ls "$here/assets/scenes" | sed -n 's/^\(Stage[0-9][0-9]*\)\.json$/\1/p' | sort -V)
fi
failed=""
for stage in "$@"; do
  out="$here/tests/solutions/$stage.replay"
  if "$tool" autoplay --scene "$stage" --out "$out.new" >/dev/null; then
    mv "$out.new" "$out"
    echo "$stage: recorded"
  else
    rm -f "$out.new"
    failed="$failed $stage"
  fi
done
if [ -n "$failed" ]; then
  echo "record_solutions: the route failed for:$failed (their old solutions are kept)" >&2
  exit 1
fi
