#!/usr/bin/env bash
# What ./run-vantrel builds (the target "vantrel"): the desktop program and
# the modules of the machine, and nothing of the tests, fuzzers or
# benchmarks.
set -euo pipefail
build=$1
inputs=$(ninja -C "$build" -t inputs vantrel)
direct=$(ninja -C "$build" -t query vantrel)
for wanted in desktop/vtldesktop modules/VTL.EXE modules/VTLLIB.DLL modules/PROGMAN.EXE modules/EDITOR.EXE; do
  grep -qx "    $wanted" <<<"$direct" || { echo "vantrel does not build $wanted"; exit 1; }
done
if unwanted=$(grep -E '(^|/)(tests|bench|fuzz)/|gtest|benchmark' <<<"$inputs"); then
  echo "vantrel builds what only the tests need:"
  echo "$unwanted" | head -20
  exit 1
fi
echo "vantrel builds $(wc -l <<<"$inputs") files, none of the tests'"
