#!/usr/bin/env bash
# Checks one Windows binary: every DLL it imports is part of Windows itself (so it runs on a
# machine without MinGW or the third-party libraries), and it exports the named entry points.
# usage: check-binary.sh OBJDUMP BINARY [EXPORT...]
set -euo pipefail
objdump="$1"
binary="$2"
shift 2

# DLLs every Windows 10 and 11 installation has; anything else would have to be shipped.
declare -A system_dll
for dll in advapi32 bcrypt comctl32 comdlg32 crypt32 d2d1 d3d11 dcomp dwmapi dwrite dxgi \
  gdi32 imm32 kernel32 msvcrt ole32 oleaut32 opengl32 rpcrt4 setupapi shell32 shlwapi \
  user32 uxtheme version winhttp wininet winmm wintrust ws2_32 wsock32; do
  system_dll[$dll.dll]=1
done
system_dll[winspool.drv]=1

[ -f "$binary" ] || { echo "missing: $binary"; exit 1; }
dump="$("$objdump" -p "$binary")"
status=0

imports="$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump" | tr '[:upper:]' '[:lower:]' | sort -u)"
if [ -z "$imports" ]; then
  echo "$binary: no import table found"
  status=1
fi
for dll in $imports; do
  if [ -z "${system_dll[$dll]:-}" ]; then
    echo "$binary imports $dll, which is not part of Windows"
    status=1
  fi
done

# The export name table lists one "[ordinal] name" line per exported name.
exports="$(awk '/\[Ordinal\/Name Pointer\] Table/ {on = 1; next}
                on && /^[[:space:]]*\[/ {print $NF}
                on && /^[[:space:]]*$/ {on = 0}' <<<"$dump")"
for name in "$@"; do
  if ! grep -qx -- "$name" <<<"$exports"; then
    echo "$binary does not export $name"
    status=1
  fi
done

if [ "$status" -eq 0 ]; then
  echo "$(basename "$binary") imports only:" $imports
  [ $# -eq 0 ] || echo "and exports: $*"
fi
exit "$status"
