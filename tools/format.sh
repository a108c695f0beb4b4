#!/bin/sh
# SPDX-License-Identifier: MIT
# Formats our C++ sources with the repository's .clang-format (clang-format 14):
#   tools/format.sh            rewrites every file that differs
#   tools/format.sh --check    changes nothing; lists the files that differ, exit code 1 if any
# Extra arguments name files or folders to format instead of the whole tree. Third-party code
# (third_party/, node_modules/, build folders) is never touched.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null 2>&1; then
  echo "format: no $format on PATH (apt-get install clang-format, or set CLANG_FORMAT)" >&2
  exit 2
fi

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
cd "$here"
if [ $# -eq 0 ]; then
  set -- src tests bench fuzz tools packaging
fi

list=$(mktemp)
trap 'rm -f "$list"' EXIT
for path in "$@"; do
  if [ -f "$path" ]; then
    echo "$path"
  else
    find "$path" -type d \( -name third_party -o -name 'build*' -o -name node_modules \) -prune -o -type f \
      \( -name '*.cpp' -o -name '*.h' \) -print
  fi
done | sort >"$list"

if [ $check -eq 0 ]; then
  # Paths here never hold spaces; xargs batches them.
  xargs "$format" -i --style=file <"$list"
  exit 0
fi
# One run over every file: --dry-run --Werror fails naming each file (and line) that would change.
if out=$(xargs "$format" --dry-run --Werror --style=file <"$list" 2>&1); then
  exit 0
fi
files=$(printf '%s\n' "$out" | sed -n 's/^\([^ :]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ -n "$files" ]; then
  printf '%s\n' "$files"
  echo "format: the files above differ from .clang-format (run tools/format.sh)" >&2
else
  printf '%s\n' "$out" >&2
fi
exit 1
