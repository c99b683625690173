#!/usr/bin/env bash
# Instructions per output sample of the benchmark cases, counted by callgrind: each case runs
# twice, for a short and a long number of 512-sample blocks, and the difference of the two
# totals over the difference of their lengths is the steady-state cost, without start-up and
# the first blocks. Counts do not depend on machine load. Needs an optimised build:
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-release --target voskar_run_blocks
#   bash bench/instructions.sh [build-release]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-release}"
runner="$build/bench/voskar_run_blocks"
if [ ! -x "$runner" ]; then
  echo "No $runner: build the voskar_run_blocks target of an optimised build first." >&2
  exit 1
fi
command -v valgrind >/dev/null || { echo "valgrind is missing (scripts/setup.sh installs it)." >&2; exit 1; }

short=40
long=240
block=512
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

total() {
  local out="$work/callgrind.$1.$2.$3"
  valgrind --tool=callgrind --callgrind-out-file="$out" "$runner" "$1" "$2" "$3" >/dev/null 2>&1
  awk '/^summary:/ { print $2 }' "$out"
}

for what in voice process; do
  for factor in 2 4; do
    a=$(total "$what" "$factor" "$short")
    b=$(total "$what" "$factor" "$long")
    label="voice with filter and drive"
    [ "$what" = process ] && label="processBlock 48 kHz, 512, held note"
    awk -v a="$a" -v b="$b" -v n=$(( (long - short) * block )) -v l="$label" -v f="$factor" \
      'BEGIN { printf "%-38s x%d: %7.1f instructions per output sample\n", l, f, (b - a) / n }'
  done
done
