#!/usr/bin/env bash
# build.sh [--target NAME] [--progress] <build dir> [cmake options...]:
# configures the build (every run, so that the options given always hold,
# not only those of the first run) and builds everything, or only the
# named target.
# --progress keeps the build's output to one progress line (the whole
# output is shown when the build fails).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=()
progress=0
while [ $# -gt 0 ]; do
  case "$1" in
    --target) target=(--target "$2"); shift 2 ;;
    --progress) progress=1; shift ;;
    *) break ;;
  esac
done
dir=$1; shift
if [ ! -f "$dir/build.ninja" ]; then
  [ "$progress" -eq 1 ] && echo "Configuring the build in $dir..."
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
elif [ $# -gt 0 ]; then
  cmake -S "$root" -B "$dir" "$@" >/dev/null
fi
if [ "$progress" -eq 0 ]; then
  cmake --build "$dir" -j "$(nproc)" "${target[@]}"
  exit 0
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake --build "$dir" -j "$(nproc)" "${target[@]}" 2>&1 | tee "$log" |
    awk '/^\[[0-9]+\/[0-9]+\]/ { match($0, /^\[[0-9]+\/[0-9]+\]/); printf "\rBuilding %s", substr($0, RSTART, RLENGTH); shown = 1; fflush() }
         END { if (shown) printf "\n" }'; then
  cat "$log" >&2
  echo "The build failed." >&2
  exit 1
fi
