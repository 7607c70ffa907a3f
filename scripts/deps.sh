#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop need,
# when any is missing (through sudo when not root). With --bench it also
# installs what the benchmarks compare on (glibc-source: the real tree that
# bench_dos_find lists and bench_core_finder searches; ripgrep, a peer of
# the finder; zip and unzip: the archives of bench_zip_listing and its
# peers unzip -l and zipinfo).
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev pkg-config
  libfreetype-dev libpng-dev libsdl2-dev fonts-wine fonts-liberation2 xvfb libx11-dev libxtst-dev libsqlite3-dev python3)
if [ "${1:-}" = "--bench" ]; then
  packages+=(glibc-source ripgrep zip unzip)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
