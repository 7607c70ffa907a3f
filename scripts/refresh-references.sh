#!/usr/bin/env bash
# Makes the reference pictures of tests/references again from what the
# machine shows now, in the plain build (build/release unless given). Look
# at every picture that changed before committing it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
cmake --build "$build" -j 4 --target vtl_scenario_tests
VTL_REFRESH_REFERENCES=1 "$build/tests/vtl_scenario_tests" --gtest_filter='ReferenceScreens.*'
git -C "$root" status --short tests/references
