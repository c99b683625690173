#!/usr/bin/env bash
# Starts the standalone program under Wine on the current X display and waits until a
# top-level window with the expected title appears, then ends the program.
# usage: check-standalone-window.sh WINE PROGRAM TITLE [SECONDS]
set -euo pipefail
wine="$1"
program="$2"
title="$3"
seconds="${4:-120}"

if [ -z "${DISPLAY:-}" ]; then
  echo "no X display: run this under xvfb-run"
  exit 1
fi

log="$(mktemp)"
"$wine" "$program" >"$log" 2>&1 &
pid=$!
finish() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -f "$log"
}
trap finish EXIT

# True when a window with the title is mapped and of a real size: the framework names its
# hidden helper windows after the program too, at 1x1.
shown() {
  local id size
  # xwininfo lists each window as: 0x… "title": ("instance" "class")  WxH+X+Y  +X+Y
  while read -r id size; do
    local width="${size%%x*}" rest="${size#*x}"
    local height="${rest%%[+-]*}"
    if [ "$width" -ge 200 ] && [ "$height" -ge 200 ] &&
      xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
      echo "window \"$title\" is shown at ${width}x${height}"
      return 0
    fi
  done < <(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\": (" |
    sed -E 's/^[[:space:]]*(0x[0-9a-f]+) .*\)[[:space:]]+([0-9]+x[0-9]+[+-][0-9]+[+-][0-9]+).*/\1 \2/')
  return 1
}

for ((tick = 0; tick < seconds * 2; ++tick)); do
  if shown; then
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$(basename "$program") ended before showing its window:"
    cat "$log"
    exit 1
  fi
  sleep 0.5
done

echo "no window \"$title\" within $seconds s; windows seen:"
xwininfo -root -tree | grep '"' || true
cat "$log"
exit 1
