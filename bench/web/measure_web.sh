#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser build's figures for docs/performance.md, side by side with the desktop build:
#   bench/web/measure_web.sh [BUILD_WEB] [BUILD] [STAGE]
# - download: each file of the site, raw and gzip -9 (what a compressing host sends), and the total;
# - simulation speed: the same recorded solution played by the desktop program and by the node
#   build (`sim --replay`), each run three times in turn, best of three (node's start included,
#   and measured on its own).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
web=${1:-$repo/build-web}
native=${2:-$repo/build}
stage=${3:-Stage25}
replay="$repo/tests/solutions/$stage.replay"

echo "file | bytes | gzip -9"
total=0
for file in "$web"/web/*; do
  [ -f "$file" ] || continue
  raw=$(stat -c %s "$file")
  packed=$(gzip -9 -c "$file" | wc -c)
  total=$((total + packed))
  echo "$(basename "$file") | $raw | $packed"
done
echo "total compressed | | $total"

best() {
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    local took
    took=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$took < $best" | bc)" -eq 1 ]; then best=$took; fi
  done
  echo "$best"
}
frames=$(sed -n 's/^frames //p' "$replay")
echo "$stage ($frames frames): desktop $(best "$native/tiltball" sim --replay "$replay") s," \
     "node $(best node --no-experimental-fetch "$web/tiltball-node.js" sim --replay "$replay") s," \
     "node start alone $(best node --no-experimental-fetch "$web/tiltball-node.js" --version) s"
