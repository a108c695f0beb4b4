#!/bin/sh
# SPDX-License-Identifier: MIT
# A run played in the window (under Xvfb, with a real mouse press, arrow keys and mouse tilt sent
# by xdotool) is recorded by the game; played back headless, and in the window, it must reach the
# same final state.
#   xvfb-run -a -s '-screen 0 1280x1024x24' tests/replay/window_replay_check.sh BUILD/tiltball
set -eu
tool=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$tool" --scene Stage1 --data-dir "$data" --frames 1200 2>"$data/play.err" &
pid=$!
# The game's window once it is up and showing frames (SDL may open and close others first, so it
# is looked up again before each use).
window() {
  for _ in $(seq 300); do
    w=$(xdotool search --onlyvisible --name '^Tiltball$' 2>/dev/null | tail -1) || true
    if [ -n "$w" ] && xdotool getwindowgeometry "$w" >/dev/null 2>&1; then
      echo "$w"
      return 0
    fi
    sleep 0.1
  done
  echo "the game's window did not appear" >&2
  return 1
}
window >/dev/null
sleep 1.2
win=$(window)
xdotool mousemove --window "$win" 270 600 mousedown 1
sleep 0.2
xdotool mouseup 1
xdotool keydown Up
sleep 1.5
xdotool keyup Up
xdotool keydown Right
sleep 0.6
xdotool keyup Right
# Some mouse tilt too, while the run lasts (a slow machine may have finished it by now).
win=$(xdotool search --onlyvisible --name '^Tiltball$' 2>/dev/null | tail -1) || true
if [ -n "$win" ]; then
  xdotool mousemove --window "$win" 300 620 2>/dev/null || true
  sleep 0.3
  xdotool mousemove --window "$win" 250 580 2>/dev/null || true
fi
wait "$pid"
replay=$(ls "$data"/replays/recent/*-Stage1.replay | head -1)
grep -q "down=" "$replay" || { echo "the recorded run has no press: $replay"; exit 1; }
"$tool" sim --replay "$replay" 2>&1 | tail -1 | tee "$data/sim.out"
grep -q "the same final state as recorded" "$data/sim.out"
# And in the window again, faster than it was played.
"$tool" replay --speed 50 "$replay" 2>&1 | tail -1 | tee "$data/replay.out"
grep -q "the same final state as recorded" "$data/replay.out"
