#!/usr/bin/env bash
# The pictures committed under resources/ and apps/ are what their scripts
# make: each script runs on a copy of the scripts, and every picture it
# writes must equal the committed one byte for byte. A committed picture
# that no script makes fails too, since it could not be made again.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source_dir"
scripts=(resources/make_*.py apps/icons/make_icons.py)
for script in "${scripts[@]}"; do
  mkdir -p "$work/$(dirname "$script")"
  cp "$script" "$work/$script"
done
# The folders the scripts write into.
committed=$(find resources apps -type f \( -name '*.bmp' -o -name '*.ico' \) | sort)
for picture in $committed; do mkdir -p "$work/$(dirname "$picture")"; done
for script in "${scripts[@]}"; do
  (cd "$work/$(dirname "$script")" && python3 -B "$(basename "$script")") || { echo "$script failed"; exit 1; }
done
failed=0
made=$(cd "$work" && find resources apps -type f \( -name '*.bmp' -o -name '*.ico' \) | sort)
for picture in $made; do
  if [ ! -f "$picture" ]; then
    echo "$picture is made by a script but not committed"
    failed=1
  elif ! cmp -s "$work/$picture" "$picture"; then
    echo "$picture differs from what its script makes (run the script and commit the picture)"
    failed=1
  fi
done
for picture in $committed; do
  grep -qx "$picture" <<<"$made" || { echo "$picture is made by no script"; failed=1; }
done
[ "$failed" -eq 0 ] && echo "$(wc -l <<<"$made") pictures match their scripts"
exit "$failed"
