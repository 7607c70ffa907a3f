#!/usr/bin/env bash
# The platform's parts form layers: the kernel at the bottom, GDI on it,
# USER over both, the shell and the common dialogs above. A lower part
# includes no private header of a part above it; where it needs one, the
# upper part registers with it (kernel/upper_parts.h, set_window_dc_placer).
set -euo pipefail
platform=$1/platform
status=0
check() {  # <folder> <regex of private headers it may not include> <what>
  local found
  if found=$(grep -rnE "^\s*#\s*include\s+\"($2)/" "$platform/$1" --include='*.h' --include='*.cpp'); then
    echo "platform/$1 includes headers of $3:"
    echo "$found"
    status=1
  fi
}
check kernel 'user|shell|commdlg|gdi|screen' "the parts above the kernel"
check gdi 'user|shell|commdlg' "USER or the parts above it"
[ $status -eq 0 ] && echo "the kernel and GDI include nothing of the parts above them"
exit $status
