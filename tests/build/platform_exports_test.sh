#!/usr/bin/env bash
# The platform library exports its public interface only: the Windows and
# DOS functions, the host's (vtl::host) and nothing of the namespaces it
# keeps inside (vtl::platform and the rest).
set -euo pipefail
library=$1
symbols=$(nm -D --defined-only -C "$library")
if inside=$(grep -E 'vtl::' <<<"$symbols" | sed -E 's/vtl::host::[A-Za-z_0-9:]*//g' | grep -E 'vtl::'); then
  echo "$library exports symbols of its insides:"
  echo "$inside" | head -20
  exit 1
fi
echo "$library exports $(wc -l <<<"$symbols") symbols, none of its insides"
